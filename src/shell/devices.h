// The devices at start-up: the small font, the Hebrew glyphs, the surface, the mouse and the main
// image library.
#pragma once

#include <string_view>

#include "core/runtime_fwd.h"

namespace slate::shell {

// The Hebrew glyphs for the codes 128 to 255, read when the file is there.
inline constexpr std::string_view kHebrewFontFile = "zrhebrew.fnt";

// Brings the devices and every subsystem to their start values (start-up steps 1 to 8).
void StartDevices(Runtime& rt);
// Loads "5x5.fon" from the course directory and puts it in use; a missing file is created empty
// so that the next run finds it, and a missing or short one is said once on standard error.
void LoadSmallFont(Runtime& rt);
// Keeps the glyphs of "zrhebrew.fnt" for codes 128..255 when the file is there.
void InstallHebrewFont(Runtime& rt);

}  // namespace slate::shell
