// The three image lists and shape-library files.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/gfx_state.h"
#include "core/runtime_fwd.h"

namespace slate::gfx {

// The main library, loaded into image list 3 at start-up.
inline constexpr std::string_view kMainLibraryFile = "QKSHAPE.LIB";

// What a library file holds: its declared image count and the images that are whole.
struct ShapeLibrary {
  int declared = 0;           // the count in the file's first two bytes (signed)
  std::vector<Image> images;  // the images read, in order, up to the first one that is not whole
  bool complete = true;       // false when the data ends before every declared image
};
// Reads a compressed library file's bytes.
ShapeLibrary ReadShapeLibrary(std::span<const std::uint8_t> bytes);

// (h + 1) * (w / 4 + 1) + 6, the bytes a record's 4-byte header asks for, without wrapping.
std::uint32_t ShapeRecordBytes(std::span<const std::uint8_t, 4> header);
// The same in unsigned 16-bit arithmetic, as the loader takes it.
std::uint16_t ShapeImageSize(std::span<const std::uint8_t, 4> header);
// A compressed library file holding the images, for tools and tests.
std::vector<std::uint8_t> BuildShapeLibrary(const std::vector<Image>& images);
// An image of the given size, every pixel `colour`.
Image MakeSolidImage(int width, int height, int colour);

// The number of images in list 1..3; 0 for any other list.
std::int16_t ShapeListCount(const Runtime& rt, int list);
// Empties list 1..3.
void ClearShapeList(Runtime& rt, int list);
// Loads the named library into the list. A file that cannot be opened leaves the list
// empty; a truncated one keeps the images that are whole.
void LoadShapeLibrary(Runtime& rt, std::string_view name, int list);
// Loads a library already in memory (the file's compressed bytes) into the list.
void LoadShapeLibraryBytes(Runtime& rt, std::span<const std::uint8_t> bytes, int list);
// Takes image n out of the list; the images after it move up one place.
void DeleteShape(Runtime& rt, int list, int n);
// Empties the list and gives its memory back.
void FreeShapeList(Runtime& rt, int list);
// Puts image n of the list at (x, y) in copy mode; nothing for an image the list lacks.
void PutShape(Runtime& rt, int list, int n, int x, int y);

}  // namespace slate::gfx
