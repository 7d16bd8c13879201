// Shape libraries (".LIB") as the player loads them, and their images to and from pictures,
// drawn and captured by the player's own surface so that the image format is its own.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/gfx_state.h"
#include "platform/files/png.h"

namespace slate::tools {

// What the player makes of a library file.
struct LibraryContents {
  int declared = 0;                 // the image count the file declares (signed 16 bits)
  std::vector<gfx::Image> images;   // the images the player loads, image 1 first
  std::string problem;              // why it is not a whole library (fewer images loaded than
                                    // declared, a negative count, a cut run); empty when whole
  std::size_t bytes_after = 0;      // decoded bytes after the last image, which nothing reads
};
// Reads the file with the player's own library reader and says what it made of it.
LibraryContents ReadLibraryFile(std::span<const std::uint8_t> file);

// The pixel size a record's header gives.
struct ImageSize {
  long width = 0;
  long height = 0;
};
// The width and height a record's header gives (0 by 0 for a record shorter than its header).
ImageSize SizeOf(const gfx::Image& record);

// Why the player draws nothing of a loaded record (its size wrapped in 16 bits, so it holds
// fewer bytes than its header asks for); empty when the record is whole.
std::string RecordFault(const gfx::Image& record);

// The record of a picture of pixel values 0..3, row by row, at most the screen's size.
gfx::Image RecordOfValues(int width, int height, std::span<const std::uint8_t> values);

// The colours of a whole record that fits on the screen, as the player puts it.
platform::RgbPicture PictureOfRecord(const gfx::Image& record, int background);

}  // namespace slate::tools
