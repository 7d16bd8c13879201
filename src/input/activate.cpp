// What a picked hot spot does: CON gate, hot-spot IFI, CHA redirection, plain pick.
#include "input/activate.h"

#include "core/runtime.h"
#include "defs/lines.h"
#include "defs/lookup.h"
#include "defs/window_table.h"
#include "gfx/sound.h"
#include "record/hooks.h"
#include "vars/iflines.h"
#include "windows/hot_spots.h"
#include "windows/interpreter.h"

namespace slate::input {

namespace {

bool IsFreeLetter(std::uint8_t m) { return m == 'C' || m == 'S' || m == 'N' || m == 'D'; }

// The CON gate of a hot spot whose letter is a digit: a chain that refuses the pick runs its
// target window and leads away.
std::optional<Activation> RefusedByGate(Runtime& rt, std::int16_t window, std::uint8_t hot_spot, defs::HotSpot& h) {
  if (IsFreeLetter(h.MarkLetter)) return std::nullopt;
  std::string condition, target;
  if (vars::EvalConChain(rt, window, hot_spot, condition, target)) return std::nullopt;
  gfx::ToneBeep(rt);
  if (!target.empty()) windows::RunNamedWindow(rt, target);
  h.Marked = 0;
  return Activation{window, kLeadsAway, 0};
}

// The hot spot's first unused IFI line, when its condition holds; a marked hot spot has had its
// say, so its IFI lines are no longer consulted.
std::optional<Activation> TakenByIfiLine(Runtime& rt, std::int16_t window, std::uint8_t hot_spot, defs::HotSpot& h) {
  if (h.Marked != 0) return std::nullopt;
  std::uint8_t letter = 0;
  std::string target;
  if (!vars::EvalIfLine(rt, window, hot_spot, {}, letter, target)) return std::nullopt;
  const std::uint8_t prev = h.Marked;
  if (target.empty()) return Activation{window, letter, prev};
  h.Marked = letter == 'D' ? 0 : 1;
  if (windows::DrawHotSpot(rt, window, hot_spot)) seen::NoteMarkShown(rt, window, hot_spot);
  const std::int16_t next = windows::RunWindow(rt, defs::LookupWindow(rt, target, 1));
  rt.input.CurrentWindow = next;
  return Activation{next, kLeadsAway, prev};
}

// A CHA line for the hot spot's key: outside a presentation its target runs quietly and the wait
// goes on there; the presentation engine follows the line itself.
std::optional<Activation> TakenByChaLine(Runtime& rt, std::int16_t window, defs::HotSpot& h) {
  const std::string name = FindChaTarget(rt, window, h.Key);
  if (name.empty()) return std::nullopt;
  gfx::ToneBeep(rt);
  if (rt.input.InPresentation) return Activation{window, h.Key, std::nullopt};
  h.Marked = 1;
  rt.gfx.SoundMuted = true;
  const std::int16_t found = defs::LookupWindow(rt, name, 1);
  const std::int16_t next = found > 0 ? windows::RunWindow(rt, found) : window;
  rt.gfx.SoundMuted = false;
  return Activation{next, 0, 0};
}

// The first rule that takes the pick of hot spot `h`, number `hot_spot` of `window`.
Activation Activate(Runtime& rt, std::int16_t window, std::uint8_t hot_spot, defs::HotSpot& h) {
  if (auto a = RefusedByGate(rt, window, hot_spot, h)) return *a;
  if (auto a = TakenByIfiLine(rt, window, hot_spot, h)) return *a;
  if (auto a = TakenByChaLine(rt, window, h)) return *a;

  const Activation plain{window, h.Key, h.Marked};
  h.Marked = 1;
  if (windows::DrawHotSpot(rt, window, hot_spot)) seen::NoteMarkShown(rt, window, hot_spot);
  // A "D" hot spot shows its mark once and never stays marked.
  if (h.MarkLetter == 'D') h.Marked = 0;
  return plain;
}

}  // namespace

Activation ActivateHotSpot(Runtime& rt, std::int16_t window, std::uint8_t hot_spot) {
  defs::HotSpot* spot = defs::HotSpotOf(rt, window, hot_spot);
  if (spot == nullptr) return Activation{window, 0, std::nullopt};
  const defs::WindowDef& picked = *defs::WindowAt(rt, window);
  const Activation a = Activate(rt, window, hot_spot, *spot);
  record::HotSpotPicked(rt, picked, hot_spot, a.key, a.prev_marked);
  return a;
}

std::string FindChaTarget(Runtime& rt, std::int16_t window, std::uint8_t key_letter) {
  rt.shell.NextLessonName.clear();
  const defs::WindowDef* w = defs::WindowAt(rt, window);
  if (w == nullptr) return {};
  for (const defs::StoredLine& stored : defs::StoredLines(rt, *w)) {
    if (stored.command != defs::kCHA) continue;
    const std::string_view line = stored.text();
    int position = stored.equals;
    const std::string letter = defs::NextField(line, position);
    const std::uint8_t first = letter.empty() ? 0 : static_cast<std::uint8_t>(letter[0]);
    if (first != key_letter) continue;
    const std::string target = defs::Cut(defs::NextField(line, position), defs::kNameLength);
    if (!target.empty() && target[0] == '@') {
      rt.shell.NextLessonName = target.substr(1);
      return {};
    }
    return target;
  }
  return {};
}

}  // namespace slate::input
