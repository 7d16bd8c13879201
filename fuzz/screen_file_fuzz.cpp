// Fuzz target: any bytes as a ".SCR" picture file, as the picture tools decode it: a file that
// decodes packs again into a stream that decodes to the same screen.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "common/picture_io.h"
#include "gfx/packed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate;
  const tools::ScreenFile screen = tools::DecodeScreenFile(std::span<const std::uint8_t>(data, size));
  if (!screen.ok()) return 0;
  const auto picture = std::span<const std::uint8_t>(screen.vram).first(gfx::kScreenImageBytes);
  const tools::ScreenFile again = tools::DecodeScreenFile(gfx::PackBytes(picture));
  if (!again.ok() || !std::equal(picture.begin(), picture.end(), again.vram.begin())) std::abort();
  return 0;
}
