// Show a window by name and wait for a key; the toolbar's three commands and the menu.
#include "engines/show.h"

#include <algorithm>
#include <string>

#include "core/runtime.h"
#include "defs/lines.h"
#include "defs/lookup.h"
#include "defs/window_table.h"
#include "engines/presentation.h"
#include "gfx/font.h"
#include "gfx/packed.h"
#include "gfx/pointer.h"
#include "gfx/sound.h"
#include "gfx/surface.h"
#include "input/activate.h"
#include "input/pick.h"
#include "record/hooks.h"
#include "vars/conditions.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::engines {

namespace {

constexpr std::string_view kMenuWindow = "MUM1";

// Immediate "H" returns in a row beyond which the chain can never end. In a presentation each
// return's next step depends only on the page and on whether the hold is still on, so a chain
// of more returns than twice the windows of the table has repeated a step and goes round for
// ever (each presentation starts the count afresh). The other engines end their step on the
// first or second "H", unless they ignore it and ask again, as a data window does; the two
// returns more are those around a presentation.
int ImmediateHBound(const Runtime& rt) { return 2 * rt.defs.WindowCount + 2; }

// The "H" that ended a modal window, handed back without running the window; a chain that has
// reached the bound runs the window and waits on it, so that the learner is asked.
std::optional<ShownPick> ImmediateH(Runtime& rt, std::int16_t idx) {
  input::InputState& in = rt.input;
  if (rt.win.ChosenKey != 'H') return std::nullopt;
  if (in.immediate_h_returns >= ImmediateHBound(rt)) {
    rt.win.ChosenKey = 0;
    in.immediate_h_returns = 0;
    return std::nullopt;
  }
  ++in.immediate_h_returns;
  in.CurrentWindow = idx;
  in.PickedElsewhere = true;
  return ShownPick{'H', 0};
}

// What a pick wait leaves for the engine to read, besides its key.
struct PickResults {
  std::uint8_t chosen_hot_spot = 0;
  bool toolbar_picked = false;
  bool picked_elsewhere = false;
  std::int16_t picked_window = 0;
};

PickResults KeepPickResults(const Runtime& rt) {
  const input::InputState& in = rt.input;
  return PickResults{rt.win.ChosenHotSpot, in.ToolbarPicked, in.PickedElsewhere, in.PickedWindow};
}

void RestorePickResults(Runtime& rt, const PickResults& results) {
  input::InputState& in = rt.input;
  rt.win.ChosenHotSpot = results.chosen_hot_spot;
  in.ToolbarPicked = results.toolbar_picked;
  in.PickedElsewhere = results.picked_elsewhere;
  in.PickedWindow = results.picked_window;
}

// Waits on window `idx` until a pick yields a key; `idx` follows a pick that led elsewhere.
ShownPick WaitForKey(Runtime& rt, std::int16_t idx, PickMode mode) {
  input::InputState& in = rt.input;
  ShownPick shown;
  for (;;) {
    in.CurrentWindow = idx;
    rt.win.ChosenHotSpot = 0;
    in.ToolbarPicked = false;
    shown.key = 0;
    const input::PickResult pick = input::WaitForPick(rt, idx, input::ButtonSet{});
    rt.win.ChosenHotSpot = pick.hot_spot;
    in.ToolbarPicked = pick.toolbar_picked;
    const bool toolbar = pick.toolbar_picked;
    if (toolbar) {
      const PickResults results = KeepPickResults(rt);
      shown.key = ToolbarCommand(rt, pick.hot_spot).value_or(shown.key);
      // The menu presentation waits for picks of its own; what the caller reads is this wait's.
      RestorePickResults(rt, results);
    } else if (pick.button == 1 || pick.button == 2) {
      std::optional<input::Activation> a;
      if (!in.PickedElsewhere) {
        a = input::ActivateHotSpot(rt, idx, pick.hot_spot);
        idx = a->window;
      } else if (mode == PickMode::kOtherSlotsCount) {
        a = input::ActivateHotSpot(rt, in.PickedWindow, pick.hot_spot);
      } else {
        in.CurrentWindow = 0;
      }
      if (a) {
        shown.key = a->key;
        if (a->prev_marked) shown.aux = a->prev_marked;
      }
    }
    // During a presentation every pick ends the wait, even one that yields nothing.
    if (shown.key != 0 || toolbar || in.InPresentation) return shown;
  }
}

}  // namespace

