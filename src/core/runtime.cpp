// The player's context: every subsystem at its start values.
#include "core/runtime.h"

namespace slate {

Runtime::Runtime(platform::Platform& platform, const platform::CourseDir& course_dir,
                 platform::Trace& trace_sink)
    : plat(platform), dir(course_dir), trace(trace_sink) {
  vars::ResetVariables(vars);
  eng.CompletionCounters[0] = 1;
  input::ResetToolbar(input);
}

}  // namespace slate
