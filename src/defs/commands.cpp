// Looking a keyword up in the command table.
#include "defs/commands.h"

#include <cstdint>

namespace slate::defs {

namespace {

// Three characters as one number, so that a whole keyword compares at once.
constexpr std::uint32_t Packed(std::string_view three) {
  return static_cast<std::uint8_t>(three[0]) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(three[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(three[2])) << 16;
}

// The table's keywords packed, by command number.
constexpr std::array<std::uint32_t, kCommandCount> kPackedKeywords = [] {
  std::array<std::uint32_t, kCommandCount> packed{};
  for (std::size_t k = 0; k < CommandTable.size(); ++k) packed[k] = Packed(CommandTable[k].keyword);
  return packed;
}();

}  // namespace

// A keyword of three characters, the usual case, is contained in another only when it is that
// one, so it is found by comparing whole keywords.
Command FindKeyword(std::string_view keyword) {
  if (keyword.size() == 3) {
    const std::uint32_t wanted = Packed(keyword);
    for (int k = 1; k < kCommandCount; ++k) {
      if (kPackedKeywords[static_cast<std::size_t>(k)] == wanted) return static_cast<Command>(k);
    }
    return kPlain;
  }
  for (int k = 1; k < kCommandCount; ++k) {
    if (CommandTable[static_cast<std::size_t>(k)].keyword.find(keyword) != std::string_view::npos) {
      return static_cast<Command>(k);
    }
  }
  return kPlain;
}

}  // namespace slate::defs
