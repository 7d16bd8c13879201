// The learner's own input as the record keeps it: every event the input queue took, each after
// the milliseconds since the one before, in a compact text that replays as an input script.
//
//   1200c33,18 40k13 m100,50 2500r5,5 k0,72
//
// One token an event, parted by one blank: the milliseconds since the event before (none for 0),
// then c (click), r (right click), m (move) with the screen pixel "X,Y", or k (key) with its one
// or two codes. The player acts on the order of its input only (every wait it makes ends on input
// alone), so a replay that keeps the order and never runs ahead of the times is the same run.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/script.h"

namespace slate::record {

// One event taken, after `after_ms` milliseconds.
struct TakenInput {
  platform::ScriptEvent event;
  std::uint64_t after_ms = 0;
};

// Appends the token of `input` to `out` (a blank first when `out` holds tokens already). Events
// that are no input (waits, shots) add nothing.
void AppendInput(std::string& out, const TakenInput& input);
// The input text of `events`, their tokens one after another.
std::string EncodeInput(std::span<const TakenInput> events);

// What reading an input text gave: its events, or the reason it is no input text.
struct InputRead {
  std::vector<TakenInput> events;
  std::string error;  // "token N: problem" when the text is bad; events then holds those before it
};
// Reads the tokens of an input text.
InputRead DecodeInput(std::string_view text);

// The input script that replays `events`: each event after a wait of its milliseconds.
platform::Script ReplayScript(std::span<const TakenInput> events);

}  // namespace slate::record
