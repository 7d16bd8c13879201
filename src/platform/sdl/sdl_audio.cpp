// The window backend's speaker: a square wave from an SDL audio callback, opened when the first
// tone or pointer read needs it, quiet where a machine has no sound.
#include <filesystem>
#include <memory>

#include "platform/sdl/sdl_support.h"
#include "platform/sdl/sdl_window.h"

namespace slate::platform::sdl {

void SdlPlatform::OpenAudio() {
  if (audio_tried_) return;
  audio_tried_ = true;
  ChooseAudioDrivers();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Say("no audio device (" + OneLine(SDL_GetError()) + "): tones are not played");
    return;
  }
  audio_started_ = true;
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
    Say("no audio device (" + OneLine(SDL_GetError()) + "): tones are not played");
    return;
  }
  auto wave = std::make_unique<SquareWave>(have.freq);
  wave->SetMuted(muted_);
  wave_ = std::move(wave);
  SDL_PauseAudioDevice(audio_device_, 0);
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

void SdlPlatform::ToneOn(int freq_hz) {
  OpenAudio();
  if (audio_device_) SDL_LockAudioDevice(audio_device_);
  wave_->Start(freq_hz);
  if (audio_device_) SDL_UnlockAudioDevice(audio_device_);
}

void SdlPlatform::ToneOff() {
  if (audio_device_) SDL_LockAudioDevice(audio_device_);
  wave_->Stop();
  if (audio_device_) SDL_UnlockAudioDevice(audio_device_);
}

void SdlPlatform::ToneGlide(int first_hz, int last_hz, int duration_ms) {
  OpenAudio();
  if (audio_device_) SDL_LockAudioDevice(audio_device_);
  wave_->Glide(first_hz, last_hz, duration_ms);
  if (audio_device_) SDL_UnlockAudioDevice(audio_device_);
  PauseMs(duration_ms);
}

void SdlPlatform::ToggleMute() {
  muted_ = !muted_;
  if (audio_device_) SDL_LockAudioDevice(audio_device_);
  wave_->SetMuted(muted_);
  if (audio_device_) SDL_UnlockAudioDevice(audio_device_);
  UpdateTitle();
}


}  // namespace slate::platform::sdl
