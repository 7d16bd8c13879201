// The window backend's speaker: a square wave from an SDL audio callback. The device is open only
// while it can sound: opened by a tone that is heard (never while muted), closed after a short
// silence, so that a player at rest has no audio thread and the sound server no stream to play.
// Quiet where a machine has no sound.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/sdl/sdl_support.h"
#include "lang/words.h"
#include "platform/sdl/sdl_window.h"

namespace slate::platform::sdl {

using lang::Tr;

// Opening takes a few milliseconds (the sound server's stream included), which a tone of 100 ms
// does not notice. A machine without sound says so once and is not asked again.
void SdlPlatform::OpenAudio() {
  if (audio_device_ != 0 || audio_failed_ || muted_) return;
  ChooseAudioDrivers();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Say(Tr("no audio device (%s): tones are not played", OneLine(SDL_GetError())));
    audio_failed_ = true;
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 10 ms: a 100 ms tone starts and stops on time
  want.callback = AudioCallback;
  want.userdata = this;
  SDL_AudioSpec have{};
  audio_device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio_device_ == 0) {
    Say(Tr("no audio device (%s): tones are not played", OneLine(SDL_GetError())));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_failed_ = true;
    return;
  }
  // The tone that opened the device is set after this, on a generator at the device's rate.
  auto wave = std::make_unique<SquareWave>(have.freq);
  wave->SetMuted(muted_);
  wave_ = std::move(wave);
  SDL_PauseAudioDevice(audio_device_, 0);
}

// Closed, not paused: a paused device keeps its thread and its stream. The audio subsystem goes
// too, as the sound library keeps a thread of its own for it.
void SdlPlatform::CloseAudio() {
  if (audio_device_ == 0) return;
  SDL_CloseAudioDevice(audio_device_);
  audio_device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlPlatform::CloseAudioWhenSilent() {
  if (const auto due = OwnDueMs(); due && NowMs() >= *due) CloseAudio();
}

// Leaves out the drivers that cannot work here, so that a machine without sound says so in one
// line of its own instead of the sound library's complaints. SDL_AUDIODRIVER still decides.
void SdlPlatform::ChooseAudioDrivers() {
  std::error_code ec;
  const bool sound_cards = std::filesystem::exists("/dev/snd", ec);
  const bool oss = std::filesystem::exists("/dev/dsp", ec);
  std::string drivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string name = SDL_GetAudioDriver(i);
    if (name == "disk" || name == "dummy") continue;
    if ((name == "alsa" || name == "sndio") && !sound_cards) continue;
    if (name == "dsp" && !oss) continue;
    drivers += (drivers.empty() ? "" : ",") + name;
  }
  if (drivers.empty()) drivers = "none";
  SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
}

// Runs on SDL's audio thread, which holds the device lock around it.
void SdlPlatform::AudioCallback(void* userdata, Uint8* stream, int len) {
  auto* self = static_cast<SdlPlatform*>(userdata);
  self->wave_->Fill({reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / 2});
}

void SdlPlatform::FillAudio(std::span<std::int16_t> out) {
  if (audio_device_) SDL_LockAudioDevice(audio_device_);
  wave_->Fill(out);
  if (audio_device_) SDL_UnlockAudioDevice(audio_device_);
}

// A replay sounds nothing: the learner heard it the first time.
void SdlPlatform::ToneOn(int freq_hz) {
  CountEffect();
  if (Replaying()) return;
  OpenAudio();
  if (audio_device_) SDL_LockAudioDevice(audio_device_);
  wave_->Start(freq_hz);
  if (audio_device_) SDL_UnlockAudioDevice(audio_device_);
}

void SdlPlatform::ToneOff() {
  if (audio_device_) SDL_LockAudioDevice(audio_device_);
  wave_->Stop();
  if (audio_device_) SDL_UnlockAudioDevice(audio_device_);
  audio_quiet_since_ms_ = NowMs();
}

void SdlPlatform::StartGlide(int first_hz, int last_hz, int duration_ms) {
  if (Replaying()) return;
  OpenAudio();
  if (audio_device_) SDL_LockAudioDevice(audio_device_);
  wave_->Glide(first_hz, last_hz, duration_ms);
  if (audio_device_) SDL_UnlockAudioDevice(audio_device_);
}

// The device closes once the tones have been silent for the linger time.
std::optional<std::uint64_t> SdlPlatform::OwnDueMs() const {
  if (audio_device_ == 0 || wave_->Sounding()) return std::nullopt;
  return audio_quiet_since_ms_ + static_cast<std::uint64_t>(std::max(Options().audio_linger_ms, 0));
}

// Muting closes the device at once; the next tone heard after unmuting opens it again.
void SdlPlatform::ToggleMute() {
  muted_ = !muted_;
  if (audio_device_) SDL_LockAudioDevice(audio_device_);
  wave_->SetMuted(muted_);
  if (audio_device_) SDL_UnlockAudioDevice(audio_device_);
  if (muted_) CloseAudio();
  UpdateTitle();
}


}  // namespace slate::platform::sdl
