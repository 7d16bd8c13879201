// Placeholder bodies until this file is written.
#include "windows/commands.h"

#include "shell/runtime.h"

namespace slate::windows {
void PlainTextLine([[maybe_unused]] Runtime& rt, [[maybe_unused]] WindowRun& run, [[maybe_unused]] std::string_view line) { }
void CommandBAR([[maybe_unused]] Runtime& rt, [[maybe_unused]] WindowRun& run, [[maybe_unused]] int position, [[maybe_unused]] std::string_view line) { }
void CommandTEX([[maybe_unused]] Runtime& rt, [[maybe_unused]] WindowRun& run, [[maybe_unused]] int position, [[maybe_unused]] std::string_view line) { }
void CommandPIC([[maybe_unused]] Runtime& rt, [[maybe_unused]] WindowRun& run, [[maybe_unused]] int position, [[maybe_unused]] std::string_view line) { }
void CommandSPR([[maybe_unused]] Runtime& rt, [[maybe_unused]] WindowRun& run, [[maybe_unused]] int position, [[maybe_unused]] std::string_view line) { }
void CommandPAL([[maybe_unused]] Runtime& rt, [[maybe_unused]] WindowRun& run, [[maybe_unused]] int position, [[maybe_unused]] std::string_view line) { }
void CommandPAI([[maybe_unused]] Runtime& rt, [[maybe_unused]] WindowRun& run, [[maybe_unused]] int position, [[maybe_unused]] std::string_view line) { }
void CommandCLE([[maybe_unused]] Runtime& rt, [[maybe_unused]] WindowRun& run, [[maybe_unused]] int position, [[maybe_unused]] std::string_view line) { }
void CommandSHO([[maybe_unused]] Runtime& rt, [[maybe_unused]] WindowRun& run, [[maybe_unused]] int position, [[maybe_unused]] std::string_view line) { }
void CommandCHA([[maybe_unused]] Runtime& rt, [[maybe_unused]] WindowRun& run, [[maybe_unused]] int position, [[maybe_unused]] std::string_view line) { }
void DrawHotSpot([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::int16_t window, [[maybe_unused]] std::uint8_t k) { }
std::uint8_t HotSpotAt([[maybe_unused]] const Runtime& rt, [[maybe_unused]] const defs::WindowDef& w, [[maybe_unused]] std::int16_t x, [[maybe_unused]] std::int16_t y) { return {}; }

}  // namespace slate::windows
