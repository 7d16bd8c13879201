// The codes of the keyboard buffer that the player acts on: Enter, Esc, Tab, Backspace and the
// blank as themselves, the arrow keys, Shift+Tab and F1 as the extended-key code 0 followed by
// their scan codes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace slate::platform {

inline constexpr std::uint8_t kEnterKey = 13;
inline constexpr std::uint8_t kEscKey = 27;
inline constexpr std::uint8_t kTabKey = 9;
// The lessons act on neither; the player's own typed path takes them.
inline constexpr std::uint8_t kBackspaceKey = 8;
inline constexpr std::uint8_t kSpaceKey = 32;
inline constexpr std::uint8_t kExtendedKey = 0;

// The scan codes of the extended keys, which follow kExtendedKey: the arrow keys, Shift+Tab and
// F1 (the player's help).
enum ScanCode : std::uint8_t {
  kBackTabScan = 0x0F, kF1Scan = 0x3B, kUpScan = 0x48, kLeftScan = 0x4B, kRightScan = 0x4D, kDownScan = 0x50,
};

// Whether a typed character is a key of its own code: the printable ASCII characters but the
// blank, which input scripts cannot name and the player acts on none of.
inline constexpr bool IsCharacterKey(unsigned char c) { return c > ' ' && c < 0x7F; }

// A key the player acts on that is no character: the name input scripts give it, and the codes
// it enters into the keyboard buffer. A backend maps its own keys onto these.
struct NamedKey {
  std::string_view name;
  std::uint8_t count;
  std::array<std::uint8_t, 2> codes;

  // The codes, one or (an extended key) two.
  constexpr std::span<const std::uint8_t> Codes() const { return {codes.data(), count}; }
};

// The named keys; every other key is written as its one printable character.
inline constexpr std::array<NamedKey, 11> kNamedKeys = {{
    {"ENTER", 1, {kEnterKey, 0}},
    {"ESC", 1, {kEscKey, 0}},
    {"TAB", 1, {kTabKey, 0}},
    {"BACKTAB", 2, {kExtendedKey, kBackTabScan}},
    {"UP", 2, {kExtendedKey, kUpScan}},
    {"DOWN", 2, {kExtendedKey, kDownScan}},
    {"LEFT", 2, {kExtendedKey, kLeftScan}},
    {"RIGHT", 2, {kExtendedKey, kRightScan}},
    {"F1", 2, {kExtendedKey, kF1Scan}},
    {"BACKSPACE", 1, {kBackspaceKey, 0}},
    {"SPACE", 1, {kSpaceKey, 0}},
}};

}  // namespace slate::platform
