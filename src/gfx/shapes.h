// The three image lists and shape-library files.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace slate {
struct Runtime;
}

namespace slate::gfx {

// (h + 1) * (w / 4 + 1) + 6 in unsigned 16-bit arithmetic, from a record's 4-byte header.
std::uint16_t ShapeImageSize(std::span<const std::uint8_t, 4> header);
std::int16_t ShapeListCount(const Runtime& rt, int list);
void ClearShapeList(Runtime& rt, int list);
// Loads the named library into the list. A file that cannot be opened leaves the list
// empty; a truncated one keeps the images that are whole.
void LoadShapeLibrary(Runtime& rt, std::string_view name, int list);
void DeleteShape(Runtime& rt, int list, int n);
void FreeShapeList(Runtime& rt, int list);
void PutShape(Runtime& rt, int list, int n, int x, int y);

}  // namespace slate::gfx
