// The window's sleep until its next event: its own wait on the X display's connection and a
// wake-up counter, or SDL's wait on the other drivers.
#include "platform/sdl/event_wait.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace slate::platform::sdl {

namespace {

// SDL's and poll's wait without end.
constexpr int kWaitForever = -1;

// The connection of the X display the window is on; -1 when the window is not on X11.
int DisplayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    return ConnectionNumber(info.info.x11.display);
  }
#else
  (void)window;
#endif
  return -1;
}

}  // namespace

EventWait::EventWait(SDL_Window* window) : display_fd_(DisplayConnection(window)) {
  if (display_fd_ >= 0) wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // Without a counter to wait on beside the connection, SDL's wait and its event serve.
  if (display_fd_ >= 0 && wake_fd_ < 0) display_fd_ = -1;
  if (display_fd_ < 0) wake_event_ = SDL_RegisterEvents(1);
}

EventWait::~EventWait() {
  if (wake_fd_ >= 0) close(wake_fd_);
}

// Everything the connection brought is taken into SDL's queue first: Xlib may have read events
// off the connection already (drawing waits for the server's replies), and poll would not see
// those. Nothing reads the connection between the pump and poll.
void EventWait::Wait(std::optional<int> timeout_ms, int also) {
  int timeout = timeout_ms ? std::max(*timeout_ms, 0) : kWaitForever;
  if (display_fd_ < 0) {
    if (also >= 0) timeout = timeout == kWaitForever ? kAlsoLookMs : std::min(timeout, kAlsoLookMs);
    SDL_WaitEventTimeout(nullptr, timeout);
    return;
  }
  SDL_PumpEvents();
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  pollfd fds[3] = {{display_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}, {also, POLLIN, 0}};
  // A signal ends the wait too (EINTR): SDL turns a stop signal into a quit at the next pump.
  poll(fds, also >= 0 ? 3 : 2, timeout);
  if ((fds[1].revents & POLLIN) != 0) {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(wake_fd_, &count, sizeof count);
  }
}

void EventWait::Wake() {
  if (wake_fd_ >= 0) {
    const std::uint64_t one = 1;
    // A full counter is a wake-up already pending.
    [[maybe_unused]] const ssize_t put = write(wake_fd_, &one, sizeof one);
    return;
  }
  if (wake_event_ == static_cast<Uint32>(-1) || wake_event_ == 0) return;
  SDL_Event event{};
  event.type = wake_event_;
  SDL_PushEvent(&event);
}

}  // namespace slate::platform::sdl
