// Window look-up by name, with the redirections of SEE lines and the note of a missing window.
#include "defs/lookup.h"

#include <algorithm>
#include <string>

#include "core/runtime.h"
#include "defs/lines.h"
#include "defs/window_table.h"
#include "gfx/font.h"
#include "gfx/surface.h"

namespace slate::defs {

namespace {

// The authors' note of a missing window: colour 8 shows as the background on the four-colour
// screen, so the text takes the brightest colour to be read on it.
constexpr std::int16_t kNoteX1 = 1, kNoteY1 = 1, kNoteX2 = 150, kNoteY2 = 20;
constexpr std::uint8_t kNoteBoxColour = 8;
constexpr std::uint8_t kNoteTextColour = 3;

// What a failed look-up shows: the trace line always, the note on screen for authors.
void ReportMissing(Runtime& rt, const std::string& wanted) {
  rt.trace.Line("missing", {wanted});
  if (!rt.shell.AuthoringMode) return;
  gfx::FillBox(rt, kNoteX1, kNoteY1, kNoteX2, kNoteY2, kNoteBoxColour);
  gfx::SetColor(rt, 0);
  gfx::DrawSmallText(rt, kNoteX1, kNoteY1, "NOT FOUND " + wanted, kNoteTextColour);
}

// Names are short and the windows of a lesson mostly differ at their ends ("M1A1", "M1A2"), so
// they are compared from the last character back.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = a.size(); i > 0; --i) {
    if (a[i - 1] != b[i - 1]) return false;
  }
  return true;
}

}  // namespace

std::int16_t SearchWindows(const Runtime& rt, std::string_view name, std::uint8_t start) {
  const std::span<const WindowDef> windows = LoadedWindows(rt);
  const int count = static_cast<int>(windows.size());
  auto matches = [&](int i) { return SameName(windows[static_cast<std::size_t>(i - 1)].Name, name); };
  for (int i = start + 1; i <= count; ++i) {
    if (matches(i)) return static_cast<std::int16_t>(i);
  }
  for (int i = 1; i <= start && i <= count; ++i) {
    if (matches(i)) return static_cast<std::int16_t>(i);
  }
  return 0;
}

std::int16_t LookupWindow(Runtime& rt, std::string_view name, std::uint8_t start) {
  const std::string asked = Cut(name, kNameLength);
  std::string wanted = asked;
  // Each redirection leads to another window; following more of them than the table holds
  // windows means the chain has come round to itself.
  int redirections = 0;
  for (;;) {
    const std::int16_t found = SearchWindows(rt, wanted, start);
    if (found == 0) {
      ReportMissing(rt, wanted);
      return 0;
    }
    if (WindowAt(rt, found)->SlotNo != 0) return found;
    const std::string target = FindSeeTarget(rt, found);
    if (target.empty()) return found;
    if (++redirections > rt.defs.WindowCount) {
      ReportMissing(rt, asked);
      return 0;
    }
    wanted = target;
  }
}

}  // namespace slate::defs
