// Fuzz target: arbitrary bytes as a compressed picture, decoded in pieces and whole.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "gfx/packed.h"
#include "platform/course_dir.h"
#include "platform/headless.h"
#include "platform/trace.h"
#include "core/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate;
  platform::Trace trace;
  platform::CourseDir dir{"."};
  platform::HeadlessPlatform plat{trace};
  Runtime rt{plat, dir, trace};
  const std::span<const std::uint8_t> input(data, size);

  // Pieces of varying length, as the library loader asks for them.
  gfx::OpenPackedBytes(rt, input);
  std::vector<std::uint8_t> piece(300);
  std::size_t want = 1;
  for (int i = 0; i < 64; ++i) {
    gfx::UnpackBytes(rt, std::span<std::uint8_t>(piece).first(want));
    want = want * 7 % piece.size() + 1;
  }
  gfx::ClosePacked(rt);

  // A whole screen straight into display memory.
  gfx::OpenPackedBytes(rt, input);
  gfx::UnpackBytes(rt, plat.DisplayMemory().first(gfx::kScreenImageBytes));
  gfx::ClosePacked(rt);

  // The compressor must give back what it was given.
  const std::vector<std::uint8_t> packed = gfx::PackBytes(input);
  gfx::PackedInput state;
  state.buffer = packed;
  std::vector<std::uint8_t> round(size);
  if (gfx::UnpackInto(state, round) != size || round != std::vector<std::uint8_t>(input.begin(), input.end()))
    __builtin_trap();
  return 0;
}
