// Fuzz target: arbitrary bytes as a shape library, read and every image put on the screen.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_runtime.h"
#include "gfx/shapes.h"
#include "gfx/surface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate;
  Runtime& rt = fuzz::FuzzRuntime();
  const gfx::ShapeLibrary library = gfx::ReadShapeLibrary(std::span<const std::uint8_t>(data, size));
  const int x = size > 0 ? static_cast<int>(data[0]) - 128 : 0;
  const int y = size > 1 ? static_cast<int>(data[1]) - 64 : 0;
  for (const gfx::Image& image : library.images) gfx::PutImage(rt, x, y, image, gfx::PutMode::kCopy);
  return 0;
}
