// The three image lists and shape-library files.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "gfx/gfx_state.h"

namespace slate {
struct Runtime;
}

namespace slate::gfx {

// (h + 1) * (w / 4 + 1) + 6, the bytes a record's 4-byte header asks for, without wrapping.
std::uint32_t ShapeRecordBytes(std::span<const std::uint8_t, 4> header);
// The same in unsigned 16-bit arithmetic, as the loader takes it.
std::uint16_t ShapeImageSize(std::span<const std::uint8_t, 4> header);
// A compressed library file holding the images, for tools and tests.
std::vector<std::uint8_t> BuildShapeLibrary(const std::vector<Image>& images);
// An image of the given size, every pixel `colour`.
Image MakeSolidImage(int width, int height, int colour);

std::int16_t ShapeListCount(const Runtime& rt, int list);
void ClearShapeList(Runtime& rt, int list);
// Loads the named library into the list. A file that cannot be opened leaves the list
// empty; a truncated one keeps the images that are whole.
void LoadShapeLibrary(Runtime& rt, std::string_view name, int list);
// Loads a library already in memory (the file's compressed bytes) into the list.
void LoadShapeLibraryBytes(Runtime& rt, std::span<const std::uint8_t> bytes, int list);
void DeleteShape(Runtime& rt, int list, int n);
void FreeShapeList(Runtime& rt, int list);
void PutShape(Runtime& rt, int list, int n, int x, int y);

}  // namespace slate::gfx
