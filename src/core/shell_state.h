// State of the program shell for one run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace slate::shell {

inline constexpr std::size_t kHebrewFontBytes = 1024;

struct ShellState {
  bool AuthoringMode = false;
  std::string current_lesson;  // at most 30 characters
  std::string NextLessonName;  // at most 10 characters
  std::string loaded_include;  // at most 30 characters
  // The glyphs of "zrhebrew.fnt" for codes 128..255, kept for a renderer that wants them.
  std::array<std::uint8_t, kHebrewFontBytes> hebrew_font{};
  bool hebrew_font_loaded = false;
};

}  // namespace slate::shell
