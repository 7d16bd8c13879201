// Loading a definitions file into the window table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/defs_state.h"

namespace slate {
struct Runtime;
}

namespace slate::defs {

// Loads the file's bytes; windows take the indices start + 1, start + 2 ... A file that
// exceeds a fixed capacity ends the program (status 5) with a message naming `file_name`,
// the line and the limit.
void LoadDefinitions(Runtime& rt, std::span<const std::uint8_t> bytes, std::int16_t start,
                     char marker, std::string_view file_name);
// Appends the line at the store cursor and counts it to the window being loaded; a line that
// does not fit ends the program (status 5).
void StoreLine(Runtime& rt, std::string_view line);

struct IncludeLookup {
  std::string include_name;  // at most 30 characters, may be empty
  bool opened = false;
};
// The include file that one of the first five lines ("#INC=name") of the file names.
IncludeLookup FindIncludeName(const Runtime& rt, std::string_view file_name);

}  // namespace slate::defs

namespace slate::defs {

// Reserves a fresh block (capacity bytes) and points the store cursor at its start.
void ReserveStore(Runtime& rt, Block block, std::size_t capacity);
void ReleaseStore(Runtime& rt, Block block);

}  // namespace slate::defs