void ShowMainScreen(Runtime& rt) {
  gfx::MouseHide(rt);
  const std::string name = gfx::ScreenFile(gfx::FixedScreen::kMain);
  gfx::ShowScreenImage(rt, name);
  gfx::MouseShow(rt);
  rt.win.ScreenImageName = name;
  if (rt.shell.AuthoringMode) gfx::DrawSmallText(rt, 20, 25, rt.shell.current_lesson, 0);
}

ShownPick ShowAndPick(Runtime& rt, std::string_view name, PickMode mode) {
  const std::int16_t idx = defs::LookupWindow(rt, name, defs::SearchStart(rt, name));
  if (idx == 0) return ShownPick{input::kMissingWindow, std::nullopt};
  rt.win.HotSpotsSilent = 0;
  rt.gfx.SoundMuted = true;
  if (auto h = ImmediateH(rt, idx)) return *h;

  const std::int16_t shown = windows::RunWindow(rt, idx);
  rt.gfx.SoundMuted = false;
  rt.win.HotSpotsSilent = mode == PickMode::kOwnWindowOnly ? 1 : 0;
  const ShownPick pick = WaitForKey(rt, shown, mode);
  rt.win.HotSpotsSilent = 0;
  return pick;
}

std::uint8_t ShowUntilKey(Runtime& rt, std::string_view name, std::initializer_list<std::uint8_t> keys) {
  std::uint8_t key = 0;
  do {
    key = ShowAndPick(rt, name, PickMode::kOwnWindowOnly).key;
  } while (key != input::kMissingWindow && std::find(keys.begin(), keys.end(), key) == keys.end());
  return key;
}

std::optional<std::uint8_t> ToolbarCommand(Runtime& rt, std::uint8_t button) {
  if (button == 0) return std::nullopt;
  input::InputState& in = rt.input;
  // In a presentation of the lesson path the toolbar is inert.
  if (!input::ToolbarAnswers(in.EngineCode) || button > input::kToolbarButtons) return 0;
  gfx::ToneBeep(rt);
  defs::HotSpot& b = in.Toolbar[button];
  b.Marked = 1;
  gfx::MouseHide(rt);
  if (in.MenuRunning && button != input::kExitButton) return 0;

  const gfx::Image pressed = gfx::GetImage(rt, b.X1, b.Y1, b.X2, b.Y2);
  gfx::PutImage(rt, b.X1, b.Y1, pressed, gfx::PutMode::kInverse);
  std::uint8_t key = 0;
  switch (button) {
    case input::kCheckButton:
      key = 'Z';
      break;
    case input::kExitButton:
      key = 'X';
      in.ReminderNames[input::kExitButton].clear();
      break;
    default:
      RunMenuPresentation(rt);
      break;
  }
  gfx::PutImage(rt, b.X1, b.Y1, pressed, gfx::PutMode::kCopy);
  return key;
}

void RunMenuPresentation(Runtime& rt) {
  input::InputState& in = rt.input;
  in.MenuRunning = true;
  const std::string remembered = in.ReminderNames[input::kMenuButton];
  in.PickedWindow = 0;
  in.InPresentation = true;
  gfx::MouseHide(rt);
  for (std::uint8_t slot : defs::kFeedbackSlots) windows::ClearSlot(rt, slot);
  RunPresentation(rt, kMenuWindow, in.ReviewRequest);
  in.MenuRunning = false;
  in.ReminderNames[input::kMenuButton] = in.ReviewRequest == 0 ? std::string() : remembered;
  in.InPresentation = false;
}

std::string Compose(std::string_view prefix, std::string_view suffix) {
  std::string name(prefix);
  name += suffix;
  return defs::Cut(name, defs::kNameLength);
}

bool GiveOnce(Runtime& rt, std::string_view name) {
  if (vars::ShownOrMissing(rt, name)) return false;
  windows::RunNamedWindow(rt, name);
  return true;
}

record::CheckScope CountCheck(Runtime& rt) {
  rt.eng.CheckCount = static_cast<std::uint8_t>(rt.eng.CheckCount + 1);
  rt.input.Toolbar[input::kCheckButton].Marked = 0;
  rt.input.ReminderNames[input::kCheckButton].clear();
  return record::CheckScope(rt);
}

bool LevelChapterDone(const Runtime& rt) { return CounterOfLevel(rt.eng, vars::Level(rt.vars)) != 0; }

void RequestReview(Runtime& rt, std::string reminder) {
  rt.input.ReminderNames[input::kMenuButton] = std::move(reminder);
  rt.input.ReviewRequest = defs::Low8(vars::Level(rt.vars));
}

}  // namespace slate::engines
