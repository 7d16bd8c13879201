// Run-length compressed files, full-screen pictures and the whole-screen snapshot.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/gfx_state.h"
#include "core/runtime_fwd.h"

namespace slate::gfx {

inline constexpr std::uint8_t kRunEscape = 0xD3;
inline constexpr std::size_t kScreenImageBytes = 16382;

// Decodes from `input` into `dest` through `state`; a run longer than wanted stays pending
// for the next call. Stops at the end of the input, leaving the rest of `dest` untouched.
// Returns the number of bytes written.
std::size_t UnpackInto(PackedInput& state, std::span<std::uint8_t> dest);

// The compressed form of raw bytes (the inverse of UnpackInto), for tools and tests.
std::vector<std::uint8_t> PackBytes(std::span<const std::uint8_t> raw);

// The named file's bytes (its name cut to 80 characters, as the reader always did), or nothing
// when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadPackedFile(const Runtime& rt, std::string_view name);
// Reads the named file into the reader (io_status 0 on success, non-zero otherwise).
void OpenPacked(Runtime& rt, std::string_view name);
// Puts bytes already in memory into the reader, as OpenPacked does for a file.
void OpenPackedBytes(Runtime& rt, std::span<const std::uint8_t> bytes);
// Decodes the next bytes of the reader's file into `dest`; the number written.
std::size_t UnpackBytes(Runtime& rt, std::span<std::uint8_t> dest);
// Empties the reader and gives its memory back.
void ClosePacked(Runtime& rt);

// The program's own full-screen pictures, by their number in the screen table.
enum class FixedScreen : std::uint8_t {
  kOpening = 1,
  kCredit = 2,
  kClosing = 3,
  kClosingEnd = 4,
  kNoMouse = 5,
  kNoMouseEnd = 6,
  kMain = 7,
};
extern const std::array<std::string_view, 8> ScreenNameTable;  // 1..7; index 0 unused
// The file of a fixed picture: its table name followed by ".SCR".
std::string ScreenFile(FixedScreen screen);

// Decodes the named picture straight into display memory; the terminal bell (and a `bell`
// trace line) when the name is empty or the file cannot be read.
void ShowScreenImage(Runtime& rt, std::string_view name);
// Takes a snapshot of the whole screen, replacing any earlier one.
void SaveScreen(Runtime& rt);
// Puts the snapshot back and releases it; nothing without one.
void RestoreScreen(Runtime& rt);

}  // namespace slate::gfx
