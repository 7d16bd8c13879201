// The matching exercise: the learner drags source items onto destination items until every
// correct pair has been made.
#include "engines/match_exercise.h"

#include <array>
#include <string>

#include "core/runtime.h"
#include "defs/lookup.h"
#include "defs/window_table.h"
#include "engines/show.h"
#include "gfx/pointer.h"
#include "gfx/surface.h"
#include "input/pick.h"
#include "record/hooks.h"
#include "vars/conditions.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::engines {

namespace {

constexpr int kPairSide = 9;  // letters 'A'..'I', digits '1'..'9'
constexpr int kDestinationRedrawPauseMs = 100;
// Where the notes on single items are shown; an "X" clears it with the feedback slot.
constexpr std::uint8_t kItemNoteSlot = 5;

// Correct pairs not yet made, by letter then digit.
using PairTable = std::array<std::array<bool, kPairSide>, kPairSide>;

char NthLetter(int n) { return static_cast<char>('A' + n - 1); }
char NthDigit(int n) { return static_cast<char>('1' + n - 1); }
bool IsPairLetter(std::uint8_t key) { return key >= 'A' && key <= 'I'; }
bool IsPairDigit(std::uint8_t key) { return key >= '1' && key <= '9'; }

bool AnyOpenPair(const PairTable& table) {
  for (const auto& row : table) {
    for (bool open : row) {
      if (open) return true;
    }
  }
  return false;
}

// Outlines hot spot k of `window` in `colour`, inside the window's slot; the fill setting takes
// the window's hot-spot fill colour as the drawing routines of the hot spots do.
void OutlineHotSpot(Runtime& rt, std::int16_t window, std::uint8_t k, int colour) {
  const defs::HotSpot* h = defs::HotSpotOf(rt, window, k);
  if (h == nullptr) return;
  const defs::WindowDef& w = *defs::WindowAt(rt, window);
  const defs::FrameSlot* found = defs::FindSlot(rt, w);
  if (found == nullptr) return;
  const defs::FrameSlot& slot = *found;
  gfx::MouseHide(rt);
  gfx::SetFillStyle(rt, 1, w.HotFillColor);
  gfx::SetLineStyle(rt, 0, 0, 1);
  gfx::SetColor(rt, colour);
  gfx::Rectangle(rt, slot.X1 + h->X1, slot.Y1 + h->Y1, slot.X1 + h->X2, slot.Y1 + h->Y2);
}

std::uint8_t SlotFrameColour(const Runtime& rt, std::int16_t window) {
  const defs::WindowDef* w = defs::WindowAt(rt, window);
  const defs::FrameSlot* slot = w != nullptr ? defs::FindSlot(rt, *w) : nullptr;
  return slot != nullptr ? slot->FrameColor : 0;
}

std::uint8_t HotFrameColour(const Runtime& rt, std::int16_t window) {
  const defs::WindowDef* w = defs::WindowAt(rt, window);
  return w != nullptr ? w->HotFrameColor : 0;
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
          defs::LookupWindow(rt, name, 1) != 0;
    }
  }
  return table;
}

