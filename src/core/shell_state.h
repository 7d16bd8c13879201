// State of the program shell for one run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/runtime_fwd.h"

namespace slate::platform {
class CourseWatch;
}  // namespace slate::platform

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
  // What F1 shows while a lesson waits for the learner: the shell's help screen, which the
  // pointer's key reading lower down cannot call by name. Set when a course starts; nothing
  // (a bare player in a test) leaves F1 without effect.
  void (*help_screen)(Runtime&) = nullptr;
  // Under --watch, the watch over the course's files, which each lesson's waits look at; nothing
  // otherwise. Owned by the run over the course.
  platform::CourseWatch* course_watch = nullptr;
  // The kind field of the path entry whose engine runs now, as written; empty between entries.
  // A rerun under --watch resumes a presentation from it.
  std::string running_entry;
};

}  // namespace slate::shell
