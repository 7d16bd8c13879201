// One headless player made once for a fuzzing process, for targets that draw what they read.
#pragma once

#include "core/runtime.h"
#include "platform/files/course_dir.h"
#include "platform/files/trace.h"
#include "platform/machine/headless.h"

namespace slate::fuzz {

// The process's player: no script, no course, its screen drawn over by every input.
inline Runtime& FuzzRuntime() {
  static platform::Trace trace;
  static platform::HeadlessPlatform plat{trace};
  static const platform::CourseDir dir{"."};
  static Runtime rt{plat, dir, trace};
  return rt;
}

}  // namespace slate::fuzz
