// Loading a definitions file into the window table, and the line stores it fills.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/defs_state.h"
#include "core/runtime_fwd.h"

namespace slate::defs {

// Loads the file's bytes; windows take the indices start + 1, start + 2 ... and each records
// where it came from (WindowSource). A file that exceeds a fixed capacity ends the program
// (status 5) with a message naming `file_name`, the line and the limit.
void LoadDefinitions(Runtime& rt, std::span<const std::uint8_t> bytes, std::int16_t start,
                     char marker, std::string_view file_name);
// How much of a PAT line, from just after its first "=", the lesson path keeps.
inline constexpr std::size_t kPathLength = 80;

// What a file that exceeds a fixed capacity is told, without the file and the line: "too many
// windows (limit 245)", in the run's language; the checker words its own findings alike.
std::string CapacityWords(std::string_view what, std::size_t limit);
// The message a file that exceeds a fixed capacity ends the program with: the file, the line,
// then the capacity's words.
std::string CapacityMessage(std::string_view file, int line, std::string_view words);

// Appends the line at the store cursor and counts it to the window being loaded; a line that
// does not fit ends the program (status 5).
void StoreLine(Runtime& rt, std::string_view line);

// How many of a lesson file's first lines are searched for its include line, and what marks it.
inline constexpr int kIncludeSearchLines = 5;
inline constexpr std::string_view kIncludeMark = "#INC";
// The "#INC=name" line among the first five lines of a lesson file.
struct IncludeLine {
  std::string name;  // the include file it names, at most 30 characters; empty for none
  int line = 0;      // its line number, 0 when there is no such line
};
// The include file that the first of the first five lines holding "#INC" names.
IncludeLine ReadIncludeName(std::span<const std::uint8_t> bytes);

// Reserves a fresh block (capacity bytes) and points the store cursor at its start.
void ReserveStore(Runtime& rt, Block block, std::size_t capacity);
// Gives a block's memory back; its windows' lines then read as empty.
void ReleaseStore(Runtime& rt, Block block);

}  // namespace slate::defs
