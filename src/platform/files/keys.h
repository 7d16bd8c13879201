// The codes of the keyboard buffer that the player acts on: Enter and Esc as themselves, the
// arrow keys as the extended-key code 0 followed by their scan codes.
#pragma once

#include <cstdint>

namespace slate::platform {

inline constexpr std::uint8_t kEnterKey = 13;
inline constexpr std::uint8_t kEscKey = 27;
inline constexpr std::uint8_t kExtendedKey = 0;

// The scan codes of the arrow keys, which follow kExtendedKey.
enum ScanCode : std::uint8_t { kUpScan = 0x48, kLeftScan = 0x4B, kRightScan = 0x4D, kDownScan = 0x50 };

// Whether a typed character is a key of its own code: the printable ASCII characters but the
// blank, which input scripts cannot name and the player acts on none of.
inline constexpr bool IsCharacterKey(unsigned char c) { return c > ' ' && c < 0x7F; }

}  // namespace slate::platform
