// The browser backend: the page's canvas for the screen, its pointer, touch and key events for
// the mouse and keyboard, Web Audio for the speaker, the page's clock.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine/window_kit.h"
#include "platform/machine/window_platform.h"
#include "platform/web/dom_input.h"
#include "platform/web/frame.h"

namespace slate::platform::web {

// The player in a page. Its blocking waits (a pointer read that finds no input, a pause)
// suspend the player until the page wakes it (Asyncify): an input event wakes a pointer
// read at once, so the page sleeps while the learner thinks. The window kit decides when.
// A stop asked for by the page ends the run at the next wait, as closing a window does. The
// page sizes the canvas itself, so the window's size settings (scale, fit, aspect, fullscreen)
// are its business; a recording is not made in the page.
class WebPlatform final : public WindowKit {
 public:
  // Draws into and listens on the canvas the page gave the player's module (Module.canvas),
  // muted or not and with the speaker's linger as `options` say, their script played first.
  explicit WebPlatform(const WindowOptions& options);
  ~WebPlatform() override;

  // The Platform interface; platform.h says what each call does.
  void SetTitle(std::string_view title) override;
  void ToneOn(int freq_hz) override;
  void ToneOff() override;
  std::uint64_t NowMs() override;

  // The page's events, from the canvas's listeners; points are CSS pixels from the canvas's
  // top-left corner.
  // The learner's pointer moved there.
  void PointerAt(double css_x, double css_y);
  // A button went down (or a finger touched) there; true when the point is on the canvas, so
  // that the page does nothing else with the event.
  bool Press(double css_x, double css_y, bool right_button);
  // The left button went up (or a finger left the screen) there: away from its press while a
  // picture is dragged, it drops the picture.
  void Release(double css_x, double css_y);
  // The browser took the finger (a touch cancelled): it drops nothing.
  void Lift();
  // What a touch event, with every touch on the screen in `touches`, does to the pointer.
  FingerStep Touch(TouchPhase phase, std::span<const TouchPoint> touches) { return finger_.Follow(phase, touches); }
  // A key went down, by its DOM `key` value; true when it is one of the player's keys.
  bool Key(const char* key, bool ctrl, bool alt, bool meta);
  // The page's own input, from its text view: one line of an input script (a click, which is a
  // press and a release at its point as a mouse gives them, a move or a key); false when it is
  // no such line or the queue does not take it (a script still playing, a pointer event
  // without a mouse, too much input waiting).
  bool PageInput(std::string_view line);

 private:
  // The window kit's steps, as the page takes them.
  bool PresentLines(const ChangedLines& lines) override;
  // The page saves a screen (F12) as a download.
  bool SavesShotsAsDownloads() const override { return true; }
  void WaitForEvents(std::optional<int> timeout_ms) override;
  void SleepMs(int ms) override { Wait(ms, false); }
  void ShowSystemPointer(bool visible) override;
  void StartGlide(int first_hz, int last_hz, int duration_ms) override;

  // Adds the canvas's listeners, or with `on` false removes them.
  void Listen(bool on);
  // Ends a pointer read's wait at once, to take the input that just arrived.
  void Wake();
  // Suspends the player for up to `ms`; ends the run when the page has asked it to stop.
  void Wait(int ms, bool for_input);
  // The screen pixel under a canvas point in CSS pixels, at the canvas's present size.
  std::optional<ScreenPoint> ToScreen(double css_x, double css_y) const;

  Frame frame_;
  Finger finger_;
  double start_ms_ = 0;
};

// Tells the page that the player's run has ended with `status` (Module.onRunEnd).
void TellPageTheRunEnded(int status);

}  // namespace slate::platform::web
