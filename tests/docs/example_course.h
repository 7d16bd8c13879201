// The manual's examples made into course folders and played as an author plays them: the
// files of an example are written into a copy of the tutorial's folder, its commands run there
// with the programs of this build, and what they wrote is held against what the manual shows.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "docs/lines_match.h"
#include "docs/manual.h"
#include "platform/files/script.h"
#include "support/rig.h"
#include "text/lesson_text.h"

namespace slate::docs {

namespace fs = std::filesystem;

// The tutorial's example: its folder is the course every other example of the manual is for.
inline constexpr std::string_view kTutorial = "shalom";

// Where the manual says the demo course is installed; the tests take it from the source tree,
// standing in for the package that put it there.
inline constexpr std::string_view kInstalledDemo = "/usr/share/slate/demo";

// The definitions file a lesson block stands for: a .txt source is what slate-text turns into
// the .DEF of the same name, any other name is the file itself.
inline std::string DefinitionsName(std::string_view name) {
  const std::string n(name);
  const std::size_t dot = n.rfind('.');
  if (dot != std::string::npos && n.substr(dot) == ".txt") return n.substr(0, dot) + ".DEF";
  return n;
}

// The lesson text in the lessons' code page, as `slate-text encode` writes it; the conversion's
// complaint when it refuses the text.
inline text::Conversion Encoded(const Block& b) { return text::EncodeLessonText(b.text, text::Direction::kAuto); }

// Whether a definitions text holds a lesson path (a PAT line), which makes it a lesson.
inline bool HoldsPath(std::string_view text) { return text.find("#PAT") != std::string_view::npos; }

// The text with every `from` replaced by `to`.
inline std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// What one run of commands gave.
struct CommandRun {
  int status = -1;
  std::vector<std::string> printed;  // standard output, then standard error
};

// Runs shell commands in `folder` as an author types them there, with this build's programs
// first on the path.
inline CommandRun RunCommands(const fs::path& folder, const std::string& commands) {
  testing::TempDir logs;
  const std::string demo = (fs::path(SLATE_SOURCE_DIR) / "demo").string();
  logs.Write("commands.sh", Replaced(commands, kInstalledDemo, demo));
  const std::string cmd = "cd '" + folder.string() + "' && PATH='" + SLATE_TOOLS_DIR + "':\"$PATH\" sh '" +
                          (logs.Path() / "commands.sh").string() + "' > '" + (logs.Path() / "out").string() +
                          "' 2> '" + (logs.Path() / "err").string() + "'";
  const int raw = std::system(cmd.c_str());
  CommandRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.printed = SplitLines(ReadText(logs.Path() / "out"));
  for (std::string& line : SplitLines(ReadText(logs.Path() / "err"))) run.printed.push_back(std::move(line));
  return run;
}

// The script extension: a lesson's script is named after it.
inline constexpr std::string_view kScriptExtension = ".script";

// The lesson of an example that a plain run plays: its one definitions file with a path, or,
// when it has none of its own, the tutorial's lesson its script is named after.
inline std::optional<std::string> LessonOf(const std::vector<const Block*>& blocks) {
  std::optional<std::string> lesson;
  for (const Block* b : blocks) {
    if (b->kind != Kind::kLesson || !HoldsPath(b->text)) continue;
    const std::string def = DefinitionsName(b->name);
    if (lesson && *lesson != def) return std::nullopt;
    lesson = def;
  }
  if (lesson) return lesson;
  for (const Block* b : blocks) {
    const std::size_t at = b->name.rfind(kScriptExtension);
    if (b->kind == Kind::kScript && at != std::string::npos) return b->name.substr(0, at) + ".DEF";
  }
  return std::nullopt;
}

// The command line of the plain run the manual describes: the lesson headless, with its
// script when the example has one, its trace written to LESSON.trace.
inline std::string PlainRunCommand(const std::vector<const Block*>& blocks, const std::string& lesson_file) {
  const std::string lesson = lesson_file.substr(0, lesson_file.rfind('.'));
  std::string cmd = "slate --headless";
  for (const Block* b : blocks) {
    if (b->kind == Kind::kScript && b->name == lesson + std::string(kScriptExtension)) cmd += " --script " + b->name;
  }
  return cmd + " --trace " + lesson + ".trace " + lesson + "\n";
}

// Builds an example's folder block by block: files are written, commands run, traces and
// output compared; each difference is a failure that names the block.
class ExampleCourse {
 public:
  // The example's folder starts as a copy of `base` (empty: an empty folder).
  ExampleCourse(std::string example, const fs::path& base) : example_(std::move(example)) {
    if (!base.empty()) fs::copy(base, folder_.Path(), fs::copy_options::recursive);
  }

