// The small font the lesson chooser writes with.
#pragma once

#include <array>
#include <cstdint>

#include "gfx/font.h"

namespace slate::shell {

// Seven bytes a glyph, as in a "5x5.fon" file.
extern const std::array<std::uint8_t, gfx::kSmallFontBytes> kChooserFont;

}  // namespace slate::shell
