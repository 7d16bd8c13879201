// The player's context: every subsystem at its start values.
#include "shell/runtime.h"

namespace slate {

Runtime::Runtime(platform::Platform& platform, const platform::CourseDir& course_dir,
                 platform::Trace& trace_sink)
    : plat(platform), dir(course_dir), trace(trace_sink) {
  vars.VarTable[1] = 3;
  vars.VarTable[10] = 2;
  eng.CompletionCounters[0] = 1;
  input::ResetToolbar(input);
}

}  // namespace slate
