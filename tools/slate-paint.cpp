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
#include <sstream>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/packed.h"
#include "gfx/surface.h"
#include "picture_io.h"
#include "platform/course_dir.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/trace.h"
#include "core/runtime.h"

namespace {

int Usage(FILE* to) {
  std::fprintf(to, "usage: slate-paint DRAWING.txt OUT.SCR [OUT.png [--crop X1 Y1 X2 Y2]]\n");
  return to == stdout ? 0 : 64;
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

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  if (!a.empty() && (a[0] == "--help" || a[0] == "-h")) return Usage(stdout);
  int crop[4] = {0, 0, slate::platform::kScreenWidth - 1, slate::platform::kScreenHeight - 1};
  if (a.size() == 8 && a[3] == "--crop") {
    for (int i = 0; i < 4; ++i) {
      try {
        std::size_t used = 0;
        crop[i] = std::stoi(a[static_cast<std::size_t>(4 + i)], &used);
        if (used != a[static_cast<std::size_t>(4 + i)].size()) return Usage(stderr);
      } catch (...) {
        return Usage(stderr);
      }
    }
    if (crop[0] < 0 || crop[1] < 0 || crop[2] < crop[0] || crop[3] < crop[1] ||
        crop[2] >= slate::platform::kScreenWidth || crop[3] >= slate::platform::kScreenHeight) {
      std::fprintf(stderr, "slate-paint: the crop box must lie on the 320x200 screen\n");
      return 64;
    }
    a.resize(3);
  }
  if (a.size() != 2 && a.size() != 3) return Usage(stderr);
  std::ifstream in(a[0]);
  if (!in) {
    std::fprintf(stderr, "slate-paint: cannot read %s\n", a[0].c_str());
    return 1;
  }
  slate::platform::Trace trace;
  slate::platform::HeadlessPlatform plat(trace);
  slate::platform::CourseDir dir(".");
  slate::Runtime rt(plat, dir, trace);
  std::string line;
  int line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string cmd;
    words >> cmd;
    if (cmd.empty() || cmd[0] == '#') continue;
    auto bad = [&](const char* why) {
      std::fprintf(stderr, "slate-paint: %s:%d: %s\n", a[0].c_str(), line_no, why);
      return 1;
    };
    if (cmd == "font") {
      std::string path;
      words >> path;
      auto bytes = slate::tools::ReadBytes(path);
      if (!bytes || bytes->size() != slate::gfx::kSmallFontBytes) return bad("cannot read a 1792-byte font there");
      std::copy(bytes->begin(), bytes->end(), rt.gfx.small_font.begin());
      continue;
    }
    int n[5] = {0, 0, 0, 0, 0};
    const int wanted = cmd == "clear" ? 1 : cmd == "pixel" ? 3 : cmd == "text" ? 3 : 5;
    for (int i = 0; i < wanted; ++i) {
      if (!(words >> n[i])) return bad("a number is missing");
    }
    if (cmd == "clear") {
      slate::gfx::FillBox(rt, 0, 0, 319, 199, static_cast<std::uint8_t>(n[0]));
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
      return bad("unknown command");
    }
  }
  auto vram = plat.DisplayMemory();
  const auto packed = slate::gfx::PackBytes(std::span<const std::uint8_t>(vram.data(), slate::gfx::kScreenImageBytes));
  if (!slate::tools::WriteBytes(a[1], packed)) {
    std::fprintf(stderr, "slate-paint: cannot write %s\n", a[1].c_str());
    return 1;
  }
  if (a.size() == 3) {
    std::string error;
    if (!slate::platform::WriteScreenPngBox(a[2], vram, 0, crop[0], crop[1], crop[2], crop[3], &error)) {
      std::fprintf(stderr, "slate-paint: cannot write %s: %s\n", a[2].c_str(), error.c_str());
      return 1;
    }
  }
  return 0;
}
