// Fuzz target: the lesson checker over a course of hostile files. The input is the course's
// shared definitions file and a lesson, cut at its first 1Ah 00h pair (or in half), held in a
// course file in memory beside a picture, a library and a font; the checker reads it all as
// slate-check does, and every finding it gives is one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "check/checker.h"
#include "check/report.h"
#include "core/runtime.h"
#include "gfx/packed.h"
#include "gfx/shapes.h"
#include "platform/files/archive.h"
#include "platform/files/course_dir.h"
#include "platform/files/course_folder.h"
#include "platform/files/exit.h"
#include "platform/files/trace.h"
#include "platform/machine/headless.h"

namespace {

using namespace slate;

std::shared_ptr<const platform::Archive> Course(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = text.find(std::string_view("\x1a\0", 2));
  const std::string_view shared = cut == std::string_view::npos ? text.substr(0, size / 2) : text.substr(0, cut);
  const std::string_view lesson = cut == std::string_view::npos ? text.substr(size / 2) : text.substr(cut + 2);
  auto bytes = [](std::string_view s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
  platform::Archive course;
  course.has_course = true;
  // In byte order of name, as a course file holds them.
  course.files.push_back({"5x5.fon", std::vector<std::uint8_t>(1792, 0x70)});
  course.files.push_back({"LESSON.DEF", bytes(lesson)});
  course.files.push_back({"P.SCR", gfx::PackBytes(std::vector<std::uint8_t>(gfx::kScreenImageBytes, 0x1B))});
  course.files.push_back({std::string(platform::kSharedDefinitions), bytes(shared)});
  course.files.push_back({"QKSHAPE.LIB", gfx::BuildShapeLibrary({gfx::MakeSolidImage(8, 8, 1), gfx::MakeSolidImage(3, 40, 2)})});
  return std::make_shared<const platform::Archive>(std::move(course));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::CourseDir dir("course.slate", Course(data, size));
  platform::Trace trace;
  platform::HeadlessPlatform plat(trace);
  Runtime rt(plat, dir, trace);
  check::Options options;
  options.lessons = {"LESSON"};
  check::Report report;
  check::Checker checker(options, rt, report);
  try {
    checker.Run();
  } catch (const platform::CourseFileTooLarge&) {
  }
  for (const check::Finding& f : report.Final())
    if (check::FormatFinding(f).find('\n') != std::string::npos) std::abort();
  return 0;
}
