// The player's whole state: one context that every operation receives.
#pragma once

#include "core/defs_state.h"
#include "core/engines_state.h"
#include "core/gfx_state.h"
#include "core/input_state.h"
#include "core/seen_state.h"
#include "core/shell_state.h"
#include "core/vars_state.h"
#include "core/windows_state.h"
#include "platform/files/course_dir.h"
#include "platform/files/trace.h"
#include "platform/machine/platform.h"

namespace slate {

namespace record {
class Recorder;
}  // namespace record

struct Runtime {
  // A fresh player over the platform, reading the course directory and writing the trace.
  Runtime(platform::Platform& platform, const platform::CourseDir& dir, platform::Trace& trace);

  platform::Platform& plat;
  const platform::CourseDir& dir;
  platform::Trace& trace;

  gfx::GfxState gfx;
  defs::DefsState defs;
  vars::VarsState vars;
  windows::WindowsState win;
  input::InputState input;
  engines::EnginesState eng;
  shell::ShellState shell;
  seen::SeenState seen;  // what the learner sees, for readers that cannot look at the screen
  // The learner record the run keeps, when it keeps one (the shell owns it).
  record::Recorder* recorder = nullptr;
};

}  // namespace slate
