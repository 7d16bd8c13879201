// The headless backend: the backend kit on a virtual clock, ended by the end of its script.
#include "platform/machine/headless.h"

#include <algorithm>

#include "platform/files/exit.h"

namespace slate::platform {

HeadlessPlatform::HeadlessPlatform(Script script, Trace& trace, Options options)
    : BackendKit(std::move(script), options.no_mouse), trace_(trace) {}

HeadlessPlatform::HeadlessPlatform(Trace& trace) : HeadlessPlatform({}, trace, Options{}) {}

void HeadlessPlatform::ToneOn(int freq_hz) {
  const int hz = freq_hz > 0 ? freq_hz : 0;
  if (hz != tone_hz_) CountEffect();
  tone_hz_ = hz;
}

void HeadlessPlatform::ToneOff() {
  if (tone_hz_ != 0) CountEffect();
  tone_hz_ = 0;
}

void HeadlessPlatform::StartRead() { key_activity_ = Input().TakeKeyActivity(); }

// The script's wait is the only thing that can come; when the reads until its end could change
// nothing, they are passed over.
void HeadlessPlatform::WaitForInput() {
  if (Input().ScriptPlaying()) PassStillWait();
}

// A read that took nothing during a wait notes what the player had shown and done by then, for
// the next read to compare. Keys still in the buffer after the script are input the player has
// not taken yet; it gets them as long as it keeps reading them.
void HeadlessPlatform::NothingCame() {
  if (Input().ScriptPlaying()) {
    NoteStillness();
    return;
  }
  if (Input().KeyWaiting() && key_activity_) return;
  trace_.Line("script-end");
  throw ProgramExit{ExitStatus::kScriptUsedUp, "", true};
}

}  // namespace slate::platform
