// The presentation engine: the learner walks windows by their CHA lines, and LAS windows
// count the chapter as completed.
#include "engines/presentation.h"

#include <array>
#include <string>

#include "defs/lines.h"
#include "gfx/packed.h"
#include "gfx/pointer.h"
#include "input/activate.h"
#include "engines/show.h"
#include "core/runtime.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::engines {

namespace {

constexpr std::size_t kNameLength = 10;
constexpr std::size_t kCurrentLength = 50;

bool ValidWindow(const Runtime& rt, std::int16_t index) {
  return index >= 1 && index <= rt.defs.WindowCount && index <= defs::kMaxWindows;
}

std::string NameOf(const Runtime& rt, std::int16_t index) {
  if (!ValidWindow(rt, index)) return {};
  return rt.defs.windows[static_cast<std::size_t>(index)].Name;
}

// The notice of a held chapter: "FM" and the chapter's digit (code 48 + item).
std::string HeldNotice(std::uint8_t item) {
  return std::string("FM") + static_cast<char>(48 + item);
}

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

}  // namespace

bool HasLasLine(const Runtime& rt, std::int16_t window) {
  if (!ValidWindow(rt, window)) return false;
  const defs::WindowDef& w = rt.defs.windows[static_cast<std::size_t>(window)];
  defs::StoreCursor cursor = w.Lines;
  std::uint16_t counter = 0;
  while (counter < w.LineBytes) {
    const std::uint16_t before = counter;
    const std::string line = defs::ReadStoredLine(rt, cursor, counter);
    if (defs::ClassifyLine(line, true, '#').index == defs::kLAS) return true;
    if (counter == before) break;  // a store that cannot advance ends the scan
  }
  return false;
}

void RunPresentation(Runtime& rt, std::string_view entry_name, std::uint8_t& item) {
  const std::string first = defs::Cut(entry_name, kNameLength);
  gfx::MouseHide(rt);
  // A presentation of the lesson path owns the whole screen and needs no snapshot.
  const bool snapshot = rt.input.EngineCode != 10;
  if (snapshot) gfx::SaveScreen(rt);
  RunGuard guard(rt, snapshot);

  std::array<std::int16_t, defs::kSlotCount + 1> saved_slots{};
  for (int s = 1; s <= defs::kSlotCount; ++s) {
    saved_slots[static_cast<std::size_t>(s)] = rt.defs.slots[static_cast<std::size_t>(s)].ShownWindow;
    rt.defs.slots[static_cast<std::size_t>(s)].ShownWindow = 0;
  }
  rt.input.ReminderNames[2].clear();

  // The held chapter's hot spot in the menu is drawn with look 2 until the chapter is done.
  const std::int16_t menu = windows::LookupWindow(rt, first, 1);
  // No hot spot carries a number above 13, so a hold to such a chapter could never be
  // released by a pick and would keep the learner in the menu for good.
  if (item > defs::kMaxHotSpots) item = 0;
  defs::HotSpot* held_spot = nullptr;
  std::uint8_t saved_look = 0;
  std::uint8_t chapter = 0;
  if (item > 0) {
    chapter = item;
    if (ValidWindow(rt, menu)) {
      held_spot = &rt.defs.windows[static_cast<std::size_t>(menu)].Hot[item];
      saved_look = held_spot->Look;
      held_spot->Look = 2;
    }
  }

  // A run that ends early leaves the slots and the screen as they are, but the menu window
  // outlives it (it is usually shared), so the held look must not stay behind.
  auto end_hold = [&] {
    if (item > 0 && held_spot != nullptr) held_spot->Look = saved_look;
  };

  std::string current = first;
  bool done = false;
  while (!done) {
    // A CHA line that named another lesson ends the run; the next lesson redraws everything.
    if (!rt.shell.NextLessonName.empty()) return end_hold();
    const std::int16_t w = windows::LookupWindow(rt, current, 1);
    if (w == 0) return end_hold();
    rt.input.InPresentation = true;

    // Reaching the LAS window completes the chapter, even if the learner then leaves it.
    if (HasLasLine(rt, w)) {
      if (chapter < kChapterCounters) {
        auto& counter = rt.eng.CompletionCounters[chapter];
        counter = static_cast<std::uint8_t>(counter + 1);
      }
      if (item > 0) {
        if (held_spot != nullptr) held_spot->Look = saved_look;
        item = 0;
      }
    }

    std::uint8_t key = 0;
    std::uint8_t aux = 0;
    do {
      ShowAndPick(rt, current, key, aux, 0);
    } while (key == 0);
    // The wait prefers the lesson's windows, so it can miss a window found above; a window
    // it cannot show ends the run as a missing one does, or the walk would go round without
    // the learner.
    if (key == input::kMissingWindow) return end_hold();

    if (chapter == 0) chapter = rt.win.ChosenHotSpot;

    if (key == 'X') {
      if (item == 0) {
        done = true;
      } else {
        windows::RunNamedWindow(rt, HeldNotice(item));
      }
    } else if (key == 'M') {
      if (item == 0) {
        current = first;
      } else {
        windows::RunNamedWindow(rt, HeldNotice(item));
      }
    } else {
      if (item > 0 && current == first) {
        // While held, the menu lets only the held chapter's hot spot through.
        if (rt.win.ChosenHotSpot == item) {
          current = input::FindChaTarget(rt, w, key);
        } else {
          windows::RunNamedWindow(rt, HeldNotice(item));
        }
      } else if (key == input::kLeadsAway) {
        current = NameOf(rt, rt.input.CurrentWindow);
      } else {
        current = input::FindChaTarget(rt, w, key);
        if (current.empty()) {
          windows::RunNamedWindow(rt, "FM");
          current = input::FindChaTarget(rt, rt.input.PickedWindow, key);
        }
      }
      if (current.empty()) current = NameOf(rt, rt.input.PickedWindow);
      current = defs::Cut(current, kCurrentLength);
    }
  }

  item = 0;
  gfx::MouseHide(rt);
  if (snapshot) gfx::RestoreScreen(rt);
  for (int s = 1; s <= defs::kSlotCount; ++s) {
    std::int16_t owner = saved_slots[static_cast<std::size_t>(s)];
    rt.defs.slots[static_cast<std::size_t>(s)].ShownWindow = owner;
    // Overlays never own their slot, so they are drawn again over the restored screen.
    if (ValidWindow(rt, owner) && rt.defs.windows[static_cast<std::size_t>(owner)].Kind == 11) {
      windows::RunWindow(rt, owner);
    }
  }
}

}  // namespace slate::engines
