// The codes of the keyboard buffer that the player acts on: Enter, Esc and Tab as themselves, the
// arrow keys, Shift+Tab and F1 as the extended-key code 0 followed by their scan codes.
#pragma once

#include <cstdint>

namespace slate::platform {

inline constexpr std::uint8_t kEnterKey = 13;
inline constexpr std::uint8_t kEscKey = 27;
inline constexpr std::uint8_t kTabKey = 9;
inline constexpr std::uint8_t kExtendedKey = 0;

// The scan codes of the extended keys, which follow kExtendedKey: the arrow keys, Shift+Tab and
// F1 (which the player reads and, for now, does nothing with).
enum ScanCode : std::uint8_t {
  kBackTabScan = 0x0F,
  kF1Scan = 0x3B,
  kUpScan = 0x48,
  kLeftScan = 0x4B,
  kRightScan = 0x4D,
  kDownScan = 0x50,
};

// Whether a typed character is a key of its own code: the printable ASCII characters but the
// blank, which input scripts cannot name and the player acts on none of.
inline constexpr bool IsCharacterKey(unsigned char c) { return c > ' ' && c < 0x7F; }

}  // namespace slate::platform
