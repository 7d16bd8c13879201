// The matching exercise: the learner drags source items onto destination items until every
// correct pair has been made.
#include "engines/match_exercise.h"

#include <array>
#include <string>

#include "gfx/pointer.h"
#include "gfx/surface.h"
#include "input/pick.h"
#include "engines/show.h"
#include "core/runtime.h"
#include "engines/show.h"
#include "vars/conditions.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::engines {

namespace {

constexpr int kPairSide = 9;  // letters 'A'..'I', digits '1'..'9'

// Correct pairs not yet made, by letter then digit.
using PairTable = std::array<std::array<bool, kPairSide>, kPairSide>;

char NthLetter(int n) { return static_cast<char>('A' + n - 1); }
char NthDigit(int n) { return static_cast<char>('1' + n - 1); }
bool IsPairLetter(std::uint8_t key) { return key >= 'A' && key <= 'I'; }
bool IsPairDigit(std::uint8_t key) { return key >= '1' && key <= '9'; }

std::string Compose(std::string_view prefix, std::string_view suffix) {
  std::string name(prefix);
  name += suffix;
  return name;
}

bool AnyOpenPair(const PairTable& table) {
  for (const auto& row : table) {
    for (bool open : row) {
      if (open) return true;
    }
  }
  return false;
}

// A hot spot record of a window, or nullptr when the window or the number is out of range.
defs::HotSpot* HotSpotOf(Runtime& rt, std::int16_t window, std::uint8_t k) {
  if (window < 1 || window > defs::kMaxWindows || k < 1 || k > defs::kMaxHotSpots) return nullptr;
  return &rt.defs.windows[static_cast<std::size_t>(window)].Hot[k];
}

// Outlines hot spot k of `window` in `colour`, inside the window's slot; the fill setting takes
// the window's hot-spot fill colour as the drawing routines of the hot spots do.
void OutlineHotSpot(Runtime& rt, std::int16_t window, std::uint8_t k, int colour) {
  const defs::HotSpot* h = HotSpotOf(rt, window, k);
  if (h == nullptr) return;
  const defs::WindowDef& w = rt.defs.windows[static_cast<std::size_t>(window)];
  if (w.SlotNo < 1 || w.SlotNo > defs::kSlotCount) return;
  const defs::FrameSlot& slot = rt.defs.slots[w.SlotNo];
  gfx::MouseHide(rt);
  gfx::SetFillStyle(rt, 1, w.HotFillColor);
  gfx::SetLineStyle(rt, 0, 0, 1);
  gfx::SetColor(rt, colour);
  gfx::Rectangle(rt, slot.X1 + h->X1, slot.Y1 + h->Y1, slot.X1 + h->X2, slot.Y1 + h->Y2);
}

std::uint8_t SlotFrameColour(const Runtime& rt, std::int16_t window) {
  if (window < 1 || window > defs::kMaxWindows) return 0;
  const std::uint8_t slot = rt.defs.windows[static_cast<std::size_t>(window)].SlotNo;
  if (slot < 1 || slot > defs::kSlotCount) return 0;
  return rt.defs.slots[slot].FrameColor;
}

std::uint8_t HotFrameColour(const Runtime& rt, std::int16_t window) {
  if (window < 1 || window > defs::kMaxWindows) return 0;
  return rt.defs.windows[static_cast<std::size_t>(window)].HotFrameColor;
}

void DragOff(Runtime& rt) {
  rt.input.DragWindow = 0;
  rt.input.DragAreaWindow = 0;
  rt.input.DragHotSpot = 0;
}

PairTable ReadPairTable(Runtime& rt) {
  PairTable table{};
  for (int l = 1; l <= kPairSide; ++l) {
    for (int d = 1; d <= kPairSide; ++d) {
      const std::string name{'C', NthLetter(l), NthDigit(d)};
      table[static_cast<std::size_t>(l - 1)][static_cast<std::size_t>(d - 1)] =
          windows::LookupWindow(rt, name, 1) != 0;
    }
  }
  return table;
}

// Runs a window that has not been shown yet; true when it ran (the check then ends).
bool GiveHint(Runtime& rt, const std::string& name) {
  if (vars::ShownOrMissing(rt, name)) return false;
  windows::RunNamedWindow(rt, name);
  return true;
}

// The check: the next hint for the first open pair of the diagonal A1..I9, else the review
// prompt while the level's chapter is not completed, else the hints start over.
void MatchCheck(Runtime& rt, std::string_view prefix) {
  ++rt.eng.CheckCount;
  rt.input.Toolbar[3].Marked = 0;
  rt.input.ReminderNames[3].clear();
  for (int n = 1; n <= kPairSide; ++n) {
    const std::string pair{NthLetter(n), NthDigit(n)};
    if (vars::ShownOrMissing(rt, Compose(prefix, "C" + pair))) continue;
    if (GiveHint(rt, Compose(prefix, "Y" + pair))) return;
    if (GiveHint(rt, Compose(prefix, "Y" + pair + NthDigit(n)))) return;
  }
  const int level = rt.vars.VarTable[1];
  if (CounterOfLevel(rt.eng, level) == 0) {
    windows::RunNamedWindow(rt, Compose(prefix, "YM"));
    rt.input.ReminderNames[2] = Compose(prefix, "YMM");
    rt.input.ReviewRequest = static_cast<std::uint8_t>(level & 0xFF);
    return;
  }
  for (int n = 1; n <= kPairSide; ++n) {
    const std::string pair{NthLetter(n), NthDigit(n)};
    vars::ForgetShown(rt, Compose(prefix, "Y" + pair));
    vars::ForgetShown(rt, Compose(prefix, "Y" + pair + NthDigit(n)));
  }
}

// Marks a correct pair made, or takes the highlight of a wrong one away.
void JudgePair(Runtime& rt, PairTable& table, const PairPick& pick, std::int16_t source,
               std::int16_t dest) {
  const int letter = pick.pair[0] - 'A';
  const int digit = pick.pair[1] - '1';
  defs::HotSpot* s = HotSpotOf(rt, source, pick.source_hot_spot);
  defs::HotSpot* d = HotSpotOf(rt, dest, pick.dest_hot_spot);
  if (table[static_cast<std::size_t>(letter)][static_cast<std::size_t>(digit)]) {
    // One item takes part in one pair only: its row and its column close together.
    for (int i = 0; i < kPairSide; ++i) {
      table[static_cast<std::size_t>(letter)][static_cast<std::size_t>(i)] = false;
      table[static_cast<std::size_t>(i)][static_cast<std::size_t>(digit)] = false;
    }
    if (s != nullptr) s->Marked = 1;
    if (d != nullptr) d->Marked = 1;
    return;
  }
  OutlineHotSpot(rt, source, pick.source_hot_spot, SlotFrameColour(rt, source));
  if (s != nullptr) s->Marked = 0;
  if (d != nullptr) d->Marked = 0;
}

}  // namespace

