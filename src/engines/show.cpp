// Show a window by name and wait for a key; the toolbar's three commands and the menu.
#include "engines/show.h"

#include <algorithm>

#include "engines/presentation.h"
#include "core/runtime.h"
#include "gfx/font.h"
#include "gfx/packed.h"
#include "gfx/pointer.h"
#include "gfx/sound.h"
#include "gfx/surface.h"
#include "input/activate.h"
#include "input/pick.h"
#include "windows/interpreter.h"
#include "windows/slots.h"

namespace slate::engines {

namespace {

// A modal "H" is handed on at once this many times in a row; after that the window is run
// and waited on, so that a caller which ignores "H" and asks again still reaches the learner.
constexpr int kImmediateHLimit = 2;

constexpr std::uint8_t kMenuSlots[] = {4, 8};

}  // namespace

void ShowMainScreen(Runtime& rt) {
  gfx::MouseHide(rt);
  const std::string name = gfx::ScreenFile(gfx::FixedScreen::kMain);
  gfx::ShowScreenImage(rt, name);
  gfx::MouseShow(rt);
  rt.win.ScreenImageName = name;
  if (rt.shell.AuthoringMode) gfx::DrawSmallText(rt, 20, 25, rt.shell.current_lesson, 0);
}

// Runs the named window and waits until a pick yields a key (27 when there is no such window).
void ShowAndPick(Runtime& rt, std::string_view name, std::uint8_t& key, std::uint8_t& aux,
                 std::uint8_t mode) {
  input::InputState& in = rt.input;
  // "XX" names are shared windows; the others prefer the current lesson's own.
  const bool shared = name.size() >= 2 && name[0] == 'X' && name[1] == 'X';
  std::int16_t idx = windows::LookupWindow(
      rt, name, shared ? 1 : static_cast<std::uint8_t>(rt.defs.FirstLessonWindow));
  if (idx == 0) {
    key = input::kMissingWindow;
    return;
  }
  rt.win.HotSpotsSilent = 0;
  rt.gfx.SoundMuted = true;
  key = 0;

  if (rt.win.ChosenKey == 'H') {
    if (in.immediate_h_returns < kImmediateHLimit) {
      ++in.immediate_h_returns;
      in.CurrentWindow = idx;
      aux = 0;
      key = 'H';
      in.PickedElsewhere = true;
      return;
    }
    rt.win.ChosenKey = 0;
    in.immediate_h_returns = 0;
  }

  windows::RunWindow(rt, idx);
  rt.gfx.SoundMuted = false;
  rt.win.HotSpotsSilent = mode;

  for (;;) {
    in.CurrentWindow = idx;
    rt.win.ChosenHotSpot = 0;
    key = 0;
    std::uint8_t button = 0;
    input::WaitForPick(rt, idx, in.ToolbarPicked, rt.win.ChosenHotSpot, button, input::ButtonSet{});
    // The menu's own waits overwrite ToolbarPicked, so this pass keeps its answer.
    const bool toolbar = in.ToolbarPicked;
    if (toolbar) {
      ToolbarCommand(rt, rt.win.ChosenHotSpot, key);
    } else if (button == 1 || button == 2) {
      if (!in.PickedElsewhere) {
        input::ActivateHotSpot(rt, idx, rt.win.ChosenHotSpot, key, aux);
      } else if (mode == 0) {
        std::int16_t picked = in.PickedWindow;
        input::ActivateHotSpot(rt, picked, rt.win.ChosenHotSpot, key, aux);
      } else {
        in.CurrentWindow = 0;
      }
    }
    // During a presentation every pick ends the wait, even one that yields nothing.
    if (key != 0 || toolbar || in.InPresentation) break;
  }
  rt.win.HotSpotsSilent = 0;
}

std::uint8_t ShowUntilKey(Runtime& rt, std::string_view name, std::initializer_list<std::uint8_t> keys) {
  std::uint8_t key = 0;
  std::uint8_t aux = 0;
  do {
    ShowAndPick(rt, name, key, aux, 1);
  } while (key != input::kMissingWindow && std::find(keys.begin(), keys.end(), key) == keys.end());
  return key;
}

// Carries out toolbar button 1 (exit: "X"), 2 (the menu) or 3 (check: "Z") with its pressed look.
void ToolbarCommand(Runtime& rt, std::uint8_t button, std::uint8_t& key) {
  if (button == 0) return;
  key = 0;
  input::InputState& in = rt.input;
  // In a presentation of the lesson path the toolbar is inert.
  if (in.EngineCode >= 10 || button > 3) return;
  gfx::ToneBeep(rt);
  defs::HotSpot& b = in.Toolbar[button];
  b.Marked = 1;
  gfx::MouseHide(rt);
  if (in.MenuRunning && button != 1) return;

  const gfx::Image pressed = gfx::GetImage(rt, b.X1, b.Y1, b.X2, b.Y2);
  gfx::PutImage(rt, b.X1, b.Y1, pressed, 4);
  switch (button) {
    case 3:
      key = 'Z';
      break;
    case 1:
      key = 'X';
      in.ReminderNames[1].clear();
      break;
    default:
      RunMenuPresentation(rt);
      break;
  }
  gfx::PutImage(rt, b.X1, b.Y1, pressed, 0);
}

// Runs the menu presentation "MUM1"; the button-2 reminder survives it only while the
// requested chapter is still to be completed.
void RunMenuPresentation(Runtime& rt) {
  input::InputState& in = rt.input;
  in.MenuRunning = true;
  const std::string remembered = in.ReminderNames[2];
  in.PickedWindow = 0;
  in.InPresentation = true;
  gfx::MouseHide(rt);
  for (std::uint8_t slot : kMenuSlots) windows::ClearSlot(rt, slot);
  RunPresentation(rt, "MUM1", in.ReviewRequest);
  in.MenuRunning = false;
  in.ReminderNames[2] = in.ReviewRequest == 0 ? std::string() : remembered;
  in.InPresentation = false;
}

}  // namespace slate::engines
