// Test rig: a fresh headless player over a temporary course directory.
#include "support/rig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>

#include "defs/course_files.h"
#include "platform/files/png.h"
#include "platform/files/script.h"

namespace slate::testing {

// Sets up a course directory on disk, a headless platform fed by a script, and a runtime over
// both, then answers a test's questions from the trace, the window table and the display.
// Definitions go to the runtime as text through LoadCourse, without touching the disk. The
// directory belongs to the rig and is removed with it.
TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The random number keeps test processes running side by side apart; the counter separates
  // directories within one process.
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("slate-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

// The error code overload keeps a failed removal from throwing out of the destructor.
TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// Declare this after the TempDir it enters, so that the old directory is restored before the new
// one is deleted.
InDirectory::InDirectory(const std::filesystem::path& dir) : before_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir);
}

InDirectory::~InDirectory() {
  std::error_code ec;
  std::filesystem::current_path(before_, ec);
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void TempDir::Write(const std::string& name, std::string_view contents) const {
  std::filesystem::path p = path_ / name;
  // Lets a name hold subfolders, as in "a/b.txt".
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

void TempDir::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

namespace {
// A bad script marks the test failed but still yields an empty script, so the Rig constructor can
// finish.
platform::Script Parse(std::string_view text) {
  if (text.empty()) return {};
  std::string error;
  auto events = platform::ParseScript(text, &error);
  EXPECT_TRUE(events.has_value()) << "bad test script: " << error;
  return events ? std::move(*events) : platform::Script{};
}
}  // namespace

// Members are built in declaration order, not list order: course and trace must come before dir,
// plat and rt, which use them.
Rig::Rig(std::string_view script, bool no_mouse)
    : dir(course.Path()),
      plat(Parse(script), trace, platform::HeadlessPlatform::Options{no_mouse}),
      rt(plat, dir, trace) {
  trace.KeepInMemory();
}

void Rig::Script(std::string_view text) { plat.AppendScript(Parse(text)); }

std::vector<std::string> Rig::TraceLines(std::string_view word) const {
  std::vector<std::string> out;
  for (const std::string& line : trace.Lines()) {
    // The added space makes this match whole words: "window" keeps "window MENU" but not "windows
    // 3".
    if (word.empty() || line == word || line.rfind(std::string(word) + " ", 0) == 0) out.push_back(line);
  }
  return out;
}

std::vector<std::string> Rig::WindowNames() const {
  std::vector<std::string> names;
  // Drops "window ", seven characters, and keeps the rest, so names with spaces survive.
  for (const std::string& line : TraceLines("window")) names.push_back(line.substr(7));
  return names;
}

std::int16_t Rig::IndexOf(std::string_view name) const {
  // Counting starts at 1, which leaves 0 free to mean not found.
  for (std::int16_t i = 1; i <= rt.defs.WindowCount; ++i) {
    if (rt.defs.windows[static_cast<std::size_t>(i)].Name == name) return i;
  }
  return 0;
}

namespace {
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
}  // namespace

void Rig::LoadLesson(std::string_view shared, std::string_view lesson, std::string_view include) {
  LoadCourse(rt, shared, lesson, include);
}

void LoadCourse(Runtime& rt, std::string_view shared, std::string_view lesson, std::string_view include) {
  defs::LoadSharedFile(rt, Bytes(shared));
  if (!include.empty()) defs::LoadIncludeFile(rt, "INCLUDE.DEF", Bytes(include));
  defs::LoadLessonFile(rt, "LESSON.DEF", Bytes(lesson));
}

int ScreenPixel(Rig& rig, int x, int y) { return platform::DisplayPixel(rig.plat.DisplayMemory(), x, y); }

}  // namespace slate::testing
