// How the engines talk to the learner: the main background, a window shown by name and waited
// on until a pick yields a key, the toolbar's three commands and the menu.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/runtime_fwd.h"
#include "record/hooks.h"

namespace slate::engines {

// Which picks a show-and-pick wait takes.
enum class PickMode : std::uint8_t {
  kOtherSlotsCount = 0,  // a pick in another slot's window activates that window's hot spot
  kOwnWindowOnly = 1,    // such a pick is ignored, and hot-spot marks are not drawn while waiting
};

// What a show-and-pick gave.
struct ShownPick {
  std::uint8_t key = 0;  // the key of the pick, "H" handed on at once, or 27 for a missing window
  // The picked hot spot's Marked value before the pick, when an activation reported it.
  std::optional<std::uint8_t> aux;
};

// Draws the main background picture; in authoring mode the lesson's file name is written on it.
void ShowMainScreen(Runtime& rt);
// Runs the named window ("XX" names from the first window, the others from the lesson's) and
// waits until a pick yields a key: a toolbar command, or an activated hot spot. After a modal
// window that ended on "H", every call hands "H" back at once until a window is next run; only
// a chain of such returns that could never end is cut, and its window run and waited on.
ShownPick ShowAndPick(Runtime& rt, std::string_view name, PickMode mode);
// Repeats ShowAndPick in kOwnWindowOnly mode until the key is one of `keys` or 27; returns that key.
std::uint8_t ShowUntilKey(Runtime& rt, std::string_view name, std::initializer_list<std::uint8_t> keys);
// Carries out toolbar button 1 (exit: "X"), 2 (the menu presentation) or 3 (check: "Z") with its
// pressed look; nothing for button 0, key 0 where the toolbar is inert.
std::optional<std::uint8_t> ToolbarCommand(Runtime& rt, std::uint8_t button);
// Runs the menu presentation "MUM1"; the button-2 reminder survives it only while the requested
// chapter is still to be completed.
void RunMenuPresentation(Runtime& rt);

// Steps the exercises share.

// An exercise window's name: the engine's prefix followed by a fixed suffix, as long as a window
// name is (a lookup compares no more), so that a long prefix cuts the suffix short.
std::string Compose(std::string_view prefix, std::string_view suffix);
// Runs the named window unless it counts as shown (or is missing); true when it ran, which ends
// the caller's step.
bool GiveOnce(Runtime& rt, std::string_view name);
// A check was made: it is counted, and the check button loses its mark and its reminder. The
// learner record keeps the check, with what it shows, for as long as the scope given back lives.
record::CheckScope CountCheck(Runtime& rt);
// Whether the chapter of the learner's level has been completed at least once.
bool LevelChapterDone(const Runtime& rt);
// Asks for the chapter of the learner's level to be reviewed: the menu button reminds of
// `reminder` until the menu presentation completes that chapter.
void RequestReview(Runtime& rt, std::string reminder);

}  // namespace slate::engines
