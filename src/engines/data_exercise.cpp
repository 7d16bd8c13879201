// The data exercise: a selection window of up to nine items, graded checks walked through the
// windows' Shown flags, and a finish step.
#include "engines/data_exercise.h"

#include <array>
#include <string>

#include "core/engines_state.h"
#include "core/runtime.h"
#include "defs/lines.h"
#include "defs/lookup.h"
#include "defs/window_table.h"
#include "engines/show.h"
#include "vars/conditions.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::engines {

namespace {

constexpr char kNoItem = ' ';  // no item opened and no clear made yet

// What one run of the exercise keeps.
struct DataRun {
  std::string prefix;
  std::int16_t selection = 0;  // prefix + "MAINDATA"
  std::int16_t companion = 0;  // prefix + "DATA"
  char item = kNoItem;
  std::string data_window;  // "FDAT" and the item digit, without the prefix
  std::array<std::int16_t, defs::kSlotCount + 1> SavedSlotOwners{};
  bool finish = false;

  // The prefix and a suffix, as every exercise composes its names.
  std::string Name(std::string_view suffix) const { return Compose(prefix, suffix); }
};

bool IsItemDigit(std::uint8_t key) { return key >= '1' && key <= '9'; }

std::uint8_t WaitForKey(Runtime& rt, const std::string& name) {
  std::uint8_t key = 0;
  do {
    key = ShowAndPick(rt, name, PickMode::kOtherSlotsCount).key;
  } while (key == 0);
  return key;
}

// A check made from the selection window gives the first feedback window not yet shown.
void SelectionCheck(Runtime& rt, const DataRun& run) {
  const record::CheckScope check = CountCheck(rt);
  if (GiveOnce(rt, run.Name("YG1")) || GiveOnce(rt, run.Name("YG2")) || GiveOnce(rt, run.Name("YG3"))) return;

  for (char k = '1'; k <= '9'; ++k) {
    const std::string digit(1, k);
    const bool seen = vars::ShownOrMissing(rt, run.Name("FDAT" + digit));
    if (GiveOnce(rt, run.Name("YRS" + digit + (seen ? digit : std::string())))) return;
  }

  const bool review = !LevelChapterDone(rt);
  if (review && GiveOnce(rt, run.Name("YM"))) return;
  if (review && GiveOnce(rt, run.Name("YM1"))) {
    // Until the menu presentation has completed the learner's level, every click but one on
    // toolbar button 2 shows the prompt again.
    RequestReview(rt, run.Name("YM1"));
    return;
  }

  if (vars::ShownOrMissing(rt, run.Name("NES1"))) {
    // The next check walks the graded feedback again from its first window.
    for (const char* suffix : {"YG1", "YG2", "YG3"}) vars::ForgetShown(rt, run.Name(suffix));
    for (char k = '1'; k <= '9'; ++k) {
      const std::string digit(1, k);
      vars::ForgetShown(rt, run.Name("YRS" + digit));
      vars::ForgetShown(rt, run.Name("YRS" + digit + digit));
    }
    return;
  }
  windows::RunNamedWindow(rt, run.Name(vars::ShownOrMissing(rt, run.Name("YD")) ? "YD1" : "YD"));
}

// A check made while an item is open cycles through its three feedback windows.
void ItemCheck(Runtime& rt, const DataRun& run) {
  // The feedback may be drawn over slot 4; its owner stays recorded as before the check.
  defs::FrameSlot& feedback = *defs::SlotAt(rt, defs::kFeedbackSlot);
  const std::int16_t kept = feedback.ShownWindow;
  const record::CheckScope check = CountCheck(rt);
  const std::string base = "YDAT" + std::string(1, run.item);
  if (!GiveOnce(rt, run.Name(base + "1")) && !GiveOnce(rt, run.Name(base + "2"))) {
    windows::RunNamedWindow(rt, run.Name(base + "3"));
    for (const char* n : {"1", "2", "3"}) vars::ForgetShown(rt, run.Name(base + n));
  }
  feedback.ShownWindow = kept;
}

enum class ItemEnd : std::uint8_t { kClosed, kExerciseEnded };

// Waits on the open item's data window until the item is closed or the exercise is ended.
ItemEnd ItemView(Runtime& rt, DataRun& run, char item) {
  // Every window asked for while the item is open is drawn anew.
  for (int s = 1; s <= defs::kSlotCount; ++s) {
    defs::FrameSlot& slot = *defs::SlotAt(rt, s);
    run.SavedSlotOwners[static_cast<std::size_t>(s)] = slot.ShownWindow;
    slot.ShownWindow = 0;
  }
  run.item = item;
  run.data_window = "FDAT" + std::string(1, item);

  for (;;) {
    const std::uint8_t key = WaitForKey(rt, run.Name(run.data_window));
    // A missing data window yields Esc on every wait; closing the item is the only way on.
    if (key == 'X' || key == input::kMissingWindow) break;
    if (key == 'x') return ItemEnd::kExerciseEnded;
    if (IsItemDigit(key)) {
      run.item = static_cast<char>(key);
      run.data_window = "FDAT" + std::string(1, run.item);
    } else if (key == 'Z') {
      ItemCheck(rt, run);
    }
  }

  for (int s = 1; s <= defs::kSlotCount; ++s) {
    rt.gfx.SoundMuted = true;
    std::int16_t owner = run.SavedSlotOwners[static_cast<std::size_t>(s)];
    // An IFI line of the window may run another in its place: the slot records that one, so
    // that the window is drawn, and its IFI line read, again on the next turn.
    if (owner != 0) owner = windows::RunWindow(rt, owner);
    defs::SlotAt(rt, s)->ShownWindow = owner;
  }
  return ItemEnd::kClosed;
}

void FinishRequest(Runtime& rt, DataRun& run) {
  std::string pending;
  for (char d = '1'; d <= '3'; ++d) {
    if (!vars::ShownOrMissing(rt, "NES" + std::string(1, d))) pending += d;
  }

  if (run.item != kNoItem && pending.empty()) {
    const std::uint8_t key = ShowAndPick(rt, run.Name("FY"), PickMode::kOwnWindowOnly).key;
    if (key != 'H') ShowUntilKey(rt, run.Name("FY"), {'H'});
    run.finish = true;
  } else if (run.item == kNoItem) {
    windows::RunNamedWindow(rt, "FRS");
  } else if (!vars::ShownOrMissing(rt, run.Name("FDAT2"))) {
    windows::RunNamedWindow(rt, run.Name("FRS2"));
  } else if (!vars::ShownOrMissing(rt, run.Name("FDAT3"))) {
    windows::RunNamedWindow(rt, run.Name("FRS3"));
  } else if (!GiveOnce(rt, run.Name("FRS23"))) {
    windows::RunNamedWindow(rt, run.Name(rt.eng.CheckCount == 0 ? "FYY" : "FNES1"));
  }
}

}  // namespace

