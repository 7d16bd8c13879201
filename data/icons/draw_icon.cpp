// draw_icon: turns a text drawing of the icon (one character a pixel) into the PNG and SVG files
// that a desktop shows, each drawing pixel a square block, so that every size stays as sharp as
// the player's own screen.
//
//   draw_icon DRAWING.txt png SCALE OUT.png
//   draw_icon DRAWING.txt svg OUT.svg
//
// Drawing lines starting with "#" are comments; "." is transparent, K C M W are the player's
// black, cyan, magenta and white.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <span>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/output_file.h"
#include "platform/files/png.h"

namespace {

// Writes `bytes` to `out` whole, or says in one line why not.
bool Write(const char* out, std::span<const std::uint8_t> bytes) {
  const slate::platform::WriteResult written = slate::platform::WriteOutputFile(out, bytes);
  if (!written.ok()) std::fprintf(stderr, "draw_icon: cannot write %s\n", written.reason.c_str());
  return written.ok();
}

// A drawing's rows, all of one width.
struct Drawing {
  std::vector<std::string> rows;
  int Width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
  int Height() const { return static_cast<int>(rows.size()); }
};

// The colour of a drawing character as 0xRRGGBB, or nothing for a transparent pixel.
std::optional<std::uint32_t> ColourOf(char c) {
  using slate::platform::PixelRgb;
  switch (c) {
    case 'K': return PixelRgb(0, 0);
    case 'C': return PixelRgb(1, 0);
    case 'M': return PixelRgb(2, 0);
    case 'W': return PixelRgb(3, 0);
    default: return std::nullopt;
  }
}

// The drawing in the file, or nothing (with a message) when it is missing or ragged.
std::optional<Drawing> ReadDrawing(const char* path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "draw_icon: cannot read %s\n", path);
    return std::nullopt;
  }
  Drawing d;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (!d.rows.empty() && line.size() != d.rows.front().size()) {
      std::fprintf(stderr, "draw_icon: %s: row %d is not as wide as the first\n", path, d.Height() + 1);
      return std::nullopt;
    }
    d.rows.push_back(line);
  }
  if (d.rows.empty()) {
    std::fprintf(stderr, "draw_icon: %s holds no drawing\n", path);
    return std::nullopt;
  }
  return d;
}

bool WritePng(const Drawing& d, int scale, const char* out) {
  const int w = d.Width() * scale;
  const int h = d.Height() * scale;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const auto colour = ColourOf(d.rows[static_cast<std::size_t>(y / scale)][static_cast<std::size_t>(x / scale)]);
      if (!colour) continue;
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(*colour >> 16);
      p[1] = static_cast<std::uint8_t>(*colour >> 8);
      p[2] = static_cast<std::uint8_t>(*colour);
      p[3] = 255;
    }
  }
  const slate::platform::PngBytes png = slate::platform::EncodePngRgba(w, h, rgba);
  if (!png.ok()) {
    std::fprintf(stderr, "draw_icon: cannot encode %s: %s\n", out, png.error.c_str());
    return false;
  }
  return Write(out, png.bytes);
}

// One rectangle for each run of equal pixels in a row keeps the file small; crispEdges keeps a
// scaled-up picture from being smoothed.
bool WriteSvg(const Drawing& d, const char* out) {
  std::ostringstream svg;
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << d.Width() * 8 << "\" height=\"" << d.Height() * 8
      << "\" viewBox=\"0 0 " << d.Width() << ' ' << d.Height() << "\" shape-rendering=\"crispEdges\">\n"
      << "  <title>Slate</title>\n";
  for (int y = 0; y < d.Height(); ++y) {
    const std::string& row = d.rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < d.Width();) {
      int end = x + 1;
      while (end < d.Width() && row[static_cast<std::size_t>(end)] == row[static_cast<std::size_t>(x)]) ++end;
      if (const auto colour = ColourOf(row[static_cast<std::size_t>(x)])) {
        char fill[8];
        std::snprintf(fill, sizeof fill, "#%06X", static_cast<unsigned>(*colour));
        svg << "  <rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x << "\" height=\"1\" fill=\"" << fill
            << "\"/>\n";
      }
      x = end;
    }
  }
  svg << "</svg>\n";
  const std::string text = svg.str();
  return Write(out, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

int Usage() {
  std::fputs("usage: draw_icon DRAWING.txt png SCALE OUT.png\n       draw_icon DRAWING.txt svg OUT.svg\n", stderr);
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  const auto drawing = ReadDrawing(argv[1]);
  if (!drawing) return 1;
  const std::string format = argv[2];
  if (format == "svg" && argc == 4) return WriteSvg(*drawing, argv[3]) ? 0 : 1;
  if (format == "png" && argc == 5) {
    const int scale = std::atoi(argv[3]);
    if (scale < 1 || scale > 64) return Usage();
    return WritePng(*drawing, scale, argv[4]) ? 0 : 1;
  }
  return Usage();
}
