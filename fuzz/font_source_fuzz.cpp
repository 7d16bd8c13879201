// Fuzz target: any bytes as the text drawing slate-font builds a font from. A source is a font
// of glyphs or one line that names where it is wrong, and a font it builds draws every glyph.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/font_source.h"
#include "fuzz_runtime.h"
#include "gfx/font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate;
  const tools::FontBuild built = tools::BuildFont("font.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  if (!built.problem.empty()) {
    if (built.problem.find('\n') != std::string::npos || built.problem.rfind("font.txt:", 0) != 0) std::abort();
    return 0;
  }
  if (built.font.size() != gfx::kSmallFontBytes || built.glyphs < 1 || built.glyphs > static_cast<int>(gfx::kGlyphCount))
    std::abort();
  Runtime& rt = fuzz::FuzzRuntime();
  gfx::UseSmallFont(rt, gfx::ReadSmallFont(built.font).glyphs);
  std::string all(gfx::kGlyphCount, ' ');
  for (std::size_t code = 0; code < all.size(); ++code) all[code] = static_cast<char>(code);
  gfx::DrawSmallText(rt, 0, 10, all, 3);
  return 0;
}
