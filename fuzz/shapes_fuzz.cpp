// Fuzz target: arbitrary bytes as a shape library, loaded and every image put on the screen.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gfx/shapes.h"
#include "platform/course_dir.h"
#include "platform/headless.h"
#include "platform/trace.h"
#include "core/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate;
  platform::Trace trace;
  platform::CourseDir dir{"."};
  platform::HeadlessPlatform plat{trace};
  Runtime rt{plat, dir, trace};

  gfx::LoadShapeLibraryBytes(rt, std::span<const std::uint8_t>(data, size), 3);
  const int count = gfx::ShapeListCount(rt, 3);
  const int x = size > 0 ? static_cast<int>(data[0]) - 128 : 0;
  const int y = size > 1 ? static_cast<int>(data[1]) - 64 : 0;
  for (int n = 0; n <= count + 1; ++n) gfx::PutShape(rt, 3, n, x, y);
  if (count > 1) gfx::DeleteShape(rt, 3, 2);
  gfx::FreeShapeList(rt, 3);
  return 0;
}
