// Fuzz target: a hostile lesson file run end to end, its path and every window, under a
// short script of clicks and keys, and every window's words then read as a voice reads them.
// Nothing may crash, read outside a buffer or wait for ever.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "defs/course_files.h"
#include "platform/files/course_dir.h"
#include "platform/files/exit.h"
#include "platform/files/script.h"
#include "platform/files/trace.h"
#include "platform/machine/headless.h"
#include "shell/lesson_path.h"
#include "shell/spoken_words.h"
#include "windows/interpreter.h"

namespace {

slate::platform::Script Clicks(const std::uint8_t* data, std::size_t size) {
  // The script follows from the input's first bytes, so the fuzzer steers the picks too.
  std::string text;
  for (std::size_t i = 0; i < 48; ++i) {
    const std::uint8_t b = size > 0 ? data[i % size] : 0;
    switch (b % 5) {
      case 0: text += "key " + std::string(1, static_cast<char>('A' + b % 26)) + "\n"; break;
      case 1: text += "key ENTER\n"; break;
      default:
        text += "click " + std::to_string((b * 7 + i * 13) % 320) + " " + std::to_string((b * 3 + i * 11) % 200) + "\n";
    }
  }
  std::string error;
  auto events = slate::platform::ParseScript(text, &error);
  return events ? std::move(*events) : slate::platform::Script{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  slate::platform::Trace trace;
  slate::platform::HeadlessPlatform plat(Clicks(data, size), trace, {});
  slate::platform::CourseDir dir("/nonexistent-slate-fuzz-course");
  slate::Runtime rt(plat, dir, trace);
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    // The lesson as the shared file, so that its windows are the lesson's from the first on.
    slate::defs::LoadSharedFile(rt, bytes);
    rt.defs.FirstLessonWindow = 1;
    rt.defs.IncludeEnd = 1;
    slate::shell::RunLessonPath(rt);
    for (std::int16_t i = 1; i <= rt.defs.WindowCount; ++i) slate::windows::RunWindow(rt, i);
  } catch (const slate::platform::ProgramExit&) {
  }
  for (std::int16_t i = 1; i <= rt.defs.WindowCount; ++i) (void)slate::shell::WindowWords(rt, i);
  (void)slate::shell::WaitedWindowWords(rt);
  return 0;
}
