// The player itself, headless and without a course, for tools that draw and load exactly as
// it does (its surface, font and shape-library loader).
#pragma once

#include "core/runtime.h"
#include "platform/files/course_dir.h"
#include "platform/files/trace.h"
#include "platform/machine/headless.h"

namespace slate::tools {

// A fresh player over an empty screen; nothing is read from any course directory.
struct ToolPlayer {
  ToolPlayer() : plat(trace), dir("."), rt(plat, dir, trace) {}
  ToolPlayer(const ToolPlayer&) = delete;
  ToolPlayer& operator=(const ToolPlayer&) = delete;

  platform::Trace trace;
  platform::HeadlessPlatform plat;
  platform::CourseDir dir;
  Runtime rt;
};

}  // namespace slate::tools
