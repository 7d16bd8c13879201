// slate-pic: converts full-screen pictures between the lessons' ".SCR" files and PNG.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "gfx/packed.h"
#include "picture_io.h"
#include "platform/exit.h"
#include "platform/platform.h"
#include "platform/png.h"
#include "program.h"

namespace {

using slate::platform::Code;
using slate::platform::ExitStatus;

using slate::platform::kDisplayBytes;

constexpr const char* kUsage = R"(usage: slate-pic to-png IN.SCR OUT.png [--background N]
       slate-pic to-scr IN.png OUT.SCR [--background N]
       slate-pic info IN.SCR
A PNG must be 320x200; its colours are taken to the nearest of the four screen
colours (0 the background, black unless --background gives a CGA colour 0..15).
)";

int Usage(FILE* to) { return slate::tools::PrintUsage(to, kUsage); }

// Decodes a picture file; `produced` receives how many of the screen's bytes it gave.
std::array<std::uint8_t, kDisplayBytes> Decode(const std::vector<std::uint8_t>& file, std::size_t* produced) {
  std::array<std::uint8_t, kDisplayBytes> vram{};
  slate::gfx::PackedInput in;
  in.buffer = file;
  in.open = true;
  *produced = slate::gfx::UnpackInto(in, std::span<std::uint8_t>(vram.data(), slate::gfx::kScreenImageBytes));
  return vram;
}

int ToPng(const std::string& in_path, const std::string& out_path, int background) {
  auto file = slate::tools::ReadInput("slate-pic", in_path);
  if (!file) return Code(ExitStatus::kFailed);
  std::size_t produced = 0;
  auto vram = Decode(*file, &produced);
  if (produced < slate::gfx::kScreenImageBytes)
    std::fprintf(stderr, "slate-pic: %s ends after %zu of %zu bytes; the rest shows as colour 0\n", in_path.c_str(),
                 produced, slate::gfx::kScreenImageBytes);
  std::string error;
  const bool written = slate::platform::WriteScreenPng(out_path, vram, background, &error);
  return slate::tools::WriteStatus("slate-pic", out_path, written, error);
}

int ToScr(const std::string& in_path, const std::string& out_path, int background) {
  const auto picture = slate::tools::ReadPng("slate-pic", in_path);
  if (!picture) return Code(ExitStatus::kFailed);
  const int w = picture->width, h = picture->height;
  const std::vector<std::uint32_t>& rgb = picture->rgb;
  if (w != 320 || h != 200) {
    std::fprintf(stderr, "slate-pic: %s is %dx%d; a screen picture is 320x200\n", in_path.c_str(), w, h);
    return Code(ExitStatus::kFailed);
  }
  std::array<std::uint8_t, kDisplayBytes> vram{};
  long inexact = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = rgb[static_cast<std::size_t>(y * w + x)] & 0xFFFFFF;
      const int v = slate::tools::NearestValue(c, background);
      if (slate::platform::PixelRgb(v, background) != c) ++inexact;
      slate::tools::SetDisplayPixel(vram, x, y, v);
    }
  }
  const auto packed =
      slate::gfx::PackBytes(std::span<const std::uint8_t>(vram.data(), slate::gfx::kScreenImageBytes));
  if (!slate::tools::WriteBytes(out_path, packed)) return slate::tools::WriteStatus("slate-pic", out_path, false);
  if (inexact > 0)
    std::fprintf(stderr, "slate-pic: %ld pixels were not screen colours and took the nearest one\n", inexact);
  std::fprintf(stderr, "slate-pic: %s: %zu bytes\n", out_path.c_str(), packed.size());
  return Code(ExitStatus::kNormal);
}

int Info(const std::string& in_path) {
  auto file = slate::tools::ReadInput("slate-pic", in_path);
  if (!file) return Code(ExitStatus::kFailed);
  std::size_t produced = 0;
  Decode(*file, &produced);
  std::printf("%s: %zu bytes compressed, %zu of %zu screen bytes%s\n", in_path.c_str(), file->size(), produced,
              slate::gfx::kScreenImageBytes, produced < slate::gfx::kScreenImageBytes ? " (short)" : "");
  return Code(produced < slate::gfx::kScreenImageBytes ? ExitStatus::kIncomplete : ExitStatus::kNormal);
}

}  // namespace

int main(int argc, char** argv) {
  const auto [a, background, help, bad] = slate::tools::ReadPictureArgs(argc, argv);
  if (help || bad) return Usage(help ? stdout : stderr);
  if (a.size() == 3 && a[0] == "to-png") return ToPng(a[1], a[2], background);
  if (a.size() == 3 && a[0] == "to-scr") return ToScr(a[1], a[2], background);
  if (a.size() == 2 && a[0] == "info") return Info(a[1]);
  return Usage(stderr);
}
