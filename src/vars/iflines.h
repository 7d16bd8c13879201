// IFI lines (condition jumps) and CON lines (hot-spot gates).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace slate {
struct Runtime;
}

namespace slate::vars {

bool EvalIfLine(Runtime& rt, std::int16_t window, std::uint8_t hot_spot, std::string_view line,
                std::uint8_t& key, std::string& target);
// kind is defs::kIFI or defs::kCON; letter 0 means the hot spot's MarkLetter.
std::string FindHotSpotLine(const Runtime& rt, int kind, std::int16_t window,
                            std::uint8_t hot_spot, std::uint8_t letter, std::uint8_t& key,
                            std::string& target);
void MarkLineUsed(Runtime& rt, std::int16_t window, std::uint8_t hot_spot);
bool EvalConChain(Runtime& rt, std::int16_t window, std::uint8_t hot_spot, std::string& condition,
                  std::string& target);
std::uint8_t ResolvedMark(const Runtime& rt, std::int16_t window, std::uint8_t hot_spot);
std::uint8_t CountMarked(const Runtime& rt, std::uint8_t letter, std::uint8_t marked_value,
                         std::uint8_t needed);

}  // namespace slate::vars