// The check: the next hint for the first open pair of the diagonal A1..I9, else the review
// prompt while the level's chapter is not completed, else the hints start over.
void MatchCheck(Runtime& rt, std::string_view prefix) {
  const record::CheckScope check = CountCheck(rt);
  for (int n = 1; n <= kPairSide; ++n) {
    const std::string pair{NthLetter(n), NthDigit(n)};
    if (vars::ShownOrMissing(rt, Compose(prefix, "C" + pair))) continue;
    if (GiveOnce(rt, Compose(prefix, "Y" + pair))) return;
    if (GiveOnce(rt, Compose(prefix, "Y" + pair + NthDigit(n)))) return;
  }
  if (!LevelChapterDone(rt)) {
    windows::RunNamedWindow(rt, Compose(prefix, "YM"));
    RequestReview(rt, Compose(prefix, "YMM"));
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
  defs::HotSpot* s = defs::HotSpotOf(rt, source, pick.source_hot_spot);
  defs::HotSpot* d = defs::HotSpotOf(rt, dest, pick.dest_hot_spot);
  const bool correct = table[static_cast<std::size_t>(letter)][static_cast<std::size_t>(digit)];
  record::PairTried(rt, defs::WindowAt(rt, dest)->Name, pick.dest_hot_spot, pick.pair, correct);
  if (correct) {
    // One item takes part in one pair only: its row and its column close together.
    for (int i = 0; i < kPairSide; ++i) {
      table[static_cast<std::size_t>(letter)][static_cast<std::size_t>(i)] = false;
      table[static_cast<std::size_t>(i)][static_cast<std::size_t>(digit)] = false;
    }
    if (s != nullptr) s->Marked = 1;
    if (d != nullptr) d->Marked = 1;
    seen::NoteMatched(rt, source, pick.source_hot_spot);
    seen::NoteMatched(rt, dest, pick.dest_hot_spot);
    return;
  }
  OutlineHotSpot(rt, source, pick.source_hot_spot, SlotFrameColour(rt, source));
  if (s != nullptr) s->Marked = 0;
  if (d != nullptr) d->Marked = 0;
}

// One pick in an item window: a toolbar button, an item of the window itself (its key, 0 for an
// item already paired), or a pick elsewhere.
struct ItemPick {
  bool toolbar = false;
  bool own = false;          // the pick fell on the item window's own hot spot
  std::uint8_t hot_spot = 0;  // the item, or the toolbar button
  std::uint8_t key = 0;
};

// Reads one pick in `window`: an own item that is already paired runs `paired_note` and counts
// as no key.
ItemPick PickItem(Runtime& rt, std::int16_t window, std::string_view paired_note) {
  const input::PickResult p = input::WaitForPick(rt, window, input::ButtonSet{});
  ItemPick item{p.toolbar_picked, false, p.hot_spot, 0};
  item.own = !item.toolbar && !rt.input.PickedElsewhere && rt.input.PickedWindow == window;
  if (!item.own) return item;
  const defs::HotSpot* h = defs::HotSpotOf(rt, window, item.hot_spot);
  item.key = h != nullptr ? h->Key : 0;
  if (h != nullptr && h->Marked != 0) {
    item.key = 0;
    windows::RunNamedWindow(rt, Compose(rt.eng.MatchPrefix, paired_note));
  }
  return item;
}

// Picks in the source window until a toolbar button, an item with a key, or a pick in another
// slot's window, which ends the pick without a pair.
ItemPick PickSourceItem(Runtime& rt, std::int16_t source_window) {
  ItemPick item;
  do {
    gfx::MouseShow(rt);
    item = PickItem(rt, source_window, "FDABELS");
  } while (item.own && item.key == 0);
  return item;
}

// The source item follows the pointer over the destination window until it is dropped on a
// destination item (the pair: its letter, then the source's digit) or toolbar button 1 cancels
// it ("X"); anything else keeps the drag going over a fresh destination.
PairPick DragToDestination(Runtime& rt, std::int16_t source_window, std::int16_t dest_window,
                           std::uint8_t source_hot_spot, std::uint8_t digit) {
  gfx::MouseHide(rt);
  rt.input.DragWindow = source_window;
  rt.input.DragAreaWindow = dest_window;
  rt.input.DragHotSpot = source_hot_spot;
  OutlineHotSpot(rt, source_window, source_hot_spot, HotFrameColour(rt, source_window));
  for (;;) {
    // The redraw is silent; the tones of the picks that follow are not.
    rt.gfx.SoundMuted = true;
    windows::RunWindow(rt, dest_window);
    rt.gfx.SoundMuted = false;
    rt.plat.PauseMs(kDestinationRedrawPauseMs);
    ItemPick dest;
    do {
      dest = PickItem(rt, dest_window, "FDABELD");
    } while (dest.own && dest.key == 0);
    if (dest.own && IsPairLetter(dest.key)) {
      return PairPick{dest.key, {static_cast<char>(dest.key), static_cast<char>(digit)}, source_hot_spot,
                      dest.hot_spot};
    }
    if (dest.toolbar && dest.hot_spot == input::kExitButton) return PairPick{'X', {}, 0, 0};  // cancelled
    windows::RunNamedWindow(rt, Compose(rt.eng.MatchPrefix, "FDEST"));
  }
}

}  // namespace

void RunMatchExercise(Runtime& rt, std::string_view prefix) {
  rt.shell.NextLessonName.clear();
  PairTable table = ReadPairTable(rt);
  const std::int16_t frame = defs::LookupWindow(rt, Compose(prefix, "MATCH"), 1);
  const std::int16_t source = defs::LookupWindow(rt, Compose(prefix, "SOURCE"), 1);
  const std::int16_t dest = defs::LookupWindow(rt, Compose(prefix, "DEST"), 1);
  // Without both item windows no pick could ever end; the exercise is left at once.
  if (source == 0 || dest == 0) return;
  rt.eng.MatchPrefix = std::string(prefix);
  seen::ForgetMatches(rt);

  ShowMainScreen(rt);
  rt.eng.CheckCount = 0;
  rt.input.EngineCode = input::kMatchEngine;
  for (std::string& name : rt.input.ReminderNames) name.clear();
  windows::ClearSlotOwners(rt);
  windows::RunWindow(rt, frame);
  windows::RunWindow(rt, source);
  windows::RunWindow(rt, dest);

  for (;;) {
    const PairPick pick = PickPair(rt, source, dest);
    if (pick.key == 'X') {
      windows::ClearSlot(rt, kItemNoteSlot);
      windows::ClearSlot(rt, defs::kFeedbackSlot);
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
  rt.input.EngineCode = input::kMatchPickEngine;
  DragOff(rt);
  windows::RunWindow(rt, source_window);

  const ItemPick source = PickSourceItem(rt, source_window);
  PairPick pick;
  if (source.own && IsPairDigit(source.key)) {
    pick = DragToDestination(rt, source_window, dest_window, source.hot_spot, source.key);
  } else if (source.own && IsPairLetter(source.key)) {
    // A letter only means something on the destination side; here it makes no pair.
    pick.key = 0;
  } else if (source.toolbar) {
    pick.key = ToolbarCommand(rt, source.hot_spot).value_or(0);
  } else {
    pick.key = source.key;
  }
  DragOff(rt);
  return pick;
}

}  // namespace slate::engines
