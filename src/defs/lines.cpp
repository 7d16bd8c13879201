// Placeholder bodies until this file is written.
#include "defs/lines.h"

#include "shell/runtime.h"

namespace slate::defs {
const std::array<std::string_view, 28> CommandTable{};
std::string Cut([[maybe_unused]] std::string_view s, [[maybe_unused]] std::size_t n) { return {}; }
Classified ClassifyLine([[maybe_unused]] std::string_view line, [[maybe_unused]] bool in_window, [[maybe_unused]] char marker) { return {}; }
std::string NextField([[maybe_unused]] std::string_view line, [[maybe_unused]] int& position) { return {}; }
std::int16_t NextNumber([[maybe_unused]] std::string_view line, [[maybe_unused]] int& position, [[maybe_unused]] std::int16_t fallback) { return {}; }
bool ParseNumber([[maybe_unused]] std::string_view field, [[maybe_unused]] std::int32_t& value) { return {}; }
std::string RemoveBlanks([[maybe_unused]] std::string_view text) { return {}; }
std::string RepeatChar([[maybe_unused]] char c, [[maybe_unused]] int n) { return {}; }
std::string ExpandLead([[maybe_unused]] std::string_view line) { return {}; }
std::span<const std::uint8_t> WindowLineBytes([[maybe_unused]] const Runtime& rt, [[maybe_unused]] const WindowDef& w) { return {}; }
std::string ReadStoredLine([[maybe_unused]] const Runtime& rt, [[maybe_unused]] StoreCursor& cursor, [[maybe_unused]] std::uint16_t& counter) { return {}; }
std::string ReadRawStoredLine([[maybe_unused]] const Runtime& rt, [[maybe_unused]] StoreCursor& cursor, [[maybe_unused]] std::uint16_t& counter, [[maybe_unused]] std::uint32_t* offset) { return {}; }

}  // namespace slate::defs

namespace slate::defs {
bool LineReader::AtEnd() const { return true; }
std::string LineReader::ReadLine() { return {}; }
std::string LineReader::ReadJoinedLine() { return {}; }
}  // namespace slate::defs