void RunMatchExercise(Runtime& rt, std::string_view prefix) {
  rt.shell.NextLessonName.clear();
  PairTable table = ReadPairTable(rt);
  std::int16_t frame = windows::LookupWindow(rt, Compose(prefix, "MATCH"), 1);
  std::int16_t source = windows::LookupWindow(rt, Compose(prefix, "SOURCE"), 1);
  std::int16_t dest = windows::LookupWindow(rt, Compose(prefix, "DEST"), 1);
  // Without both item windows no pick could ever end; the exercise is left at once.
  if (source == 0 || dest == 0) return;
  rt.eng.MatchPrefix = std::string(prefix);

  ShowMainScreen(rt);
  rt.eng.CheckCount = 0;
  rt.input.EngineCode = 7;
  for (std::string& name : rt.input.ReminderNames) name.clear();
  windows::ClearSlotOwners(rt);
  windows::RunWindow(rt, frame);
  std::int16_t run = source;
  windows::RunWindow(rt, run);
  run = dest;
  windows::RunWindow(rt, run);

  for (;;) {
    const PairPick pick = PickPair(rt, source, dest);
    if (pick.key == 'X') {
      windows::ClearSlot(rt, 5);
      windows::ClearSlot(rt, 4);
    } else if (pick.key == 'Z') {
      MatchCheck(rt, prefix);
    } else if (IsPairLetter(pick.key) && pick.pair.size() == 2) {
      windows::RunNamedWindow(rt, Compose(prefix, pick.pair));
      JudgePair(rt, table, pick, source, dest);
    }
    if (!AnyOpenPair(table)) {
      windows::RunNamedWindow(rt, Compose(prefix, "EXIT"));
      gfx::MouseHide(rt);
      return;
    }
  }
}

