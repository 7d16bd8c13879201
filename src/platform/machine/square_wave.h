// The speaker's sound: a square wave at a steady or rising frequency, as samples.
#pragma once

#include <cstdint>
#include <span>

namespace slate::platform {

// Generates the speaker's tone. Not thread-safe: the owner locks around calls when the samples
// are taken on an audio thread.
class SquareWave {
 public:
  // Peak sample value: loud enough to hear, well below a full-scale square.
  static constexpr std::int16_t kAmplitude = 3000;

  // A silent generator at `sample_rate` samples a second.
  explicit SquareWave(int sample_rate);

  // A steady tone until Stop; a frequency that cannot be heard or sampled (0, negative, at or
  // above half the sample rate) is silence.
  void Start(int freq_hz);
  // A rise from first_hz to last_hz over duration_ms, then last_hz until Stop.
  void Glide(int first_hz, int last_hz, int duration_ms);
  // Ends the tone or glide: silence from the next sample on.
  void Stop();
  // While muted, every sample is silence; the tones go on underneath.
  void SetMuted(bool muted) { muted_ = muted; }
  // Whether the generator is muted.
  bool Muted() const { return muted_; }
  // True while a tone is set (muted or not).
  bool Sounding() const { return sounding_; }

  // Writes the next samples (mono, signed 16-bit).
  void Fill(std::span<std::int16_t> out);

 private:
  int sample_rate_;
  bool sounding_ = false;
  bool muted_ = false;
  double freq_hz_ = 0;       // current frequency
  double last_hz_ = 0;       // where a glide ends
  double step_hz_ = 0;       // frequency change a sample during a glide
  long long glide_left_ = 0;  // samples of glide still to come
  double phase_ = 0;         // 0..1 through the current period
};

}  // namespace slate::platform
