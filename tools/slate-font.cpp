// slate-font: builds a small-font file ("5x5.fon") from a text drawing of its glyphs, and
// draws an existing font file back as text.
//
// Source format: a line "char X" (one character), "code N" (decimal, or $hex) or "hebrew K"
// (the K-th Hebrew letter, 1 = alef at code 128) starts a glyph; the next lines draw it, one
// row a line, "#" for a set pixel and "." for a clear one, at most 6 columns; a blank line
// ends it. Five rows fill the cell's rows 1 to 5 (the usual letter height); seven rows fill
// the whole cell. Lines outside glyphs are comments.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "platform/exit.h"
#include "program.h"

namespace {

using slate::platform::Code;
using slate::platform::ExitStatus;

constexpr const char* kUsage = R"(usage: slate-font build SOURCE.txt OUT.fon   draw glyphs as text, get a font file
       slate-font show FONT.fon [FIRST LAST] print a font file's glyphs as text
)";

int Usage(FILE* to) { return slate::tools::PrintUsage(to, kUsage); }

bool ParseCode(const std::string& word, const std::string& value, int* code) {
  try {
    if (word == "char") {
      if (value.size() != 1) return false;
      *code = static_cast<unsigned char>(value[0]);
    } else if (word == "code") {
      const bool hex = value.size() > 1 && value[0] == '$';
      const std::string digits = hex ? value.substr(1) : value;
      std::size_t used = 0;
      *code = std::stoi(digits, &used, hex ? 16 : 10);
      if (used != digits.size()) return false;
    } else {
      *code = 127 + std::stoi(value);
    }
  } catch (...) {
    return false;
  }
  return *code >= 0 && *code <= 255;
}

int Build(const std::string& source, const std::string& out_path) {
  std::ifstream in(source);
  if (!in) {
    std::fprintf(stderr, "slate-font: cannot read %s\n", source.c_str());
    return Code(ExitStatus::kFailed);
  }
  std::vector<unsigned char> font(slate::gfx::kSmallFontBytes, 0);
  std::string line;
  int line_no = 0;
  int code = -1;
  int glyph_line = 0;
  std::vector<std::string> rows;
  int glyphs = 0;
  auto finish = [&]() -> bool {
    if (code < 0) return true;
    if (rows.size() != 5 && rows.size() != 7) {
      std::fprintf(stderr, "slate-font: %s:%d: the glyph has %zu rows (5 or 7 wanted)\n", source.c_str(),
                   glyph_line, rows.size());
      return false;
    }
    const std::size_t first = rows.size() == 5 ? 1 : 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      unsigned bits = 0;
      for (std::size_t k = 0; k < rows[r].size(); ++k)
        if (rows[r][k] == '#') bits |= 0x80U >> k;
      font[static_cast<std::size_t>(code) * 7 + first + r] = static_cast<unsigned char>(bits);
    }
    ++glyphs;
    code = -1;
    rows.clear();
    return true;
  };
  while (std::getline(in, line)) {
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string word, value;
    words >> word >> value;
    if (word == "char" || word == "code" || word == "hebrew") {
      if (!finish()) return Code(ExitStatus::kFailed);
      glyph_line = line_no;
      if (!ParseCode(word, value, &code)) {
        std::fprintf(stderr, "slate-font: %s:%d: cannot read the character '%s'\n", source.c_str(), line_no,
                     value.c_str());
        return Code(ExitStatus::kFailed);
      }
      continue;
    }
    if (code < 0) continue;
    if (line.empty()) {
      if (!finish()) return Code(ExitStatus::kFailed);
      continue;
    }
    if (line.size() > 6 || line.find_first_not_of("#.") != std::string::npos) {
      std::fprintf(stderr, "slate-font: %s:%d: a row is at most 6 of '#' and '.'\n", source.c_str(), line_no);
      return Code(ExitStatus::kFailed);
    }
    rows.push_back(line);
  }
  if (!finish()) return Code(ExitStatus::kFailed);
  std::ofstream out(out_path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
  if (!out) {
    std::fprintf(stderr, "slate-font: cannot write %s\n", out_path.c_str());
    return Code(ExitStatus::kFailed);
  }
  std::fprintf(stderr, "slate-font: %d glyphs written to %s\n", glyphs, out_path.c_str());
  return Code(ExitStatus::kNormal);
}

int Show(const std::string& path, int first, int last) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "slate-font: cannot read %s\n", path.c_str());
    return Code(ExitStatus::kFailed);
  }
  std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (font.size() != slate::gfx::kSmallFontBytes)
    std::fprintf(stderr, "slate-font: %s holds %zu bytes, not %zu\n", path.c_str(), font.size(),
                 slate::gfx::kSmallFontBytes);
  font.resize(slate::gfx::kSmallFontBytes, 0);
  for (int c = first; c <= last; ++c) {
    bool any = false;
    for (int r = 0; r < 7; ++r) any = any || font[static_cast<std::size_t>(c * 7 + r)] != 0;
    if (!any) continue;
    std::printf("code %d\n", c);
    for (int r = 0; r < 7; ++r) {
      const unsigned bits = font[static_cast<std::size_t>(c * 7 + r)];
      std::string row;
      for (int k = 0; k < 6; ++k) row += (bits & (0x80U >> k)) ? '#' : '.';
      std::printf("%s\n", row.c_str());
    }
    std::printf("\n");
  }
  return Code(ExitStatus::kNormal);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a = slate::tools::Arguments(argc, argv);
  if (slate::tools::AsksForHelp(a)) return Usage(stdout);
  if (a.size() == 3 && a[0] == "build") return Build(a[1], a[2]);
  if ((a.size() == 2 || a.size() == 4) && a[0] == "show") {
    int first = 0, last = 255;
    if (a.size() == 4) {
      try {
        first = std::stoi(a[2]);
        last = std::stoi(a[3]);
      } catch (...) {
        return Usage(stderr);
      }
      if (first < 0 || last > 255 || first > last) return Usage(stderr);
    }
    return Show(a[1], first, last);
  }
  return Usage(stderr);
}
