// slate-paint: draws a full-screen picture from a short text description and writes it as a
// ".SCR" file (and optionally PNG), for title screens and backgrounds made without a paint
// program. The drawing is the player's own: its boxes, outlines and small font.
//
// Commands, one a line ("#" starts a comment):
//   font FILE                  the small font to write text with (a "5x5.fon")
//   clear C                    the whole screen in colour C (0..3)
//   box X1 Y1 X2 Y2 C          a filled box
//   frame X1 Y1 X2 Y2 C        an outline
//   text X Y C WORDS...        text in the small font; \xHH writes byte HH (Hebrew letters)
//   pixel X Y C
// With "--crop X1 Y1 X2 Y2" the PNG holds only that box (corners inclusive), so that small
// images for a library (slate-lib) can be drawn the same way.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "gfx/font.h"
#include "gfx/packed.h"
#include "gfx/surface.h"
#include "picture_io.h"
#include "platform/course_dir.h"
#include "platform/exit.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/trace.h"
#include "program.h"

namespace {

using slate::platform::Code;
using slate::platform::ExitStatus;

int Usage(FILE* to) {
  return slate::tools::PrintUsage(to, "usage: slate-paint DRAWING.txt OUT.SCR [OUT.png [--crop X1 Y1 X2 Y2]]\n");
}

std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::string hex = i + 3 < s.size() + 1 ? s.substr(i + 2, 2) : std::string();
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'x' && hex.size() == 2 &&
        hex.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
      out += static_cast<char>(std::stoi(hex, nullptr, 16));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The box of the screen the PNG shows: all of it unless --crop names one.
struct Crop {
  int x1 = 0, y1 = 0;
  int x2 = slate::platform::kScreenWidth - 1, y2 = slate::platform::kScreenHeight - 1;
};

// Takes "--crop X1 Y1 X2 Y2" off the end of the arguments; nothing for a crop that is no box
// of the screen (the one line that says why is written for a box off the screen).
std::optional<Crop> TakeCrop(std::vector<std::string>& a, bool* off_screen) {
  Crop crop;
  if (a.size() != 8 || a[3] != "--crop") return crop;
  int* corners[4] = {&crop.x1, &crop.y1, &crop.x2, &crop.y2};
  for (std::size_t i = 0; i < 4; ++i) {
    try {
      std::size_t used = 0;
      *corners[i] = std::stoi(a[4 + i], &used);
      if (used != a[4 + i].size()) return std::nullopt;
    } catch (...) {
      return std::nullopt;
    }
  }
  if (crop.x1 < 0 || crop.y1 < 0 || crop.x2 < crop.x1 || crop.y2 < crop.y1 ||
      crop.x2 >= slate::platform::kScreenWidth || crop.y2 >= slate::platform::kScreenHeight) {
    *off_screen = true;
    return std::nullopt;
  }
  a.resize(3);
  return crop;
}

// Carries out one drawing line; the problem when it cannot.
std::optional<std::string> Draw(slate::Runtime& rt, const std::string& line) {
  std::istringstream words(line);
  std::string cmd;
  words >> cmd;
  if (cmd.empty() || cmd[0] == '#') return std::nullopt;
  if (cmd == "font") {
    std::string path;
    words >> path;
    auto bytes = slate::tools::ReadBytes(path);
    if (!bytes || bytes->size() != slate::gfx::kSmallFontBytes) return "cannot read a 1792-byte font there";
    std::copy(bytes->begin(), bytes->end(), rt.gfx.small_font.begin());
    return std::nullopt;
  }
  int n[5] = {0, 0, 0, 0, 0};
  const int wanted = cmd == "clear" ? 1 : cmd == "pixel" ? 3 : cmd == "text" ? 3 : 5;
  for (int i = 0; i < wanted; ++i) {
    if (!(words >> n[i])) return "a number is missing";
  }
  if (cmd == "clear") {
    slate::gfx::FillBox(rt, 0, 0, slate::gfx::kMaxX, slate::gfx::kMaxY, static_cast<std::uint8_t>(n[0]));
  } else if (cmd == "box") {
    slate::gfx::FillBox(rt, static_cast<std::int16_t>(n[0]), static_cast<std::int16_t>(n[1]),
                        static_cast<std::int16_t>(n[2]), static_cast<std::int16_t>(n[3]),
                        static_cast<std::uint8_t>(n[4]));
  } else if (cmd == "frame") {
    slate::gfx::SetColor(rt, n[4]);
    slate::gfx::Rectangle(rt, n[0], n[1], n[2], n[3]);
  } else if (cmd == "pixel") {
    slate::gfx::PutPixel(rt, n[0], n[1], n[2]);
  } else if (cmd == "text") {
    std::string rest;
    std::getline(words, rest);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    slate::gfx::DrawSmallText(rt, n[0], n[1], Unescape(rest), n[2]);
  } else {
    return "unknown command";
  }
  return std::nullopt;
}

// Writes the picture file and, when a PNG is asked for, the box of it.
int WritePicture(const std::vector<std::string>& a, std::span<const std::uint8_t, slate::platform::kDisplayBytes> vram,
                 const Crop& crop) {
  const auto packed = slate::gfx::PackBytes(vram.first(slate::gfx::kScreenImageBytes));
  if (!slate::tools::WriteBytes(a[1], packed)) return slate::tools::WriteStatus("slate-paint", a[1], false);
  if (a.size() != 3) return Code(ExitStatus::kNormal);
  std::string error;
  const bool written = slate::platform::WriteScreenPngBox(a[2], vram, 0, crop.x1, crop.y1, crop.x2, crop.y2, &error);
  return slate::tools::WriteStatus("slate-paint", a[2], written, error);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a = slate::tools::Arguments(argc, argv);
  if (slate::tools::AsksForHelp(a)) return Usage(stdout);
  bool off_screen = false;
  const std::optional<Crop> crop = TakeCrop(a, &off_screen);
  if (off_screen) {
    std::fprintf(stderr, "slate-paint: the crop box must lie on the 320x200 screen\n");
    return Code(ExitStatus::kBadCommandLine);
  }
  if (!crop || (a.size() != 2 && a.size() != 3)) return Usage(stderr);
  std::ifstream in(a[0]);
  if (!in) {
    std::fprintf(stderr, "slate-paint: cannot read %s\n", a[0].c_str());
    return Code(ExitStatus::kFailed);
  }
  slate::platform::Trace trace;
  slate::platform::HeadlessPlatform plat(trace);
  const slate::platform::CourseDir dir(".");
  slate::Runtime rt(plat, dir, trace);
  std::string line;
  for (int line_no = 1; std::getline(in, line); ++line_no) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (const auto problem = Draw(rt, line)) {
      std::fprintf(stderr, "slate-paint: %s:%d: %s\n", a[0].c_str(), line_no, problem->c_str());
      return Code(ExitStatus::kFailed);
    }
  }
  return WritePicture(a, plat.DisplayMemory(), *crop);
}
