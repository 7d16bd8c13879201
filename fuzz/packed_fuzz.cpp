// Fuzz target: arbitrary bytes as a compressed picture, decoded in pieces and whole, and the
// compressor giving back what it was given.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "gfx/packed.h"
#include "platform/machine/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate;
  const std::span<const std::uint8_t> input(data, size);
  // Pieces of varying length, as a reader of records asks for them.
  gfx::PackedInput pieces{std::vector<std::uint8_t>(input.begin(), input.end())};
  std::vector<std::uint8_t> piece(300);
  for (std::size_t i = 0, want = 1; i < 64; ++i, want = want * 7 % piece.size() + 1) {
    gfx::UnpackInto(pieces, std::span<std::uint8_t>(piece).first(want));
  }
  // A whole screen.
  gfx::PackedInput screen{std::vector<std::uint8_t>(input.begin(), input.end())};
  std::array<std::uint8_t, platform::kDisplayBytes> vram{};
  gfx::UnpackInto(screen, std::span<std::uint8_t>(vram).first(gfx::kScreenImageBytes));
  // The compressor must give back what it was given.
  gfx::PackedInput round_trip{gfx::PackBytes(input)};
  std::vector<std::uint8_t> round(size);
  if (gfx::UnpackInto(round_trip, round) != size || !std::equal(round.begin(), round.end(), input.begin())) {
    __builtin_trap();
  }
  return 0;
}
