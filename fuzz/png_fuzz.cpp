// Fuzz target: any bytes as a PNG file. The reader gives a picture within its bounds or says
// why not, and a picture it gives writes out and reads back as the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/files/png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate::platform;
  const RgbPicture picture = DecodePngRgb(std::span<const std::uint8_t>(data, size));
  if (!picture.ok()) return 0;
  if (picture.width <= 0 || picture.height <= 0 || picture.width > 4096 || picture.height > 4096 ||
      picture.rgb.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
    std::abort();
  const PngBytes written = EncodePngRgb(picture.width, picture.height, picture.rgb);
  if (!written.ok()) std::abort();
  const RgbPicture again = DecodePngRgb(written.bytes);
  if (!again.ok() || again.rgb != picture.rgb) std::abort();
  return 0;
}
