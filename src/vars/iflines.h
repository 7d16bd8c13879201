// IFI lines (condition jumps) and CON lines (hot-spot gates).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/runtime_fwd.h"

namespace slate::vars {

// hot_spot 0: whether the window-level IFI `line` holds (field 1 must be "0"); hot_spot > 0:
// whether the hot spot's first unused IFI line holds, using it up when it does. key and target
// come from the line.
bool EvalIfLine(Runtime& rt, std::int16_t window, std::uint8_t hot_spot, std::string_view line,
                std::uint8_t& key, std::string& target);
// The condition (at most 50 characters) of the window's first IFI line for the hot spot or CON
// line for the letter; key and target from that line, 0 and empty when there is none.
// kind is defs::kIFI or defs::kCON; letter 0 means the hot spot's MarkLetter.
std::string FindHotSpotLine(const Runtime& rt, int kind, std::int16_t window,
                            std::uint8_t hot_spot, std::uint8_t letter, std::uint8_t& key,
                            std::string& target);
// Makes the window's first IFI line for the hot spot unmatchable by writing "~" into its stored copy.
void MarkLineUsed(Runtime& rt, std::int16_t window, std::uint8_t hot_spot);
// True when the hot spot is available, following its CON chain (at most nine steps) and
// writing each new letter; false with the refusing line's target (empty for a missing line or
// a chain that goes round).
bool EvalConChain(Runtime& rt, std::int16_t window, std::uint8_t hot_spot, std::string& condition,
                  std::string& target);
// The letter at the end of the hot spot's CON chain, conditions not evaluated, nothing changed;
// a chain that goes round gives the digit reached after nine steps.
std::uint8_t ResolvedMark(const Runtime& rt, std::int16_t window, std::uint8_t hot_spot);
// The Key of the hot spot of CurrentWindow at which `needed` hot spots with the resolved letter
// (N also counting S) and the Marked byte `marked_value` are counted; 0 when fewer.
std::uint8_t CountMarked(const Runtime& rt, std::uint8_t letter, std::uint8_t marked_value,
                         std::uint8_t needed);

}  // namespace slate::vars
