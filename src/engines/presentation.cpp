// The presentation engine: the learner walks windows by their CHA lines, and LAS windows
// count the chapter as completed.
#include "engines/presentation.h"

#include <array>
#include <string>

#include "core/runtime.h"
#include "defs/lines.h"
#include "defs/lookup.h"
#include "defs/window_table.h"
#include "engines/show.h"
#include "gfx/packed.h"
#include "gfx/pointer.h"
#include "input/activate.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::engines {

namespace {

constexpr std::size_t kCurrentLength = 50;
// The look the held chapter's hot spot takes in the menu until the chapter is completed.
constexpr std::uint8_t kHeldLook = 2;

using SlotOwners = std::array<std::int16_t, defs::kSlotCount + 1>;

// The notice of a held chapter: "FM" and the chapter's digit (code 48 + item).
std::string HeldNotice(std::uint8_t item) { return std::string("FM") + static_cast<char>(48 + item); }

// Keeps InPresentation and the screen snapshot honest on every way out of a run, the early
// returns and a program exit thrown from a wait included: the flag is cleared and a snapshot
// that was not put back is released.
class RunGuard {
 public:
  RunGuard(Runtime& rt, bool owns_snapshot) : rt_(rt), owns_snapshot_(owns_snapshot) {}
  ~RunGuard() {
    rt_.input.InPresentation = false;
    if (owns_snapshot_) rt_.gfx.snapshot.reset();
  }
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

 private:
  Runtime& rt_;
  bool owns_snapshot_;
};

// A run held to one chapter: the chapter's hot spot in the menu is drawn with the held look until
// the chapter is done. The menu window outlives the run (it is usually shared), so a run that
// ends early gives the hot spot its look back.
class Hold {
 public:
  // The menu is looked up whether the run is held or not.
  Hold(Runtime& rt, std::string_view first, std::uint8_t& item) : item_(item) {
    const std::int16_t menu = defs::LookupWindow(rt, first, 1);
    // No hot spot carries a number above 13, so a hold to such a chapter could never be
    // released by a pick and would keep the learner in the menu for good.
    if (item_ > defs::kMaxHotSpots) item_ = 0;
    if (item_ == 0) return;
    spot_ = defs::HotSpotOf(rt, menu, item_);
    if (spot_ == nullptr) return;
    saved_look_ = spot_->Look;
    spot_->Look = kHeldLook;
  }
  bool Held() const { return item_ > 0; }
  std::uint8_t Chapter() const { return item_; }
  // The chapter is done: the hold ends and the hot spot looks as before.
  void Release() {
    if (item_ == 0) return;
    if (spot_ != nullptr) spot_->Look = saved_look_;
    item_ = 0;
  }
  // The run ends before the chapter is done: the hot spot looks as before, the hold stays.
  void GiveLookBack() {
    if (item_ > 0 && spot_ != nullptr) spot_->Look = saved_look_;
  }

