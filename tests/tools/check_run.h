// Running slate-check over a small fixture course, as a course author runs it from the course's
// own directory, and the fixture files every such course needs.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "support/rig.h"
#include "tool_run.h"

namespace slate::testing {

// What one run of the checker gave.
struct CheckRun {
  int status = -1;
  std::vector<std::string> findings;  // standard output, one line each
  std::string summary;                // standard error
};

// The lines of a text, without their ends.
inline std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs slate-check inside the course directory (so that findings name plain file names).
inline CheckRun Check(const TempDir& course, const std::string& args) {
  const ToolRun run = RunTool(course, "slate-check", args);
  return CheckRun{run.status, LinesOf(run.out), run.err};
}

// The lines joined again, for a failure message.
inline std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// A whole font in which every character but the blank is a solid block of 5 by 5 pixels.
inline std::string BlockFont() {
  constexpr int kRows = 7;
  std::string font(256 * kRows, '\0');
  for (int code = 0; code < 256; ++code) {
    if (code == ' ') continue;
    for (int r = 1; r <= 5; ++r) font[static_cast<std::size_t>(code * kRows + r)] = static_cast<char>(0xF8);
  }
  return font;
}

// The files every course needs beside its definitions: the pictures and the library, whose
// contents do not matter here, and a font that draws every character.
inline void WriteFixedFiles(const TempDir& course) {
  for (const char* name : {"QKOPEN.SCR", "QKCREDIT.SCR", "QKMAIN.SCR", "QKSHAPE.LIB"}) course.Write(name, "");
  course.Write("5x5.fon", BlockFont());
}

// A shared file with one slot and the closing window, and a lesson that presents its one window.
inline constexpr const char* kShared = "#FRA=1,0,0,319,199,1,2\n#WIN=0,CLOSE,1\n#END\n";
inline constexpr const char* kLesson = "#PAT=INTRO,MENU\n#WIN=0,MENU,1\n#END\n";

// A whole course of the shared file kShared and the one lesson L1.DEF.
inline void WriteCourse(const TempDir& course, const std::string& lesson) {
  WriteFixedFiles(course);
  course.Write("QKEXP.DEF", kShared);
  course.Write("L1.DEF", lesson);
}

}  // namespace slate::testing
