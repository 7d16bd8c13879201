// The checker's look at each loaded window: its slot, its hot spots, its CON chains, its SEE line,
// and each of its stored lines on the line the loader read it from.
#include <algorithm>
#include <array>
#include <set>

#include "check/checker.h"
#include "core/input_state.h"
#include "core/runtime.h"
#include "defs/lines.h"
#include "defs/lookup.h"
#include "defs/window_table.h"
#include "lang/words.h"
#include "platform/machine/platform.h"

namespace slate::check {

using lang::Tr;

namespace {

std::string Box(int x1, int y1, int x2, int y2) {
  return "(" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" + std::to_string(x2) + "," +
         std::to_string(y2) + ")";
}

// '0' is no mark digit, so a chain that reaches it ends there as it would at a letter.
bool IsMarkDigit(int c) { return c >= '1' && c <= '9'; }

// The line a hot spot's ICO line stood on (the last one that numbered it), 0 when none did.
int IcoLineOf(const defs::WindowSource& src, int hot_spot) {
  // The loop has no early exit, because a later ICO line with the same number replaces an earlier
  // one.
  int line = 0;
  for (const defs::IcoLine& ico : src.ico_lines) {
    if (ico.hot_spot == hot_spot) line = ico.line;
  }
  return line;
}

}  // namespace

// Windows count from 1 and the walk ends at the first index without one. The glyph notes are
// cleared first, so nothing from an earlier lesson is left when ReportGlyphs runs at the end.
void Checker::CheckTable(int lesson) {
  blank_glyphs_.clear();
  for (std::int16_t i = 1; defs::WindowAt(rt_, i) != nullptr; ++i) CheckWindow(lesson, i);
  CheckSlotBoxes(lesson);
  ReportGlyphs(lesson);
}

// A slot box that leaves the screen cannot show all of its windows.
void Checker::CheckSlotBoxes(int lesson) {
  for (int n = 1; n <= defs::kSlotCount; ++n) {
    const SlotSource& s = slots_[static_cast<std::size_t>(n)];
    if (!s.declared) continue;
    const defs::FrameSlot& f = *defs::SlotAt(rt_, n);
    const std::string box = Box(f.X1, f.Y1, f.X2, f.Y2);
    // Both edges belong to the box, so equal edges still make it one pixel wide. For the same
    // reason a right edge of 319 fits a screen 320 wide and 320 does not.
    if (f.X2 < f.X1 || f.Y2 < f.Y1) {
      Warn(lesson, s.file, s.line,
           Tr("slot %d box %s is empty: its right or bottom edge lies before its left or top edge", n, box));
    } else if (f.X1 < 0 || f.Y1 < 0 || f.X2 >= platform::kScreenWidth || f.Y2 >= platform::kScreenHeight) {
      Warn(lesson, s.file, s.line, Tr("slot %d box %s reaches outside the 320x200 screen", n, box));
    }
  }
}

void Checker::CheckWindow(int lesson, std::int16_t index) {
  const defs::WindowDef& w = *defs::WindowAt(rt_, index);
  // A copy, so that the file name can be changed to the one findings show without touching the
  // loader's record. The checks called below all get this copy.
  defs::WindowSource src = rt_.defs.sources[static_cast<std::size_t>(index)];
  if (src.file.empty()) return;
  src.file = Display(src.file);
  // The range is tested before SlotNo indexes slots_ in the next branch. Slot 0 passes both tests
  // without a warning.
  if (w.SlotNo > defs::kSlotCount) {
    Warn(lesson, src.file, src.win_line,
         Tr("window %s is in slot %d, but slots are 1 to 15", Quote(w.Name), w.SlotNo));
  } else if (w.SlotNo != 0 && !slots_[w.SlotNo].declared) {
    Warn(lesson, src.file, src.win_line,
         Tr("window %s is in slot %d, which no FRA line declares", Quote(w.Name), w.SlotNo));
  }
  // Stored lines in store order, each on the line the loader read it from.
  std::size_t i = 0;
  bool see_seen = false;
  for (const defs::StoredLine& stored : defs::StoredLines(rt_, w)) {
    const int line_no = StoredLineNumber(src, i);
    CheckStoredLine(lesson, index, src, line_no, std::string(stored.raw), see_seen);
    // Moves in step with the stored lines, since StoredLineNumber finds a line by its place in the
    // window; skipping a line without counting it would shift every later finding.
    ++i;
  }
  CheckHotSpots(lesson, index, src);
  CheckMarkChains(lesson, index, src);
  CheckToolbar(lesson, index, src);
  CheckLayout(lesson, index, src);
}

// A press on a toolbar button is the button's, in every wait but a modal window's and whatever
// the engine (a presentation of the lesson path does nothing with it), so a hot spot under a
// button can be picked only where the button leaves it.
void Checker::CheckToolbar(int lesson, std::int16_t index, const defs::WindowSource& src) {
  const defs::WindowDef& w = *defs::WindowAt(rt_, index);
  const defs::FrameSlot* slot = defs::FindSlot(rt_, w);
  if (slot == nullptr || defs::IsModal(w)) return;
  for (int k = 1; k <= defs::HotSpotCount(w); ++k) {
    const defs::HotSpot& h = w.Hot[static_cast<std::size_t>(k)];
    // Empty boxes and hot spots without an ICO line are left to CheckHotSpots, which warns of
    // both.
    if (h.X2 < h.X1 || h.Y2 < h.Y1 || IcoLineOf(src, k) == 0) continue;
    // Hot spots are placed from their slot's top left corner, toolbar buttons on the screen. With
    // a slot at X1 = 10, a hot spot from 5 to 24 covers columns 15 to 34.
    const int x1 = slot->X1 + h.X1, y1 = slot->Y1 + h.Y1, x2 = slot->X1 + h.X2, y2 = slot->Y1 + h.Y2;
    long long covered = 0;
    std::string buttons;
    for (std::uint8_t b = 1; b <= input::kToolbarButtons; ++b) {
      const defs::HotSpot& t = rt_.input.Toolbar[b];
      // The overlap counts both end pixels: columns 15 to 34 against a button from 30 to 50 give
      // 34 - 30 + 1 = 5. Zero or less means the two do not meet.
      const int w_px = std::min(x2, static_cast<int>(t.X2)) - std::max(x1, static_cast<int>(t.X1)) + 1;
      const int h_px = std::min(y2, static_cast<int>(t.Y2)) - std::max(y1, static_cast<int>(t.Y1)) + 1;
      if (w_px <= 0 || h_px <= 0) continue;
      covered += static_cast<long long>(w_px) * h_px;
      const std::string button = std::to_string(b) + " " + Box(t.X1, t.Y1, t.X2, t.Y2);
      buttons = buttons.empty() ? button : Tr("%s and %s", buttons, button);
    }
    if (covered == 0) continue;
    // Several buttons may cover a hot spot together: one of 20 by 10 pixels is wholly covered by
    // two buttons that take 100 pixels each. The sum relies on the buttons not overlapping one
    // another.
    const bool whole = covered == static_cast<long long>(x2 - x1 + 1) * (y2 - y1 + 1);
    const std::string box = Box(x1, y1, x2, y2);
    Warn(lesson, src.file, IcoLineOf(src, k),
         whole ? Tr("hot spot %d, on the screen at %s, lies on toolbar button %s, which takes every click there, in a "
                    "presentation too: it can never be picked",
                    k, box, buttons)
               : Tr("part of hot spot %d, on the screen at %s, lies on toolbar button %s, which takes every click "
                    "there, in a presentation too: only the rest of it can be picked",
                    k, box, buttons));
  }
}

void Checker::CheckHotSpots(int lesson, std::int16_t index, const defs::WindowSource& src) {
  const defs::WindowDef& w = *defs::WindowAt(rt_, index);
  const int count = defs::HotSpotCount(w);
  for (const defs::IcoLine& ico : src.ico_lines) {
    // With three ICO lines numbered 1, 2 and 5 the count is 3, so number 5 is reported here and
    // number 3, which no line describes, in the loop below.
    if (ico.hot_spot > count) {
      Warn(lesson, src.file, ico.line,
           Tr("hot spot %d can never be picked: window %s has %d ICO lines, and only hot spots 1 to %d count",
              ico.hot_spot, Quote(w.Name), count, count));
    }
  }
  const defs::FrameSlot* slot = defs::FindSlot(rt_, w);
  // The null test comes first, so slots_ is looked at only for a window whose slot was found.
  // Without a declared box the last check below is skipped.
  const bool has_box = slot != nullptr && slots_[w.SlotNo].declared;
  for (int k = 1; k <= count; ++k) {
    const defs::HotSpot& h = w.Hot[static_cast<std::size_t>(k)];
    const int line_no = IcoLineOf(src, k);
    if (line_no == 0) {
      Warn(lesson, src.file, src.win_line,
           Tr("hot spot %d of window %s has no ICO line (the ICO lines number other hot spots): it is an empty box "
              "with no key",
              k, Quote(w.Name)));
      continue;
    }
    if (h.X2 < h.X1 || h.Y2 < h.Y1) {
      Warn(lesson, src.file, line_no,
           Tr("hot spot %d has its right or bottom edge before its left or top edge, so it can never be picked", k));
      continue;
    }
    if (!has_box) continue;
    // These are the largest offsets inside the box, not pixel counts: a slot from 10 to 109 gives
    // 99, so a hot spot may end at 99 but not at 100.
    const int width = slot->X2 - slot->X1, height = slot->Y2 - slot->Y1;
    if (h.X1 < 0 || h.Y1 < 0 || h.X2 > width || h.Y2 > height) {
      Warn(lesson, src.file, line_no,
           Tr("hot spot %d %s reaches outside the box of slot %d %s", k, Box(h.X1, h.Y1, h.X2, h.Y2), w.SlotNo,
              Box(0, 0, width, height)));
    }
  }
}

// A hot spot whose letter is a digit is available only once its chain of CON lines ends in a letter.
void Checker::CheckMarkChains(int lesson, std::int16_t index, const defs::WindowSource& src) {
  // Works in two passes: the first notes where each digit leads, the second follows the digits
  // from each hot spot's letter until a letter, a gap or a cycle ends the chain.
  const defs::WindowDef& w = *defs::WindowAt(rt_, index);
  // The first CON line of each digit, as the readers find it.
  std::array<int, 10> next{};  // the letter each digit leads to
  std::array<bool, 10> has{};
  for (const defs::StoredLine& stored : defs::StoredLines(rt_, w)) {
    if (stored.command != defs::kCON) continue;
    const std::string_view line = stored.text();
    int position = stored.equals;
    const std::string field1 = defs::NextField(line, position);
    if (field1.size() != 1 || !IsMarkDigit(field1[0])) continue;
    const std::size_t d = static_cast<std::size_t>(field1[0] - '0');
    // Later CON lines for a digit are passed over, even when the first one has an empty second
    // field.
    if (has[d]) continue;
    has[d] = true;
    const std::string field2 = defs::NextField(line, position);
    // An empty second field leads to 'D', which ends the chain as a letter does. The unsigned cast
    // keeps characters above 7Fh from turning negative.
    next[d] = field2.empty() ? 'D' : static_cast<std::uint8_t>(field2[0]);
  }
  for (int k = 1; k <= defs::HotSpotCount(w); ++k) {
    const std::uint8_t letter = w.Hot[static_cast<std::size_t>(k)].MarkLetter;
    if (!IsMarkDigit(letter)) continue;
    const int ico_line = IcoLineOf(src, k);
    const int line_no = ico_line != 0 ? ico_line : src.win_line;
    std::string chain(1, static_cast<char>(letter));
    int m = letter - '0';
    // Fresh for each hot spot, as chains may share digits. Each turn marks a new digit or leaves
    // the loop, so it ends after nine turns at most.
    std::array<bool, 10> passed{};
    for (;;) {
      // The gap may lie further along than the hot spot's own letter: with letter 3 and only a CON
      // line from 3 to 5, the finding names letter 3 and the missing line for 5.
      if (!has[static_cast<std::size_t>(m)]) {
        Warn(lesson, src.file, line_no,
             Tr("hot spot %d carries the letter %s, but window %s has no CON line for %c: the hot spot is never "
                "available",
                k, chain.substr(0, 1), Quote(w.Name), static_cast<char>('0' + m)));
        break;
      }
      passed[static_cast<std::size_t>(m)] = true;
      const int to = next[static_cast<std::size_t>(m)];
      chain += " -> " + std::string(1, static_cast<char>(to));
      if (!IsMarkDigit(to)) break;
      m = to - '0';
      // The digit is already in the chain's text, so CON lines from 3 to 5 and from 5 to 3 are
      // shown as "3 -> 5 -> 3".
      if (passed[static_cast<std::size_t>(m)]) {
        Warn(lesson, src.file, line_no,
             Tr("the CON lines of hot spot %d go round in a cycle (%s): it is never available", k, chain));
        break;
      }
    }
  }
}

// Follows the redirects from this window's SEE line until they reach a window with a slot, a
// window without a further target, an unknown name or a window already passed.
void Checker::CheckSee(int lesson, std::int16_t index, const defs::WindowSource& src, int line_no,
                       const std::string& target) {
  const defs::WindowDef& w = *defs::WindowAt(rt_, index);
  if (w.SlotNo != 0) {
    Warn(lesson, src.file, line_no,
         Tr("SEE line of window %s is never followed: only windows with slot 0 redirect", Quote(w.Name)));
    return;
  }
  if (target.empty()) {
    Warn(lesson, src.file, line_no, Tr("SEE line names no window: the field is empty"));
    return;
  }
  std::vector<std::string> chain{w.Name};
  // The starting window counts as visited, so one that names itself is found on the first turn.
  // Indexes are compared rather than names, and as the set grows each turn, the loop ends.
  std::set<std::int16_t> visited{index};
  std::string current = target;
  for (;;) {
    chain.push_back(current);
    const std::int16_t found = defs::SearchWindows(rt_, current, 1);
    if (found == 0) {
      Warn(lesson, src.file, line_no, Tr("SEE target %s names no window", Quote(current)));
      return;
    }
    if (!visited.insert(found).second) {
      std::string text;
      for (const std::string& n : chain) text += (text.empty() ? "" : " -> ") + n;
      Warn(lesson, src.file, line_no, Tr("SEE lines go round in a cycle: %s", text));
      return;
    }
    // A window with a slot does not redirect, so the chain ends well here and any SEE line of its
    // own does not matter.
    if (defs::WindowAt(rt_, found)->SlotNo != 0) return;
    current = defs::FindSeeTarget(rt_, found);
    if (current.empty()) return;
  }
}

}  // namespace slate::check
