// The speaker's square wave.
#include "platform/machine/square_wave.h"

#include <algorithm>

namespace slate::platform {

// Makes samples from a phase that moves on by frequency / sample rate each time. Start, Glide and
// Stop only set the state that Fill then uses up sample by sample.
SquareWave::SquareWave(int sample_rate) : sample_rate_(std::max(sample_rate, 1)) {}

void SquareWave::Start(int freq_hz) {
  sounding_ = true;
  freq_hz_ = freq_hz;
  last_hz_ = freq_hz;
  step_hz_ = 0;
  glide_left_ = 0;
}

void SquareWave::Glide(int first_hz, int last_hz, int duration_ms) {
  sounding_ = true;
  freq_hz_ = first_hz;
  last_hz_ = last_hz;
  glide_left_ = static_cast<long long>(std::max(duration_ms, 0)) * sample_rate_ / 1000;
  // At 44100 samples a second, 100 ms is 4410 samples, so a glide from 200 to 641 Hz steps 0.1 Hz
  // a sample.
  step_hz_ = glide_left_ > 0 ? (static_cast<double>(last_hz) - first_hz) / static_cast<double>(glide_left_) : 0;
  if (glide_left_ == 0) freq_hz_ = last_hz;
}

void SquareWave::Stop() {
  sounding_ = false;
  glide_left_ = 0;
}

void SquareWave::Fill(std::span<std::int16_t> out) {
  const double nyquist = sample_rate_ / 2.0;
  for (std::int16_t& sample : out) {
    const bool audible = sounding_ && !muted_ && freq_hz_ > 0 && freq_hz_ < nyquist;
    sample = audible ? (phase_ < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude)) : 0;
    // Muting is not asked here, so the phase keeps running and an unmuted tone resumes in step.
    if (sounding_ && freq_hz_ > 0 && freq_hz_ < nyquist) {
      phase_ += freq_hz_ / sample_rate_;
      if (phase_ >= 1.0) phase_ -= 1.0;
    }
    if (glide_left_ > 0) {
      freq_hz_ += step_hz_;
      // Lands on the exact end frequency, whatever rounding the added steps have gathered.
      if (--glide_left_ == 0) freq_hz_ = last_hz_;
    }
  }
}

}  // namespace slate::platform
