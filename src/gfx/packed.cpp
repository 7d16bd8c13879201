// Placeholder bodies until this file is written.
#include "gfx/packed.h"

#include "shell/runtime.h"

namespace slate::gfx {
std::size_t UnpackInto([[maybe_unused]] PackedInput& state, [[maybe_unused]] std::span<std::uint8_t> dest) { return {}; }
void OpenPacked([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view name) { }
void OpenPackedBytes([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::span<const std::uint8_t> bytes) { }
std::size_t UnpackBytes([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::span<std::uint8_t> dest) { return {}; }
void ClosePacked([[maybe_unused]] Runtime& rt) { }
void ShowScreenImage([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view name) { }
void SaveScreen([[maybe_unused]] Runtime& rt) { }
void RestoreScreen([[maybe_unused]] Runtime& rt) { }

}  // namespace slate::gfx

namespace slate::gfx {
std::vector<std::uint8_t> PackBytes(std::span<const std::uint8_t>) { return {}; }
}  // namespace slate::gfx