void RunDataExercise(Runtime& rt, std::string_view prefix) {
  DataRun run;
  run.prefix = defs::Cut(prefix, defs::kNameLength);
  run.selection = defs::LookupWindow(rt, run.Name("MAINDATA"), 1);
  run.companion = defs::LookupWindow(rt, run.Name("DATA"), 1);

  ShowMainScreen(rt);
  rt.eng.CheckCount = 0;
  rt.input.EngineCode = input::kDataEngine;
  for (std::string& reminder : rt.input.ReminderNames) reminder.clear();
  run.item = kNoItem;

  windows::ClearSlotOwners(rt);
  windows::RunWindow(rt, run.selection);

  do {
    run.finish = false;
    windows::RunWindow(rt, run.companion);

    const std::uint8_t key = WaitForKey(rt, run.Name("MAINDATA"));
    // Without a selection window every wait yields Esc at once: nothing could ever end it.
    // The wait looks the name up preferring the lesson's windows, so it can miss a window
    // that the start found; its Esc is what counts.
    if (key == input::kMissingWindow) return;

    if (key == 'X') {
      run.item = '0';
      windows::RunNamedWindow(rt, "CLAER");
      if (const defs::WindowDef* selection = defs::WindowAt(rt, run.selection)) {
        windows::ClearSlot(rt, selection->SlotNo);
      }
    } else if (key == 'Z') {
      SelectionCheck(rt, run);
    } else if (IsItemDigit(key)) {
      if (ItemView(rt, run, static_cast<char>(key)) == ItemEnd::kExerciseEnded) return;
    } else if (key == 'H') {
      FinishRequest(rt, run);
    }
  } while (!run.finish);

  windows::RunNamedWindow(rt, run.Name("EXIT"));
}

}  // namespace slate::engines
