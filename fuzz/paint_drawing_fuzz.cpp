// Fuzz target: any bytes as the text drawing slate-paint draws a screen from. Its font lines
// may name "5x5.fon", a font made for the run in a folder of its own, which the process works
// in. A drawing is drawn or stopped at one line that names where it is wrong.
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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every process its own folder: the font is written once and only read after that.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("slate-paint-fuzz." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream font(dir / "5x5.fon", std::ios::binary);
    for (std::size_t i = 0; i < slate::gfx::kSmallFontBytes; ++i) font.put(static_cast<char>((i * 37) ^ (i >> 3)));
  }
  std::filesystem::current_path(dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  slate::tools::Painter painter("drawing.txt");
  if (!painter.Lines(std::string_view(reinterpret_cast<const char*>(data), size))) {
    const std::string& problem = painter.Problem();
    if (problem.find('\n') != std::string::npos || problem.rfind("drawing.txt:", 0) != 0) std::abort();
  }
  return 0;
}
