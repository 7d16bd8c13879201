// The browser player's entry: the shell over the page's arguments, the page told the end, and
// what the page keeps that a page has no file for: what the learner sees, as the text stream's
// lines (its accessibility tree reads them), the learner record's lines (the page keeps them in
// the browser's storage), and the lesson run as a learning platform is told of it; and the
// toolbar, which the page offers as buttons beside the hot spots.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <emscripten/emscripten.h>

#include "core/input_state.h"
#include "gfx/packed.h"
#include "platform/web/web_platform.h"
#include "record/lesson_run.h"
#include "record/recorder.h"
#include "shell/startup.h"
#include "shell/text_stream.h"

namespace {

// Lines gathered since the page last took them.
class GatheredLines {
 public:
  void Add(std::string_view line) {
    pending_.append(line);
    pending_ += '\n';
  }
  // The lines gathered, handed over; the page copies them before it calls again.
  const char* Take() {
    taken_ = std::move(pending_);
    pending_.clear();
    return taken_.c_str();
  }

 private:
  std::string pending_;
  std::string taken_;
};

// The text stream's lines, gathered.
class TextLines : public slate::shell::LineSink {
 public:
  void WriteLine(std::string_view line) override { lines.Add(line); }
  GatheredLines lines;
};

// The learner record's lines, gathered: a page's memory takes every line.
class RecordLines : public slate::record::LineSink {
 public:
  bool WriteLine(std::string_view line) override {
    lines.Add(line);
    return true;
  }
  GatheredLines lines;
};

// The lesson run as JSON text: the recorder's now, or the last one's after it went.
class LessonRunText : public slate::record::RunListener {
 public:
  void Watch(const slate::record::Recorder* recorder) override {
    if (recorder_ != nullptr) Read();
    recorder_ = recorder;
  }
  const char* Text() {
    if (recorder_ != nullptr) Read();
    return text_.c_str();
  }

 private:
  void Read() {
    const std::optional<slate::record::LessonRun> run = recorder_->CurrentRun();
    text_ = run ? slate::record::FormatLessonRun(*run) : std::string();
  }

  const slate::record::Recorder* recorder_ = nullptr;
  std::string text_;
};

// The page calls in between the player's waits, so the lines outlive main's frame: they are the
// entry's own, made once.
TextLines& Text() {
  static TextLines text;
  return text;
}
RecordLines& Record() {
  static RecordLines record;
  return record;
}
LessonRunText& Run() {
  static LessonRunText run;
  return run;
}

}  // namespace

// The text stream's lines (the format of shell/text_stream.h, UTF-8) written since the last
// call, for the page; an empty string when there are none.
extern "C" const char* slate_take_text() { return Text().lines.Take(); }

// The learner record's lines (JSON lines shaped as xAPI statements, UTF-8) written since the
// last call, for the page to keep; an empty string when there are none. The page names the
// learner with --learner; --record-progress FILE writes them into the page's own files instead,
// and --no-progress keeps none.
extern "C" const char* slate_take_progress() { return Record().lines.Take(); }

// The lesson run in progress, or the last one, as the learner record knows it (the JSON object of
// record/lesson_run.h: its lesson, the input to continue it from and where that may be cut, its
// right and wrong answers, whether it ran to its end); an empty string before a lesson has begun.
// The page keeps it for a learning platform (cmi.suspend_data and the lesson's status and score).
extern "C" const char* slate_lesson_run() { return Run().Text(); }

// Corner `corner` (0 to 3: X1, Y1, X2, Y2, inclusive screen pixels) of toolbar button `button`
// (1 to 3: exit, menu, check), which picks as a hot spot does wherever the pick wait runs; -1
// for a button or corner there is not.
extern "C" EMSCRIPTEN_KEEPALIVE int slate_toolbar_corner(int button, int corner) {
  slate::input::InputState state;
  slate::input::ResetToolbar(state);
  if (button < 1 || button > slate::input::kToolbarButtons) return -1;
  const slate::defs::HotSpot& b = state.Toolbar[static_cast<std::size_t>(button)];
  switch (corner) {
    case 0: return b.X1;
    case 1: return b.Y1;
    case 2: return b.X2;
    case 3: return b.Y2;
    default: return -1;
  }
}

// The main background's picture file, whose trace line says that the toolbar is on the screen.
extern "C" EMSCRIPTEN_KEEPALIVE const char* slate_main_screen_file() {
  static const std::string file = slate::gfx::ScreenFile(slate::gfx::FixedScreen::kMain);
  return file.c_str();
}

int main(int argc, char** argv) {
  // The page sizes the screen and keeps the mute itself: a page reads no settings file.
  std::vector<std::string> arguments = {"--no-config"};
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  slate::shell::TextStream stream(Text());
  const int status = slate::shell::Start(arguments, slate::shell::PageOutputs{&stream, &Record(), &Run()});
  slate::platform::web::TellPageTheRunEnded(status);
  return status;
}
