// The presentation engine: a walk through windows linked by CHA lines, counted by chapter.
#pragma once

#include <cstdint>
#include <string_view>

namespace slate {
struct Runtime;
}

namespace slate::engines {

// item 0: a free presentation; item n: held to chapter n until it is completed.
void RunPresentation(Runtime& rt, std::string_view entry_name, std::uint8_t& item);
bool HasLasLine(const Runtime& rt, std::int16_t window);

}  // namespace slate::engines
