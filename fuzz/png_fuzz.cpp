// Fuzz target: any bytes as a PNG file. The reader gives a picture within its bounds or says
// why not, a picture it gives writes out and reads back as the same pixels, and the picture
// tools take each of its pixels to one of the four screen values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "common/picture_io.h"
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
  const slate::tools::ScreenValues values = slate::tools::ToScreenValues(picture, data[0] & 15);
  if (values.values.size() != picture.rgb.size() || values.inexact < 0 ||
      values.inexact > static_cast<long>(picture.rgb.size()))
    std::abort();
  for (const std::uint8_t v : values.values)
    if (v > 3) std::abort();
  if (values.inexact > 0) (void)slate::tools::DescribeInexact(values);
  return 0;
}
