// A fresh player over a temporary course directory, for tests.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"
#include "platform/files/course_dir.h"
#include "platform/files/trace.h"
#include "platform/machine/headless.h"

namespace slate::testing {

// A temporary directory removed with its contents when the object goes.
// The whole of the file at `path`, as bytes; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& path);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  // Writes a file (text or bytes) under the directory.
  void Write(const std::string& name, std::string_view contents) const;
  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

 private:
  std::filesystem::path path_;
};

// Makes a directory the working directory while it lives, so that the relative files a test
// writes (a script's shots) land there; the one before comes back when it goes.
class InDirectory {
 public:
  explicit InDirectory(const std::filesystem::path& dir);
  ~InDirectory();
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::filesystem::path before_;
};

// The whole player on the headless backend: `Rig rig; rig.rt` is ready to use.
// Script lines given to the constructor (or to Script()) drive its input; the trace is kept
// in memory.
struct Rig {
  explicit Rig(std::string_view script = "", bool no_mouse = false);

  // Adds input script lines (the script format); fails the test on a bad line.
  void Script(std::string_view text);
  // Loads definitions as the shell does (LoadCourse below).
  void LoadLesson(std::string_view shared, std::string_view lesson, std::string_view include = "");
  // The names of the windows drawn so far, in order (the `window` trace lines).
  std::vector<std::string> WindowNames() const;
  // The index of the first window of that name in the table, or 0.
  std::int16_t IndexOf(std::string_view name) const;
  // The trace lines whose first word is `word` (all lines when empty).
  std::vector<std::string> TraceLines(std::string_view word = "") const;

  TempDir course;
  platform::Trace trace;
  platform::CourseDir dir;
  platform::HeadlessPlatform plat;
  Runtime rt;
};

// Loads definitions into `rt` as the shell does: `shared` as "QKEXP.DEF" (the shared block),
// then an optional include file ("INCLUDE.DEF"), then `lesson` as the lesson's file ("LESSON.DEF").
void LoadCourse(Runtime& rt, std::string_view shared, std::string_view lesson, std::string_view include = "");

// Display pixel value 0..3 at (x, y) of the rig's screen.
int ScreenPixel(Rig& rig, int x, int y);

}  // namespace slate::testing
