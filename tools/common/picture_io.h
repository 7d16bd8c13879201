// Shared by the picture and library tools: PNG pixels to the four screen colours and back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/png.h"

namespace slate::tools {

// The pixel value 0..3 whose colour lies nearest to rgb (background: the CGA colour of 0).
inline int NearestValue(std::uint32_t rgb, int background) {
  int best = 0;
  long best_d = -1;
  for (int v = 0; v < 4; ++v) {
    const std::uint32_t c = platform::PixelRgb(v, background);
    const long dr = static_cast<long>((rgb >> 16) & 255) - static_cast<long>((c >> 16) & 255);
    const long dg = static_cast<long>((rgb >> 8) & 255) - static_cast<long>((c >> 8) & 255);
    const long db = static_cast<long>(rgb & 255) - static_cast<long>(c & 255);
    const long d = dr * dr + dg * dg + db * db;
    if (best_d < 0 || d < best_d) {
      best_d = d;
      best = v;
    }
  }
  return best;
}

inline std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Reads a whole input file; on failure says so on standard error as `tool`.
inline std::optional<std::vector<std::uint8_t>> ReadInput(const char* tool, const std::string& path) {
  auto bytes = ReadBytes(path);
  if (!bytes) std::fprintf(stderr, "%s: cannot read %s\n", tool, path.c_str());
  return bytes;
}

// Sets pixel (x, y) of display memory (all its bits were clear) to value v.
template <typename Vram>
inline void SetDisplayPixel(Vram& vram, int x, int y, int v) {
  const std::size_t offset = platform::DisplayByteOffset(x, y);
  vram[offset] = static_cast<std::uint8_t>(vram[offset] | (v << platform::DisplayPixelShift(x)));
}

inline bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Parses "--background N" (0..15) out of the arguments; false on a bad value.
inline bool TakeBackground(std::vector<std::string>& args, int* background) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--background") continue;
    if (i + 1 >= args.size()) return false;
    try {
      std::size_t used = 0;
      *background = std::stoi(args[i + 1], &used);
      if (used != args[i + 1].size() || *background < 0 || *background > 15) return false;
    } catch (...) {
      return false;
    }
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    return true;
  }
  return true;
}

}  // namespace slate::tools
