// The window backend's class, for the factory and for tests that look inside the window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/trace.h"
#include "platform/machine/picture.h"
#include "platform/machine/square_wave.h"
#include "platform/machine/window_kit.h"
#include "platform/machine/window_platform.h"
#include "platform/sdl/event_wait.h"

namespace slate::platform::sdl {

// The player in a window: the screen drawn through the window surface in software, input from
// SDL's event queue, tones from an audio callback, real time. The window kit decides when each
// is done, and by its input queue a recorded session replays headless exactly as it ran.
class SdlPlatform final : public WindowKit {
 public:
  // Opens the window; nothing (and `error` set) when no display can be opened.
  static std::unique_ptr<SdlPlatform> Open(const WindowOptions& options, Trace& trace,
                                           std::string* error);
  ~SdlPlatform() override;

  // The Platform interface; platform.h says what each call does.
  void SetTitle(std::string_view title) override;
  std::uint64_t NowMs() override;
  void ToneOn(int freq_hz) override;
  void ToneOff() override;
  bool WatchCourse(CourseWatch* watch) override {
    UseWatch(watch);
    return true;
  }

  // For tests and tools: the window.
  SDL_Window* Window() const { return window_; }
  // Where the picture lies in the window as it is now.
  PictureRect Picture() const;
  // How many times the window has been redrawn.
  std::uint64_t PresentCount() const { return present_count_; }
  // Whether Ctrl+M (or --mute) has muted the tones.
  bool Muted() const { return muted_; }
  WindowChanges LearnerChanges() const override { return changes_; }
  // Whether an audio device is open now.
  bool AudioOpen() const { return audio_device_ != 0; }
  // Takes samples from the tone generator as the audio callback does.
  void FillAudio(std::span<std::int16_t> out);

 private:
  explicit SdlPlatform(const WindowOptions& options);
  bool Init(std::string* error);

  // The window kit's steps, as SDL takes them.
  bool PresentLines(const ChangedLines& lines) override;
  void WaitForEvents(std::optional<int> timeout_ms) override;
  void SleepMs(int ms) override { WaitForEvents(ms); }
  std::optional<std::uint64_t> OwnDueMs() const override;
  void Tend() override { CloseAudioWhenSilent(); }
  void NoticeChanged() override { UpdateTitle(); }
  void WarpPointer(ScreenPoint at) override;
  void ShowSystemPointer(bool visible) override;
  void StartGlide(int first_hz, int last_hz, int duration_ms) override;

  void PumpEvents();
  void HandleEvent(const SDL_Event& event);
  void HandleKeyDown(const SDL_KeyboardEvent& key);
  void HandleText(const char* utf8);
  void QueueKey(std::vector<std::uint8_t> codes) { LearnerKey(codes); }
  void ToggleFullscreen();
  void ToggleMute();
  void SaveScreenshot();
  void HandleMotion(const SDL_MouseMotionEvent& motion);
  void HandleButtonDown(const SDL_MouseButtonEvent& button);
  void HandleButtonUp(const SDL_MouseButtonEvent& button);
  void HandleDrop(const std::string& path);
  // The learner made the window `w` by `h` pixels: its scale, the largest whole multiple of the
  // screen that fits, is what a next run opens with (not in fullscreen, which fills the screen).
  void NoteLearnerSize(int w, int h);
  PictureRect PlaceIn(int window_w, int window_h) const;
  void UpdateTitle();
  // Opens the speaker's device for a tone that can be heard (not while muted).
  void OpenAudio();
  // Closes the device and the audio subsystem, so that no audio thread or stream is left.
  void CloseAudio();
  // Closes the device once it has been silent for the linger time.
  void CloseAudioWhenSilent();
  static void AudioCallback(void* userdata, Uint8* stream, int len);
  void ChooseAudioDrivers();
  bool ChooseVideoDrivers();
  // Where the inside of a window may lie on the display the window is on: the display's usable
  // part (without panels and docks) less the window's borders and title bar.
  struct Room {
    bool known = false;
    int x = 0, y = 0, w = 0, h = 0;
  };
  Room RoomOnDisplay() const;

  // Gives the window its voice: speech-dispatcher, whose thread tells of a service it cannot
  // reach by an event of the window's own.
  void StartVoice();

  SDL_Window* window_ = nullptr;
  std::unique_ptr<EventWait> wait_;  // the sleep until the window's next event
  bool video_started_ = false;
  Uint32 voice_event_ = 0;  // the event by which the voice's thread says it cannot speak; 0 none
  std::uint64_t present_count_ = 0;
  std::string lesson_title_;
  bool fullscreen_ = false;
  WindowChanges changes_;  // what the learner changed: Ctrl+M, Alt+Enter, the window's size
  std::uint64_t start_ticks_ = 0;

  // Sound.
  SDL_AudioDeviceID audio_device_ = 0;
  bool audio_failed_ = false;   // no device could be opened: the tones stay quiet for good
  std::uint64_t audio_quiet_since_ms_ = 0;  // the last tone's end while the device is open
  bool muted_ = false;
  std::unique_ptr<SquareWave> wave_;
};

}  // namespace slate::platform::sdl
