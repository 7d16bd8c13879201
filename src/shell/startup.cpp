// Start-up, the lesson loop and shut-down, and the program entry around them.
#include "shell/startup.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <new>

#include "defs/lines.h"
#include "defs/loader.h"
#include "gfx/font.h"
#include "gfx/packed.h"
#include "gfx/pointer.h"
#include "gfx/shapes.h"
#include "gfx/surface.h"
#include "platform/exit.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "platform/script.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/chooser.h"
#include "shell/lesson_path.h"
#include "shell/options.h"
#include "shell/runtime.h"
#include "shell/screens.h"
#include "shell/session.h"

namespace slate::shell {

namespace {

constexpr std::array<int, 16> kStartPalette = {0, 54, 17, 33, 39, 43, 4, 7, 2, 27, 1, 25, 60, 52, 38, 15};

[[noreturn]] void CannotRead(std::string_view name, int status, std::string_view what) {
  throw platform::ProgramExit{status, std::string(name) + ": cannot read the " + std::string(what)};
}

std::vector<std::uint8_t> ReadDefinitions(Runtime& rt, std::string_view name, int status,
                                          std::string_view what) {
  auto bytes = rt.dir.Read(name);
  if (!bytes) CannotRead(name, status, what);
  return std::move(*bytes);
}

// Loads a named include or lesson file behind the windows already in the table.
void LoadFile(Runtime& rt, std::string_view name, std::string_view what) {
  const auto bytes = ReadDefinitions(rt, name, 104, what);
  defs::LoadDefinitions(rt, bytes, rt.defs.WindowCount, '#', name);
}

// One pass of the lesson loop; false when the lesson's file does not exist.
bool RunLesson(Runtime& rt, const std::string& argument) {
  ShellState& sh = rt.shell;
  defs::DefsState& d = rt.defs;
  sh.current_lesson = defs::Cut(ChooseLessonName(argument, sh.NextLessonName), 30);
  sh.NextLessonName.clear();
  d.LessonPath.clear();

  const defs::IncludeLookup include = defs::FindIncludeName(rt, defs::Cut(sh.current_lesson + ".def", 30));
  if (!include.opened) return false;

  if (!include.include_name.empty() && include.include_name != sh.loaded_include) {
    if (!sh.loaded_include.empty()) defs::ReleaseStore(rt, defs::Block::kInclude);
    sh.loaded_include = include.include_name;
    d.WindowCount = static_cast<std::int16_t>(d.FirstLessonWindow - 1);
    defs::ReserveStore(rt, defs::Block::kInclude, defs::kIncludeStoreBytes);
    LoadFile(rt, include.include_name, "include file");
    d.IncludeEnd = static_cast<std::int16_t>(d.WindowCount + 1);
  } else {
    d.WindowCount = static_cast<std::int16_t>(d.IncludeEnd - 1);
  }

  defs::ReserveStore(rt, defs::Block::kLesson, defs::kLessonStoreBytes);
  if (sh.current_lesson.find('.') == std::string::npos) sh.current_lesson = defs::Cut(sh.current_lesson + ".DEF", 30);
  LoadFile(rt, sh.current_lesson, "lesson file");
  rt.trace.Line("lesson", {sh.current_lesson});
  rt.plat.SetTitle(FolderName(rt.dir.Root()) + " - " + sh.current_lesson);

  RunLessonPath(rt);

  // The lesson's windows point into its block: they go with it.
  defs::ReleaseStore(rt, defs::Block::kLesson);
  d.WindowCount = static_cast<std::int16_t>(d.IncludeEnd - 1);
  return true;
}

// The whole file, or nothing when it cannot be read (a directory opens but does not read).
std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  try {
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
  } catch (const std::ios_base::failure&) {
    // The library reports some read errors by throwing from the stream buffer.
    return std::nullopt;
  }
}

void PrintError(const std::string& message) { std::fprintf(stderr, "slate: %s\n", message.c_str()); }

}  // namespace

void InstallHebrewFont(Runtime& rt) {
  rt.shell.hebrew_font.fill(0);
  rt.shell.hebrew_font_loaded = false;
  auto bytes = rt.dir.Read("zrhebrew.fnt");
  if (!bytes) return;
  const std::size_t n = std::min(bytes->size(), kHebrewFontBytes);
  std::copy_n(bytes->begin(), n, rt.shell.hebrew_font.begin());
  rt.shell.hebrew_font_loaded = true;
}

void StartDevices(Runtime& rt) {
  gfx::LoadSmallFont(rt);
  gfx::InitGraph(rt);
  std::int16_t status = 0, buttons = 0;
  gfx::MouseReset(rt, status, buttons);
  if (status == 0) rt.gfx.no_mouse = true;
  gfx::SetAllPalette(rt, kStartPalette);
  InstallHebrewFont(rt);
  for (int list = 1; list <= 3; ++list) gfx::ClearShapeList(rt, list);
  rt.win.ChosenKey = 0;
  gfx::ClearDevice(rt);
  gfx::MouseHide(rt);
  gfx::LoadShapeLibrary(rt, "QKSHAPE.LIB", 3);
}

