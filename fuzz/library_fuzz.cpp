// Fuzz target: any bytes as a shape library, read as the tools read it: the images the player
// loads, what is wrong with the file, and each whole record as a picture.
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/library_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate;
  const tools::LibraryContents library = tools::ReadLibraryFile(std::span<const std::uint8_t>(data, size));
  for (const gfx::Image& record : library.images) {
    const tools::ImageSize image = tools::SizeOf(record);
    const bool fits = image.width <= platform::kScreenWidth && image.height <= platform::kScreenHeight;
    if (fits && tools::RecordFault(record).empty()) (void)tools::PictureOfRecord(record, size > 0 ? data[0] & 15 : 0);
  }
  return 0;
}