 private:
  std::uint8_t& item_;
  defs::HotSpot* spot_ = nullptr;
  std::uint8_t saved_look_ = 0;
};

// Every window asked for during the run is drawn anew; the owners come back at its end.
SlotOwners TakeSlotOwners(Runtime& rt) {
  SlotOwners saved{};
  for (int s = 1; s <= defs::kSlotCount; ++s) {
    defs::FrameSlot& slot = *defs::SlotAt(rt, s);
    saved[static_cast<std::size_t>(s)] = slot.ShownWindow;
    slot.ShownWindow = 0;
  }
  return saved;
}

// Overlays never own their slot, so they are drawn again over the restored screen.
void GiveSlotOwnersBack(Runtime& rt, const SlotOwners& saved) {
  for (int s = 1; s <= defs::kSlotCount; ++s) {
    const std::int16_t owner = saved[static_cast<std::size_t>(s)];
    defs::SlotAt(rt, s)->ShownWindow = owner;
    const defs::WindowDef* w = defs::WindowAt(rt, owner);
    if (w != nullptr && defs::IsOverlay(*w)) windows::RunWindow(rt, owner);
  }
}

// Reaching a LAS window completes the chapter, even if the learner then leaves it.
void CountChapter(Runtime& rt, std::int16_t window, std::uint8_t chapter, Hold& hold) {
  if (!HasLasLine(rt, window)) return;
  if (chapter < kChapterCounters) {
    std::uint8_t& counter = rt.eng.CompletionCounters[chapter];
    counter = static_cast<std::uint8_t>(counter + 1);
  }
  hold.Release();
}

// The window a pick of `key` in window `w`, the page `current`, leads to (empty when none); the
// notices of a held chapter and of a key without a window of its own are shown on the way.
std::string NextWindowName(Runtime& rt, const Hold& hold, const std::string& first, const std::string& current,
                           std::int16_t w, std::uint8_t key) {
  std::string next;
  if (hold.Held() && current == first) {
    // While held, the menu lets only the held chapter's hot spot through.
    if (rt.win.ChosenHotSpot == hold.Chapter()) {
      next = input::FindChaTarget(rt, w, key);
    } else {
      // The learner stays in the menu, whichever slot's window the pick was in.
      windows::RunNamedWindow(rt, HeldNotice(hold.Chapter()));
      next = current;
    }
  } else if (key == input::kLeadsAway) {
    next = defs::NameOf(rt, rt.input.CurrentWindow);
  } else {
    next = input::FindChaTarget(rt, w, key);
    if (next.empty()) {
      windows::RunNamedWindow(rt, "FM");
      next = input::FindChaTarget(rt, rt.input.PickedWindow, key);
    }
  }
  if (next.empty()) next = defs::NameOf(rt, rt.input.PickedWindow);
  return defs::Cut(next, kCurrentLength);
}

// How the walk goes on after one pick.
enum class Step : std::uint8_t { kGoOn, kDone, kLeftEarly };

// One window of the walk: shown and waited on, its pick followed; `current` becomes the next.
Step WalkOneWindow(Runtime& rt, const std::string& first, std::string& current, std::uint8_t& chapter,
                   Hold& hold) {
  // A CHA line that named another lesson ends the run; the next lesson redraws everything.
  if (!rt.shell.NextLessonName.empty()) return Step::kLeftEarly;
  const std::int16_t w = defs::LookupWindow(rt, current, 1);
  if (w == 0) return Step::kLeftEarly;
  rt.input.InPresentation = true;
  CountChapter(rt, w, chapter, hold);

  std::uint8_t key = 0;
  do {
    key = ShowAndPick(rt, current, PickMode::kOtherSlotsCount).key;
  } while (key == 0);
  // The wait prefers the lesson's windows, so it can miss a window found above; a window it
  // cannot show ends the run as a missing one does, or the walk would go round without the
  // learner.
  if (key == input::kMissingWindow) return Step::kLeftEarly;
  if (chapter == 0) chapter = rt.win.ChosenHotSpot;

  if (key == 'X' || key == 'M') {
    if (hold.Held()) {
      windows::RunNamedWindow(rt, HeldNotice(hold.Chapter()));
    } else if (key == 'X') {
      return Step::kDone;
    } else {
      current = first;
    }
    return Step::kGoOn;
  }
  current = NextWindowName(rt, hold, first, current, w, key);
  return Step::kGoOn;
}

}  // namespace

bool HasLasLine(const Runtime& rt, std::int16_t window) {
  const defs::WindowDef* w = defs::WindowAt(rt, window);
  if (w == nullptr) return false;
  for (const defs::StoredLine& stored : defs::StoredLines(rt, *w)) {
    if (stored.command == defs::kLAS) return true;
  }
  return false;
}

void RunPresentation(Runtime& rt, std::string_view entry_name, std::uint8_t& item) {
  const std::string first = defs::Cut(entry_name, defs::kNameLength);
  gfx::MouseHide(rt);
  // A presentation of the lesson path owns the whole screen and needs no snapshot.
  const bool snapshot = rt.input.EngineCode != input::kPathPresentation;
  if (snapshot) gfx::SaveScreen(rt);
  RunGuard guard(rt, snapshot);
  // The bound on a chain of immediate "H" returns is counted per presentation.
  rt.input.immediate_h_returns = 0;
  const SlotOwners saved = TakeSlotOwners(rt);
  rt.input.ReminderNames[input::kMenuButton].clear();

  Hold hold(rt, first, item);
  std::uint8_t chapter = hold.Chapter();
  std::string current = first;
  for (;;) {
    const Step step = WalkOneWindow(rt, first, current, chapter, hold);
    // A run that ends early leaves the slots and the screen as they are.
    if (step == Step::kLeftEarly) return hold.GiveLookBack();
    if (step == Step::kDone) break;
  }

  item = 0;
  gfx::MouseHide(rt);
  if (snapshot) gfx::RestoreScreen(rt);
  GiveSlotOwnersBack(rt, saved);
}

}  // namespace slate::engines
