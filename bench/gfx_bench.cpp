// Speed of the graphics paths the player runs most: decoding a full-screen picture and
// putting a 16x16 shape.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/runtime.h"
#include "gfx/packed.h"
#include "gfx/shapes.h"
#include "gfx/surface.h"
#include "platform/files/course_dir.h"
#include "platform/files/trace.h"
#include "platform/machine/headless.h"

namespace {

using namespace slate;

// A runtime over the headless backend with no course directory behind it.
struct Player {
  platform::Trace trace;
  platform::CourseDir dir{"."};
  platform::HeadlessPlatform plat{trace};
  Runtime rt{plat, dir, trace};
};

// A picture that mixes runs and plain bytes as drawn pictures do.
std::vector<std::uint8_t> MixedPicture() {
  std::vector<std::uint8_t> raw(gfx::kScreenImageBytes);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    raw[i] = (i / 80) % 3 == 0 ? static_cast<std::uint8_t>(i * 37 + i / 7) : static_cast<std::uint8_t>((i / 200) * 0x55);
  }
  return gfx::PackBytes(raw);
}

void BM_DecodeFullScreenImage(benchmark::State& state) {
  Player p;
  const std::vector<std::uint8_t> picture = MixedPicture();
  auto vram = p.plat.DisplayMemory().first(gfx::kScreenImageBytes);
  for (auto _ : state) {
    gfx::OpenPackedBytes(p.rt, picture);
    benchmark::DoNotOptimize(gfx::UnpackBytes(p.rt, vram));
    gfx::ClosePacked(p.rt);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(gfx::kScreenImageBytes));
}
BENCHMARK(BM_DecodeFullScreenImage);

void BM_PutShape16x16(benchmark::State& state) {
  Player p;
  gfx::Image shape = gfx::MakeSolidImage(16, 16, 2);
  for (std::size_t i = 4; i + 2 < shape.size(); ++i) shape[i] = static_cast<std::uint8_t>(i * 29);
  gfx::LoadShapeLibraryBytes(p.rt, gfx::BuildShapeLibrary({shape}), 3);
  int x = 0;
  for (auto _ : state) {
    gfx::PutShape(p.rt, 3, 1, x, 100);  // unaligned positions as well as aligned ones
    x = (x + 1) % 300;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PutShape16x16);

}  // namespace