int RunPlayer(Runtime& rt, const std::vector<std::string>& args) {
  rt.plat.SetTitle(FolderName(rt.dir.Root()));
  StartDevices(rt);
  gfx::ShowScreenImage(rt, std::string(ScreenNameTable[1]) + ".SCR");
  ShowOpeningScreen(rt);

  defs::ReserveStore(rt, defs::Block::kShared, defs::kSharedStoreBytes);
  auto shared = rt.dir.Read("QKEXP.DEF");
  if (!shared) throw platform::ProgramExit{2, "QKEXP.DEF: cannot open the shared definitions file"};
  defs::LoadDefinitions(rt, *shared, 0, '#', "QKEXP.DEF");
  rt.defs.FirstLessonWindow = static_cast<std::int16_t>(rt.defs.WindowCount + 1);
  rt.defs.IncludeEnd = rt.defs.FirstLessonWindow;

  ShowCreditScreen(rt);

  std::size_t first = 0;
  if (!args.empty() && (args[0] == "N" || args[0] == "n")) {
    rt.shell.AuthoringMode = true;
    first = 1;
  }
  std::size_t i = first;
  while (i < args.size()) {
    if (!RunLesson(rt, args[i])) break;
    if (rt.shell.NextLessonName.empty()) ++i;
  }

  // The closing window's lines live in the shared block: run it before the block goes.
  RunClosingWindow(rt);
  defs::ReleaseStore(rt, defs::Block::kShared);
  gfx::FreeShapeList(rt, 3);
  return 0;
}

int Start(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return Start(arguments);
}

int Start(const std::vector<std::string>& arguments) {
  std::string error;
  auto parsed = ParseOptions(arguments, &error);
  if (!parsed) {
    PrintError(error);
    return 64;
  }
  const Options o = TakeCourseFolder(*parsed);
  if (o.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }
  if (o.list) return ListCourse(o);

  platform::Trace trace;
  if (!o.trace.empty() && !trace.OpenFile(o.trace)) {
    PrintError("cannot write the trace file " + o.trace);
    return 64;
  }
  // From here on the trace is open, so a refused command line ends like any other run.
  auto refuse = [&trace](const std::string& message) {
    PrintError(message);
    trace.Line("exit", {"64"});
    return 64;
  };
  std::vector<platform::ScriptEvent> script;
  if (!o.script.empty()) {
    auto text = ReadWholeFile(o.script);
    if (!text) return refuse("cannot read the script " + o.script);
    auto events = platform::ParseScript(*text, &error);
    if (!events) return refuse(o.script + ":" + error);
    script = std::move(*events);
    if (o.no_mouse) {
      for (const auto& e : script) {
        using K = platform::ScriptEvent::Kind;
        if (e.kind == K::kClick || e.kind == K::kRightClick || e.kind == K::kMove) {
          return refuse(o.script + ":" + std::to_string(e.line) +
                        ": pointer events cannot be used with --no-mouse (the pointer moves only by keys)");
        }
      }
    }
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(o.dir, ec)) return refuse("the course directory " + o.dir + " does not exist");
  const auto settings = ResolveWindowSettings(o, !o.headless, &error);
  if (!settings) return refuse(error);

  std::unique_ptr<platform::Platform> plat;
  if (o.headless) {
    plat = std::make_unique<platform::HeadlessPlatform>(std::move(script), trace,
                                                        platform::HeadlessPlatform::Options{o.no_mouse});
  } else {
    platform::WindowOptions w;
    w.scale = settings->scale.value_or(kDefaultScale);
    w.fullscreen = settings->fullscreen.value_or(false);
    w.fit = settings->fit.value_or(false);
    w.aspect = settings->aspect.value_or(false);
    w.mute = settings->mute.value_or(false);
    w.no_mouse = o.no_mouse;
    w.record_path = o.record;
    w.script = std::move(script);
    plat = platform::CreateSdlPlatform(w, trace, &error);
    if (!plat) {
      PrintError(error);
      trace.Line("exit", {"1"});
      return 1;
    }
  }

  int status = 0;
  try {
    status = PlayCourses(*plat, trace, CourseRequest{o.dir, o.args, o.choose, !o.headless});
  } catch (const platform::ProgramExit& e) {
    status = e.status;
    if (!e.message.empty()) PrintError(e.message);
    if (e.script_end) PrintError("the input script " + o.script + (o.script.empty() ? "" : " ") +
                                 "was used up while the player waited for input");
  } catch (const std::bad_alloc&) {
    status = 203;
    PrintError("out of memory");
  }
  if (!o.shot.empty()) {
    std::string png_error;
    if (!platform::WriteScreenPng(o.shot, plat->DisplayMemory(), plat->BackgroundColour(), &png_error))
      PrintError("cannot write " + o.shot + ": " + png_error);
  }
  trace.Line("exit", {std::to_string(status)});
  return status;
}

}  // namespace slate::shell
