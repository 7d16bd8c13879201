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

// The commands' packed keywords in a small open table, each in the slot its hash names or in the
// first free one after it, so that finding a keyword takes a probe or two.
constexpr std::size_t kSlots = 64;
static_assert(kSlots >= 2 * kCommandCount);
constexpr std::size_t SlotOf(std::uint32_t packed) { return (packed * 0x9E3779B1u) >> 26; }
struct Slot {
  std::uint32_t packed = 0;  // 0: free (no keyword packs to 0)
  std::uint8_t command = 0;
};
constexpr std::array<Slot, kSlots> kKeywordSlots = [] {
  std::array<Slot, kSlots> slots{};
  for (std::size_t k = 1; k < CommandTable.size(); ++k) {
    const std::uint32_t packed = Packed(CommandTable[k].keyword);
    std::size_t i = SlotOf(packed);
    while (slots[i].packed != 0) i = (i + 1) % kSlots;
    slots[i] = Slot{packed, static_cast<std::uint8_t>(k)};
  }
  return slots;
}();

// A keyword cut short by the end of its line, which is rare: the first command that holds it.
[[gnu::cold]] Command FindPartOfKeyword(std::string_view keyword) {
  for (int k = 1; k < kCommandCount; ++k) {
    if (CommandTable[static_cast<std::size_t>(k)].keyword.find(keyword) != std::string_view::npos) {
      return static_cast<Command>(k);
    }
  }
  return kPlain;
}

}  // namespace

// A keyword of three characters, the usual case, is contained in another only when it is that
// one, so it is found whole in the table of slots.
Command FindKeyword(std::string_view keyword) {
  if (keyword.size() != 3) return FindPartOfKeyword(keyword);
  const std::uint32_t wanted = Packed(keyword);
  for (std::size_t i = SlotOf(wanted);; i = (i + 1) % kSlots) {
    if (kKeywordSlots[i].packed == wanted) return static_cast<Command>(kKeywordSlots[i].command);
    if (kKeywordSlots[i].packed == 0) return kPlain;
  }
}

}  // namespace slate::defs
