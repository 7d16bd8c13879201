// Fuzz target: any bytes as the text drawing slate-paint draws a screen from. Its font lines
// may name "5x5.fon", a font made for the run in a folder of its own, in which each drawing is
// drawn. A drawing is drawn or stopped at one line that names where it is wrong.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/paint_drawing.h"
#include "core/gfx_state.h"

namespace {

// Every process its own folder: the font is written once and only read after that.
const std::filesystem::path& Folder() {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("slate-paint-fuzz." + std::to_string(getpid()));
  return dir;
}

// The folder goes when the process ends, so that runs leave nothing behind them.
void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(Folder(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path& dir = Folder();
  std::filesystem::create_directories(dir);
  std::atexit(RemoveFolder);
  {
    std::ofstream font(dir / "5x5.fon", std::ios::binary);
    for (std::size_t i = 0; i < slate::gfx::kSmallFontBytes; ++i) font.put(static_cast<char>((i * 37) ^ (i >> 3)));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The drawing is drawn in the font's folder, and the fuzzer's own folders named relative to
  // where it was started are found again after.
  static const std::filesystem::path started = std::filesystem::current_path();
  std::filesystem::current_path(Folder());
  slate::tools::Painter painter("drawing.txt");
  const bool drawn = painter.Lines(std::string_view(reinterpret_cast<const char*>(data), size));
  std::filesystem::current_path(started);
  if (!drawn) {
    const std::string& problem = painter.Problem();
    if (problem.find('\n') != std::string::npos || problem.rfind("drawing.txt:", 0) != 0) std::abort();
  }
  return 0;
}
