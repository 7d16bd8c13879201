// Fuzz target: arbitrary bytes as a small-font file, read and every character drawn.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_runtime.h"
#include "gfx/font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate;
  Runtime& rt = fuzz::FuzzRuntime();
  gfx::UseSmallFont(rt, gfx::ReadSmallFont(std::span<const std::uint8_t>(data, size)).glyphs);
  std::string all(256, ' ');
  for (int code = 0; code < 256; ++code) all[static_cast<std::size_t>(code)] = static_cast<char>(code);
  gfx::DrawSmallText(rt, size > 0 ? data[0] - 64 : 0, size > 1 ? data[1] - 8 : 0, all, 3);
  return 0;
}
