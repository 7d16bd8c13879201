// The text description of a screen picture that slate-paint draws: one command a line (font,
// clear, box, frame, pixel, text), run on the player's own surface.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "common/tool_player.h"

namespace slate::tools {

// Whether (x, y) is a pixel of the 320x200 screen.
bool OnScreen(int x, int y);

// Runs a drawing's commands on a headless player's screen, which starts all colour 0.
class Painter {
 public:
  // `path` names the drawing in what is said about it.
  explicit Painter(std::string path);

  // Runs one line of the drawing (numbered from 1); false, with `Problem` saying why, when it
  // is wrong.
  bool Line(int number, std::string line);
  // Runs a whole drawing, split at LF, up to its first wrong line; false when there is one.
  bool Lines(std::string_view drawing);

  // The font files the drawing read, as its font lines name them.
  const std::vector<std::string>& Fonts() const { return fonts_; }
  // What is wrong, as "PATH:LINE[:COLUMN]: what"; empty while nothing is.
  const std::string& Problem() const { return problem_; }

  Runtime& rt() { return player_.rt; }
  platform::HeadlessPlatform& plat() { return player_.plat; }

 private:
  bool Bad(const std::string& what);
  bool BadAt(std::size_t column, const std::string& what);
  bool Font(std::istringstream& words);
  bool Text(const std::string& line, std::istringstream& words, const std::vector<int>& n);
  void Draw(const std::string& cmd, const std::vector<int>& n);

  std::string path_;
  int number_ = 0;
  bool has_font_ = false;
  std::vector<std::string> fonts_;
  std::string problem_;
  ToolPlayer player_;
};

}  // namespace slate::tools
