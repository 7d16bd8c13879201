// Placeholder bodies until this file is written.
#include "gfx/shapes.h"

#include "shell/runtime.h"

namespace slate::gfx {
std::uint16_t ShapeImageSize([[maybe_unused]] std::span<const std::uint8_t, 4> header) { return {}; }
std::int16_t ShapeListCount([[maybe_unused]] const Runtime& rt, [[maybe_unused]] int list) { return {}; }
void ClearShapeList([[maybe_unused]] Runtime& rt, [[maybe_unused]] int list) { }
void LoadShapeLibrary([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view name, [[maybe_unused]] int list) { }
void DeleteShape([[maybe_unused]] Runtime& rt, [[maybe_unused]] int list, [[maybe_unused]] int n) { }
void FreeShapeList([[maybe_unused]] Runtime& rt, [[maybe_unused]] int list) { }
void PutShape([[maybe_unused]] Runtime& rt, [[maybe_unused]] int list, [[maybe_unused]] int n, [[maybe_unused]] int x, [[maybe_unused]] int y) { }

}  // namespace slate::gfx

namespace slate::gfx {
std::vector<std::uint8_t> BuildShapeLibrary(const std::vector<Image>&) { return {}; }
Image MakeSolidImage(int, int, int) { return {}; }
}  // namespace slate::gfx