  // The example's course folder.
  const fs::path& Folder() const { return folder_.Path(); }

  // Carries out every block of the example in the manual's order.
  void Build(const Manual& m) {
    const std::vector<const Block*> blocks = BlocksOf(m, example_);
    for (const Block* b : blocks) Apply(blocks, *b);
  }

 private:
  // Does what one block of the example asks: writes it, runs it or compares with it.
  void Apply(const std::vector<const Block*>& blocks, const Block& b) {
    switch (b.kind) {
      case Kind::kLesson:
        WriteLesson(b);
        break;
      case Kind::kScript:
        CheckScript(b);
        WriteFile(b, b.text);
        break;
      case Kind::kFile:
        WriteFile(b, b.text);
        break;
      case Kind::kSh:
        last_ = RunCommands(Folder(), b.text);
        EXPECT_EQ(last_.status, 0) << Where(b) << ": the commands ended with status " << last_.status << ":\n"
                                   << Listed(last_.printed);
        break;
      case Kind::kTrace:
        CompareTrace(blocks, b);
        break;
      case Kind::kOutput:
        CompareLines(b, last_.printed, "printed");
        break;
      case Kind::kText:
        break;
    }
  }

  // Writes the block's file into the folder under the name it gives.
  void WriteFile(const Block& b, const std::string& bytes) {
    ASSERT_FALSE(b.name.empty()) << Where(b) << ": a file of an example needs its name";
    folder_.Write(b.name, bytes);
  }

  // A .txt source is written as the author wrote it; a .DEF as slate-text writes it.
  void WriteLesson(const Block& b) {
    if (DefinitionsName(b.name) != b.name) return WriteFile(b, b.text);
    const text::Conversion c = Encoded(b);
    ASSERT_TRUE(c.ok()) << Where(b) << ": slate-text refuses line " << c.error[0].line << ": " << c.error[0].what;
    WriteFile(b, c.bytes);
  }

  // A script block must be a script the player reads.
  static void CheckScript(const Block& b) {
    std::string error;
    EXPECT_TRUE(platform::ParseScript(b.text, &error).has_value()) << Where(b) << ": not a script: line " << error;
  }

  // A trace that names a file is that file; one that names none is the plain run's.
  void CompareTrace(const std::vector<const Block*>& blocks, const Block& b) {
    std::string file = b.name;
    if (file.empty()) {
      const std::optional<std::string> lesson = LessonOf(blocks);
      ASSERT_TRUE(lesson.has_value()) << Where(b) << ": the example has not one lesson to play";
      last_ = RunCommands(Folder(), PlainRunCommand(blocks, *lesson));
      file = lesson->substr(0, lesson->rfind('.')) + ".trace";
    }
    CompareLines(b, SplitLines(ReadText(Folder() / file)), "wrote the trace");
  }

  // The lines a program wrote must be the lines the block shows, gaps and all.
  static void CompareLines(const Block& b, const std::vector<std::string>& actual, std::string_view what) {
    const std::vector<std::string> expected = SplitLines(b.text);
    EXPECT_TRUE(LinesMatch(expected, actual)) << Where(b) << ": the manual shows\n"
                                              << Listed(expected) << "but the example " << what << "\n"
                                              << Listed(actual);
  }

  std::string example_;
  testing::TempDir folder_;
  CommandRun last_;
};

// The tutorial's folder as its blocks leave it, built once for the test program and removed at
// its end.
inline const fs::path& TutorialFolder() {
  static const std::unique_ptr<ExampleCourse> tutorial = [] {
    auto course = std::make_unique<ExampleCourse>(std::string(kTutorial), fs::path{});
    course->Build(TheManual());
    return course;
  }();
  return tutorial->Folder();
}

}  // namespace slate::docs
