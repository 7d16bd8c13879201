// slate-lib: builds image libraries (".LIB") from PNG pictures, lists them and shows an image.
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "gfx/packed.h"
#include "gfx/shapes.h"
#include "picture_io.h"
#include "platform/exit.h"
#include "platform/png.h"
#include "program.h"

namespace {

using slate::platform::Code;
using slate::platform::ExitStatus;

constexpr const char* kUsage = R"(usage: slate-lib build OUT.LIB IMAGE.png ... [--background N]
       slate-lib list IN.LIB
       slate-lib show IN.LIB N OUT.png [--background N]
Image 1 is the first PNG given. Colours are taken to the nearest of the four screen
colours (0 the background, black unless --background gives a CGA colour 0..15).
)";

int Usage(FILE* to) { return slate::tools::PrintUsage(to, kUsage); }

// Reads a library file as the player reads it.
std::optional<slate::gfx::ShapeLibrary> ReadLibrary(const std::string& path) {
  auto file = slate::tools::ReadInput("slate-lib", path);
  if (!file) return std::nullopt;
  return slate::gfx::ReadShapeLibrary(*file);
}

int Build(const std::string& out_path, const std::vector<std::string>& inputs, int background) {
  std::vector<slate::gfx::Image> images;
  for (const std::string& path : inputs) {
    const auto picture = slate::tools::ReadPng("slate-lib", path);
    if (!picture) return Code(ExitStatus::kFailed);
    const int w = picture->width, h = picture->height;
    const std::vector<std::uint32_t>& rgb = picture->rgb;
    if (w < 1 || h < 1 || w > 320 || h > 200) {
      std::fprintf(stderr, "slate-lib: %s is %dx%d; an image is at most 320x200\n", path.c_str(), w, h);
      return Code(ExitStatus::kFailed);
    }
    slate::gfx::Image image = slate::gfx::MakeSolidImage(w, h, 0);
    const int row_bytes = (w - 1) / 4 + 1;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int v = slate::tools::NearestValue(rgb[static_cast<std::size_t>(y * w + x)] & 0xFFFFFF, background);
        auto& byte = image[static_cast<std::size_t>(4 + y * row_bytes + x / 4)];
        byte = static_cast<std::uint8_t>((byte & ~(3 << (6 - 2 * (x % 4)))) | (v << (6 - 2 * (x % 4))));
      }
    }
    images.push_back(std::move(image));
  }
  const auto bytes = slate::gfx::BuildShapeLibrary(images);
  if (!slate::tools::WriteBytes(out_path, bytes)) return slate::tools::WriteStatus("slate-lib", out_path, false);
  std::fprintf(stderr, "slate-lib: %zu images, %zu bytes written to %s\n", images.size(), bytes.size(),
               out_path.c_str());
  return Code(ExitStatus::kNormal);
}

int List(const std::string& path) {
  const auto library = ReadLibrary(path);
  if (!library) return Code(ExitStatus::kFailed);
  const std::vector<slate::gfx::Image>& images = library->images;
  const bool complete = library->complete;
  std::printf("%s: %d images declared, %zu whole\n", path.c_str(), library->declared, images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int w = images[i][0] | (images[i][1] << 8);
    const int h = images[i][2] | (images[i][3] << 8);
    std::printf("%4zu  %dx%d\n", i + 1, w + 1, h + 1);
  }
  if (!complete) std::printf("the file ends inside image %zu\n", images.size() + 1);
  return Code(complete ? ExitStatus::kNormal : ExitStatus::kIncomplete);
}

int Show(const std::string& path, const std::string& number, const std::string& out_path, int background) {
  const auto library = ReadLibrary(path);
  if (!library) return Code(ExitStatus::kFailed);
  const std::vector<slate::gfx::Image>& images = library->images;
  std::size_t n = 0;
  try {
    n = std::stoul(number);
  } catch (...) {
    return Usage(stderr);
  }
  if (n < 1 || n > images.size()) {
    std::fprintf(stderr, "slate-lib: %s has no image %s (it has %zu)\n", path.c_str(), number.c_str(), images.size());
    return Code(ExitStatus::kFailed);
  }
  const auto& image = images[n - 1];
  const int w = (image[0] | (image[1] << 8)) + 1;
  const int h = (image[2] | (image[3] << 8)) + 1;
  const int row_bytes = (w - 1) / 4 + 1;
  std::array<std::uint8_t, slate::platform::kDisplayBytes> vram{};
  for (int y = 0; y < h && y < 200; ++y) {
    for (int x = 0; x < w && x < 320; ++x) {
      const std::size_t at = static_cast<std::size_t>(4 + y * row_bytes + x / 4);
      if (at >= image.size()) continue;
      const int v = (image[at] >> (6 - 2 * (x % 4))) & 3;
      slate::tools::SetDisplayPixel(vram, x, y, v);
    }
  }
  std::string error;
  const bool written = slate::platform::WriteScreenPng(out_path, vram, background, &error);
  return slate::tools::WriteStatus("slate-lib", out_path, written, error);
}

}  // namespace

int main(int argc, char** argv) {
  const auto [a, background, help, bad] = slate::tools::ReadPictureArgs(argc, argv);
  if (help || bad) return Usage(help ? stdout : stderr);
  if (a.size() >= 3 && a[0] == "build") return Build(a[1], std::vector<std::string>(a.begin() + 2, a.end()), background);
  if (a.size() == 2 && a[0] == "list") return List(a[1]);
  if (a.size() == 4 && a[0] == "show") return Show(a[1], a[2], a[3], background);
  return Usage(stderr);
}
