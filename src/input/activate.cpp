// What a picked hot spot does: CON gate, hot-spot IFI, CHA redirection, plain pick.
#include "input/activate.h"

#include "defs/lines.h"
#include "core/runtime.h"
#include "gfx/sound.h"
#include "vars/iflines.h"
#include "windows/commands.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::input {

namespace {

constexpr std::size_t kMaxName = 10;

bool IsFreeLetter(std::uint8_t m) { return m == 'C' || m == 'S' || m == 'N' || m == 'D'; }

}  // namespace

// Applies the first rule that takes the pick (gate, IFI, CHA, plain) and reports its key.
void ActivateHotSpot(Runtime& rt, std::int16_t& window, std::uint8_t hot_spot, std::uint8_t& key,
                     std::uint8_t& prev_marked) {
  if (window < 1 || window > defs::kMaxWindows || hot_spot < 1 || hot_spot > defs::kMaxHotSpots) {
    key = 0;
    return;
  }
  defs::HotSpot& h = rt.defs.windows[static_cast<std::size_t>(window)].Hot[hot_spot];

  if (!IsFreeLetter(h.MarkLetter)) {
    std::string condition, target;
    if (!vars::EvalConChain(rt, window, hot_spot, condition, target)) {
      gfx::ToneBeep(rt);
      if (!target.empty()) windows::RunNamedWindow(rt, target);
      h.Marked = 0;
      key = kLeadsAway;
      prev_marked = 0;
      return;
    }
  }

  // A marked hot spot has had its say: its IFI lines are no longer consulted.
  if (h.Marked == 0) {
    std::uint8_t letter = 0;
    std::string target;
    if (vars::EvalIfLine(rt, window, hot_spot, {}, letter, target)) {
      prev_marked = h.Marked;
      if (target.empty()) {
        key = letter;
        return;
      }
      h.Marked = letter == 'D' ? 0 : 1;
      windows::DrawHotSpot(rt, window, hot_spot);
      window = windows::LookupWindow(rt, target, 1);
      windows::RunWindow(rt, window);
      rt.input.CurrentWindow = window;
      key = kLeadsAway;
      return;
    }
  }

  std::string name;
  if (HasChaTarget(rt, window, h.Key, name)) {
    gfx::ToneBeep(rt);
    if (rt.input.InPresentation) {
      // The presentation engine follows the CHA line itself.
      key = h.Key;
      return;
    }
    key = 0;
    h.Marked = 1;
    prev_marked = 0;
    rt.gfx.SoundMuted = true;
    std::int16_t next = windows::LookupWindow(rt, name, 1);
    if (next > 0) {
      windows::RunWindow(rt, next);
      window = next;
    }
    rt.gfx.SoundMuted = false;
    return;
  }

  prev_marked = h.Marked;
  h.Marked = 1;
  key = h.Key;
  windows::DrawHotSpot(rt, window, hot_spot);
  // A "D" hot spot shows its mark once and never stays marked.
  if (h.MarkLetter == 'D') h.Marked = 0;
}

// The target of the window's first CHA line for key_letter; "@LESSON" names the next lesson
// instead and counts as no target.
std::string FindChaTarget(Runtime& rt, std::int16_t window, std::uint8_t key_letter) {
  rt.shell.NextLessonName.clear();
  if (window < 1 || window > defs::kMaxWindows) return {};
  const defs::WindowDef& w = rt.defs.windows[static_cast<std::size_t>(window)];
  defs::StoreCursor cursor = w.Lines;
  std::uint16_t counter = 0;
  while (counter < w.LineBytes) {
    const std::string line = defs::ReadStoredLine(rt, cursor, counter);
    const defs::Classified c = defs::ClassifyLine(line, true, '#');
    if (c.index != defs::kCHA) continue;
    int position = c.equals;
    const std::string letter = defs::NextField(line, position);
    const std::uint8_t first = letter.empty() ? 0 : static_cast<std::uint8_t>(letter[0]);
    if (first != key_letter) continue;
    const std::string target = defs::Cut(defs::NextField(line, position), kMaxName);
    if (!target.empty() && target[0] == '@') {
      rt.shell.NextLessonName = target.substr(1);
      return {};
    }
    return target;
  }
  return {};
}

bool HasChaTarget(Runtime& rt, std::int16_t window, std::uint8_t key_letter, std::string& name) {
  name = FindChaTarget(rt, window, key_letter);
  return !name.empty();
}

}  // namespace slate::input
