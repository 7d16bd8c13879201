// The devices at start-up, and the files the shell reads and creates for them.
#include "shell/devices.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/runtime.h"
#include "gfx/font.h"
#include "gfx/pointer.h"
#include "gfx/shapes.h"
#include "gfx/surface.h"
#include "lang/words.h"
#include "platform/files/say.h"
#include "shell/notice.h"

namespace slate::shell {

using lang::Tr;

namespace {

constexpr std::array<int, 16> kStartPalette = {0, 54, 17, 33, 39, 43, 4, 7, 2, 27, 1, 25, 60, 52, 38, 15};

using platform::Say;

// What becomes of a small font that cannot be read: a missing one is created empty in the
// course directory when that can be done safely. The warning says which it was.
std::string UseMissingFont(Runtime& rt) {
  const std::string name(gfx::kSmallFontFile);
  if (rt.dir.Exists(name)) return Tr("%s cannot be read; the font is used empty, so all text will be blank", name);
  const platform::WriteResult created = rt.dir.CreateEmpty(name);
  if (created.ok()) return Tr("%s not found; created it empty, so all text will be blank", name);
  return Tr("%s not found and not created (%s); the font is used empty, so all text will be blank", name,
            created.reason);
}

}  // namespace

void LoadSmallFont(Runtime& rt) {
  const auto bytes = rt.dir.Read(gfx::kSmallFontFile);
  if (!bytes) {
    gfx::UseSmallFont(rt, {});
    Tell(rt.plat, UseMissingFont(rt));
    return;
  }
  const gfx::SmallFont font = gfx::ReadSmallFont(*bytes);
  gfx::UseSmallFont(rt, font.glyphs);
  if (font.warning) Tell(rt.plat, *font.warning);
}

void InstallHebrewFont(Runtime& rt) {
  rt.shell.hebrew_font.fill(0);
  rt.shell.hebrew_font_loaded = false;
  auto bytes = rt.dir.Read(kHebrewFontFile);
  if (!bytes) return;
  const std::size_t n = std::min(bytes->size(), kHebrewFontBytes);
  std::copy_n(bytes->begin(), n, rt.shell.hebrew_font.begin());
  rt.shell.hebrew_font_loaded = true;
}

void StartDevices(Runtime& rt) {
  LoadSmallFont(rt);
  gfx::InitGraph(rt);
  if (gfx::MouseReset(rt).status == 0) rt.gfx.no_mouse = true;
  gfx::SetAllPalette(rt, kStartPalette);
  InstallHebrewFont(rt);
  for (int list = 1; list <= gfx::kShapeListCount; ++list) gfx::ClearShapeList(rt, list);
  rt.win.ChosenKey = 0;
  gfx::ClearDevice(rt);
  gfx::MouseHide(rt);
  gfx::LoadShapeLibrary(rt, gfx::kMainLibraryFile, gfx::kMainShapeList);
}

}  // namespace slate::shell
