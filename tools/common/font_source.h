// The text drawing of a small font's glyphs that slate-font builds a font file from: one glyph
// after another, each started by a "char", "code" or "hebrew" line and drawn in rows of "#"
// and ".".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace slate::tools {

// The bit of a glyph's row byte that is its left column; the next columns are the bits below it.
inline constexpr unsigned kLeftColumnBit = 0x80;

// A font source as it is read, a line at a time: which glyphs are drawn, and where each began.
class FontSource {
 public:
  // `path` names the source in what is said about it.
  explicit FontSource(std::string path);

  // Reads one source line (numbered from 1); false, with `Problem` saying why, when it is wrong.
  bool Line(int number, std::string line);
  // Ends the glyph being drawn, if any; false, with `Problem` saying why, when it is wrong.
  bool Finish();

  // The glyphs drawn so far.
  int Glyphs() const { return glyphs_; }
  // The font file the glyphs make: 256 glyphs of 7 bytes, those not drawn blank.
  const std::vector<std::uint8_t>& Font() const { return font_; }
  // What is wrong, as "PATH:LINE: what"; empty while nothing is.
  const std::string& Problem() const { return problem_; }

 private:
  bool Bad(int line, const std::string& what);

  std::string path_;
  std::vector<std::uint8_t> font_;
  std::vector<int> first_line_;  // the source line each glyph was started on, 0 for none
  int code_ = -1;
  int glyph_line_ = 0;
  std::vector<std::string> rows_;
  int glyphs_ = 0;
  std::string problem_;
};

// The font a whole source makes, read as slate-font reads it: lines split at LF, a CR before
// the LF dropped.
struct FontBuild {
  std::vector<std::uint8_t> font;
  int glyphs = 0;
  std::string problem;  // "PATH:LINE: what", or "PATH: no glyph ..."; empty when the font is good
};
FontBuild BuildFont(const std::string& path, std::string_view source);

}  // namespace slate::tools
