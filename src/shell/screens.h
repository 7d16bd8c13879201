// The fixed pictures around the lessons and the closing window.
#pragma once

#include "core/runtime_fwd.h"

namespace slate::shell {

// Shows the opening picture and waits for a button or a key.
void ShowOpeningScreen(Runtime& rt);
// Shows the credit picture and waits, polling every 200 ms, for a button or a key.
void ShowCreditScreen(Runtime& rt);
// Runs the shared window "CLOSE", the last thing a run shows.
void RunClosingWindow(Runtime& rt);

}  // namespace slate::shell