PairPick PickPair(Runtime& rt, std::int16_t source_window, std::int16_t dest_window) {
  const std::string& prefix = rt.eng.MatchPrefix;
  rt.input.EngineCode = 8;
  PairPick pick;
  DragOff(rt);
  std::int16_t run = source_window;
  windows::RunWindow(rt, run);

  std::uint8_t key = 0;
  std::uint8_t s = 0;
  std::uint8_t button = 0;
  bool toolbar = false;
  bool own_pick = false;
  do {
    gfx::MouseShow(rt);
    input::WaitForPick(rt, source_window, toolbar, s, button, input::ButtonSet{});
    key = 0;
    own_pick = !toolbar && !rt.input.PickedElsewhere && rt.input.PickedWindow == source_window;
    // A pick in another slot's window ends the pick without a pair.
    if (!toolbar && !own_pick) break;
    if (own_pick) {
      const defs::HotSpot* h = HotSpotOf(rt, source_window, s);
      key = h != nullptr ? h->Key : 0;
      if (h != nullptr && h->Marked != 0) {
        key = 0;
        windows::RunNamedWindow(rt, Compose(prefix, "FDABELS"));
      }
    }
  } while (key == 0 && !toolbar);

  std::uint8_t d = 0;
  if (own_pick && IsPairDigit(key)) {
    gfx::MouseHide(rt);
    rt.input.DragWindow = source_window;
    rt.input.DragAreaWindow = dest_window;
    rt.input.DragHotSpot = s;
    OutlineHotSpot(rt, source_window, s, HotFrameColour(rt, source_window));
    const std::uint8_t digit = key;
    key = 0;
    for (;;) {
      // The redraw is silent; the tones of the picks that follow are not.
      rt.gfx.SoundMuted = true;
      run = dest_window;
      windows::RunWindow(rt, run);
      rt.gfx.SoundMuted = false;
      rt.plat.PauseMs(100);
      bool dest_toolbar = false;
      bool dest_pick = false;
      do {
        input::WaitForPick(rt, dest_window, dest_toolbar, d, button, input::ButtonSet{});
        key = 0;
        if (dest_toolbar) {
          if (d == 1) key = 'X';
          break;
        }
        dest_pick = !rt.input.PickedElsewhere && rt.input.PickedWindow == dest_window;
        if (!dest_pick) break;
        const defs::HotSpot* h = HotSpotOf(rt, dest_window, d);
        key = h != nullptr ? h->Key : 0;
        if (h != nullptr && h->Marked != 0) {
          key = 0;
          windows::RunNamedWindow(rt, Compose(prefix, "FDABELD"));
        }
      } while (key == 0);
      if (dest_pick && IsPairLetter(key)) {
        pick.pair = {static_cast<char>(key), static_cast<char>(digit)};
        break;
      }
      if (dest_toolbar && key == 'X') break;  // the drag is cancelled
      // Anything but a destination item keeps the drag going over a fresh destination.
      windows::RunNamedWindow(rt, Compose(prefix, "FDEST"));
      key = 0;
    }
  } else if (own_pick && IsPairLetter(key)) {
    // A letter only means something on the destination side; here it makes no pair.
    key = 0;
  } else if (toolbar) {
    ToolbarCommand(rt, s, key);
  }

  DragOff(rt);
  pick.key = key;
  if (!pick.pair.empty()) {
    pick.source_hot_spot = s;
    pick.dest_hot_spot = d;
  }
  return pick;
}

}  // namespace slate::engines
