// The window backend's class, for the factory and for tests that look inside the window.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/script.h"
#include "platform/files/trace.h"
#include "platform/machine/input_queue.h"
#include "platform/machine/platform.h"
#include "platform/machine/window_platform.h"
#include "platform/sdl/picture.h"
#include "platform/sdl/recorder.h"
#include "platform/sdl/square_wave.h"

namespace slate::platform::sdl {

// The player in a window: the screen drawn through the window surface in software, input from
// SDL's event queue, tones from an audio callback, real time.
//
// Input follows the rules of an input script (InputQueue), so a recorded session replays
// headless exactly as it ran.
class SdlPlatform final : public Platform {
 public:
  // Opens the window; nothing (and `error` set) when no display can be opened.
  static std::unique_ptr<SdlPlatform> Open(const WindowOptions& options, Trace& trace,
                                           std::string* error);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // The Platform interface; platform.h says what each call does.
  std::span<std::uint8_t, kDisplayBytes> DisplayMemory() override { return vram_; }
  void SetBackgroundColour(int cga_colour) override { background_ = cga_colour & 15; }
  int BackgroundColour() const override { return background_; }
  void Present() override;
  void SetTitle(std::string_view title) override;

  bool MouseReset() override { return !options_.no_mouse; }
  MouseState MouseReadState() override { return input_.Mouse(); }
  void MouseShowPointer() override;
  void MouseHidePointer() override;
  void MouseMoveTo(int x_units, int y) override;
  void SetDragging(bool dragging) override { input_.SetDragging(dragging); }
  void BeginPointerRead() override;
  void PauseMs(int ms) override;
  std::uint64_t NowMs() override { return RealMs(); }
  WriteResult FinishRecording() override;
  void ListenToInput(InputListener* listener) override { listener_ = listener; }

  bool KeyWaiting() override { return input_.KeyWaiting(); }
  std::uint8_t ReadKey() override { return input_.ReadKey(); }

  void ToneOn(int freq_hz) override;
  void ToneOff() override;
  void ToneGlide(int first_hz, int last_hz, int duration_ms) override;

  // For tests and tools: the window.
  SDL_Window* Window() const { return window_; }
  // Where the picture lies in the window as it is now.
  PictureRect Picture() const;
  // How many times the window has been redrawn.
  std::uint64_t PresentCount() const { return present_count_; }
  // The live input noted for --record so far.
  const Script& Recorded() const { return recorder_.Events(); }
  // Whether Ctrl+M (or --mute) has muted the tones.
  bool Muted() const { return muted_; }
  // Whether an audio device is open now.
  bool AudioOpen() const { return audio_device_ != 0; }
  // Takes samples from the tone generator as the audio callback does.
  void FillAudio(std::span<std::int16_t> out);

 private:
  SdlPlatform(const WindowOptions& options, Trace& trace);
  bool Init(std::string* error);

  void PresentIfChanged(bool force);
  void PumpEvents();
  void WaitForEvent(int timeout_ms);
  // The earliest real time something is due without input, if anything is.
  std::optional<std::uint64_t> NextDeadlineMs() const;
  // How long a pointer read may sleep for input: -1 for as long as it takes.
  int ReadTimeoutMs() const;
  void HandleEvent(const SDL_Event& event);
  void HandleKeyDown(const SDL_KeyboardEvent& key);
  void HandleText(const char* utf8);
  void QueueKey(std::vector<std::uint8_t> codes);
  bool ApplyInput();
  void RecordEvent(const ScriptEvent& event);
  void RecordPointerAtRest();
  // Whether the session's input is noted: for --record, or for a listener (the learner record).
  bool Noting() const { return recording_ || listener_ != nullptr; }
  // Notes an event that replays the session, taken at real time `real_ms`.
  void Note(const ScriptEvent& event, std::uint64_t real_ms);
  void ToggleFullscreen();
  void ToggleMute();
  void SaveScreenshot();
  void TakeShot(const std::string& file);
  void HandleMotion(const SDL_MouseMotionEvent& motion);
  void HandleButtonDown(const SDL_MouseButtonEvent& button);
  void HandleButtonUp(const SDL_MouseButtonEvent& button);
  void HandleDrop(const std::string& path);
  void Notify(const std::string& message);
  void ExpireNotice();
  PictureRect PlaceIn(int window_w, int window_h) const;
  void UpdateTitle();
  void UpdateCursor();
  // Opens the speaker's device for a tone that can be heard (not while muted).
  void OpenAudio();
  // Closes the device and the audio subsystem, so that no audio thread or stream is left.
  void CloseAudio();
  // Closes the device once it has been silent for the linger time.
  void CloseAudioWhenSilent();
  static void AudioCallback(void* userdata, Uint8* stream, int len);
  void ChooseAudioDrivers();
  bool ChooseVideoDrivers();
  std::uint64_t RealMs() const;

  WindowOptions options_;
  Trace& trace_;
  SDL_Window* window_ = nullptr;
  bool video_started_ = false;

  std::array<std::uint8_t, kDisplayBytes> vram_{};
  std::array<std::uint8_t, kDisplayBytes> shown_{};  // what the window shows now
  int background_ = 0;
  int shown_background_ = -1;
  bool window_dirty_ = true;  // the window needs a whole redraw (new, resized, exposed)
  std::uint64_t present_count_ = 0;
  std::string lesson_title_;
  std::string notice_;  // shown in the title for a moment, instead of the lesson
  std::uint64_t notice_until_ms_ = 0;
  bool fullscreen_ = false;

  // Pointer and keyboard: the --script events, then the learner's.
  InputQueue input_;
  std::uint64_t last_motion_ms_ = 0;
  bool pointer_visible_ = false;

  // Recording.
  InputRecorder recorder_;
  bool recording_ = false;
  InputListener* listener_ = nullptr;
  int recorded_x_ = kScreenWidth / 2;  // where the replay's pointer is, in screen pixels
  int recorded_y_ = kScreenHeight / 2;

  // Time.
  std::uint64_t start_ticks_ = 0;
  std::uint64_t player_ms_ = 0;  // the player's own time as a headless run counts it

  // Sound.
  SDL_AudioDeviceID audio_device_ = 0;
  bool audio_failed_ = false;   // no device could be opened: the tones stay quiet for good
  std::uint64_t audio_quiet_since_ms_ = 0;  // the last tone's end while the device is open
  bool muted_ = false;
  std::unique_ptr<SquareWave> wave_;
};

}  // namespace slate::platform::sdl
