// Stop signals as a request that the run itself carries out.
#include "platform/files/stop_signal.h"

#include <csignal>
#include <cstring>
#include <string>

#include "lang/words.h"
#include "platform/files/exit.h"

namespace slate::platform {

using lang::Tr;

namespace {

// The one global of the player: a signal handler can reach nothing else, and may only store a
// number. It holds the signal that asked the run to stop, 0 before one came.
volatile std::sig_atomic_t g_stop_signal = 0;

extern "C" void NoteStopSignal(int signal) { g_stop_signal = signal; }

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::string SignalName(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return Tr("signal %d", signal);
  }
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  // The first signal asks; should the run not come to a read, the next one ends it as usual.
  action.sa_flags = SA_RESETHAND;
  for (int signal : kStopSignals) sigaction(signal, &action, nullptr);
}

void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

void IgnoreFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

int StopSignal() { return g_stop_signal; }

std::optional<ProgramExit> StopExit() {
  const int signal = g_stop_signal;
  if (signal == 0) return std::nullopt;
  return ProgramExit::Stopped(signal, Tr("stopped by %s", SignalName(signal)));
}

void StopIfAsked() {
  if (std::optional<ProgramExit> stop = StopExit()) throw *stop;
}

}  // namespace slate::platform
