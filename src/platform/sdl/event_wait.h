// The window's sleep until its next event, and the wake-up another thread may give it.
#pragma once

#include <SDL.h>

#include <optional>

namespace slate::platform::sdl {

// On X11 the backend waits on the display's connection itself rather than in SDL's wait: during
// SDL's wait every event that arrives makes SDL send the window a wake-up event of its own
// through a second connection to the X server, and the server may take that request only after
// the window is gone (the learner quit at once); Xlib reads the error when SDL closes that
// connection and ends the process with status 1 (BadWindow in X_SendEvent). Waiting here, SDL
// sends no such event. On the other drivers SDL's wait is kept.
class EventWait {
 public:
  static constexpr int kAlsoLookMs = 100;

  // The wait for the events of `window`, the backend's window.
  explicit EventWait(SDL_Window* window);
  ~EventWait();
  EventWait(const EventWait&) = delete;
  EventWait& operator=(const EventWait&) = delete;

  // Returns once SDL's queue may hold an event, a Wake() came, `also` (a descriptor; -1 none)
  // became readable, or `timeout_ms` passed (nothing: no end); the events stay in SDL's queue
  // for SDL_PollEvent. On the other drivers SDL cannot wait on `also`: it is looked at every
  // kAlsoLookMs.
  void Wait(std::optional<int> timeout_ms, int also = -1);
  // Ends the Wait that runs now, or else the next one; safe from any thread.
  void Wake();
  // Whether the wait is the backend's own (X11), not SDL's.
  bool OwnWait() const { return display_fd_ >= 0; }

 private:
  int display_fd_ = -1;     // the X display's connection; -1 on the other drivers
  int wake_fd_ = -1;        // an eventfd that Wake() counts up, beside the connection
  Uint32 wake_event_ = 0;   // the event that ends SDL's wait on the other drivers
};

}  // namespace slate::platform::sdl
