// The manual's fragments as fragments: every fence is marked, lesson text stands only in lesson
// blocks, and every lesson fragment converts and loads through the player's loading sequence.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "defs/course_files.h"
#include "defs/loader.h"
#include "docs/example_course.h"
#include "platform/files/exit.h"
#include "support/rig.h"

namespace slate::docs {
namespace {

// The bytes of a converted file, as the loader takes them.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Whether a text holds a whole window: a WIN line and an END line.
bool HoldsWindow(const std::string& text) {
  bool win = false, end = false;
  for (const std::string& line : SplitLines(text)) {
    win = win || line.rfind("#WIN", 0) == 0;
    end = end || line.rfind("#END", 0) == 0;
  }
  return win && end;
}

// The lesson block of an example that is the definitions file `def`, or the tutorial's.
const Block* DefinitionsBlock(const std::string& example, const std::string& def) {
  for (const std::string& owner : {example, std::string(kTutorial)}) {
    for (const Block* b : BlocksOf(TheManual(), owner)) {
      if (b->kind == Kind::kLesson && DefinitionsName(b->name) == def) return b;
    }
  }
  return nullptr;
}

// Whether the example shows a run that ends because a file exceeds a fixed capacity.
bool ShowsCapacityStop(const std::string& example) {
  const std::string exit_line = "exit " + std::to_string(platform::Code(platform::ExitStatus::kCapacityExceeded));
  for (const Block* b : BlocksOf(TheManual(), example)) {
    if (b->kind != Kind::kTrace) continue;
    for (const std::string& line : SplitLines(b->text))
      if (line == exit_line) return true;
  }
  return false;
}

// Whether a block is a definitions file written as it stands (a lesson saved without
// slate-text, to show what that does): a file block with the extension of one.
bool IsRawDefinitions(const Block& b) {
  return b.kind == Kind::kFile && b.name.size() > 4 && b.name.substr(b.name.size() - 4) == ".DEF";
}

// The bytes the player reads for a block: a lesson block converted, a raw one as written.
std::string PlayerBytes(const Block& b) { return IsRawDefinitions(b) ? b.text : Encoded(b).bytes; }

// Loads a definitions block in the part it plays, as the shell loads a lesson: the shared
// file, the include file the block names, then the block itself; the exit a fault makes, or
// none.
std::optional<platform::ProgramExit> LoadInItsPart(const Block& b) {
  testing::Rig rig;
  const std::string def = DefinitionsName(b.name);
  const std::string shared_name(defs::kSharedFile);
  try {
    if (def == shared_name) {
      defs::LoadSharedFile(rig.rt, Bytes(PlayerBytes(b)));
      return std::nullopt;
    }
    const Block* shared = DefinitionsBlock(b.example, shared_name);
    EXPECT_NE(shared, nullptr) << "no " << shared_name << " for " << Where(b);
    if (shared != nullptr) defs::LoadSharedFile(rig.rt, Bytes(Encoded(*shared).bytes));
    const std::string bytes = PlayerBytes(b);
    const defs::IncludeLine include = defs::ReadIncludeName(Bytes(bytes));
    if (!include.name.empty()) {
      const Block* inc = DefinitionsBlock(b.example, include.name);
      EXPECT_NE(inc, nullptr) << Where(b) << " names the include file " << include.name << ", which the example lacks";
      if (inc != nullptr) defs::LoadIncludeFile(rig.rt, include.name, Bytes(Encoded(*inc).bytes));
    }
    defs::LoadLessonFile(rig.rt, def, Bytes(bytes));
  } catch (const platform::ProgramExit& e) {
    return e;
  }
  return std::nullopt;
}

TEST(FragmentsTest, AreAllMarkedWithWhatTheyAre) {
  for (const Block& b : TheManual().blocks) {
    EXPECT_TRUE(b.known) << Where(b) << ": the fence \"```" << b.info << "\" does not say what the block is";
    // A file is written into its example's folder, so it needs both.
    if (b.kind == Kind::kLesson || b.kind == Kind::kScript || b.kind == Kind::kFile) {
      EXPECT_FALSE(b.example.empty() || b.name.empty()) << Where(b) << ": a file needs its example and its name";
    }
  }
}

// The paragraph just above a block (the blank lines between them skipped), as one text.
std::string ParagraphAbove(const Manual& m, const Block& b) {
  int at = b.line - 2;  // the line above the fence, counted from 0
  while (at >= 0 && m.lines[static_cast<std::size_t>(at)].empty()) --at;
  std::string paragraph;
  for (; at >= 0 && !m.lines[static_cast<std::size_t>(at)].empty(); --at) {
    const std::string& line = m.lines[static_cast<std::size_t>(at)];
    if (line.rfind("```", 0) == 0) break;
    paragraph = line + "\n" + paragraph;
  }
  return paragraph;
}

// The info string is not shown where the manual is read, so an author who is told to save an
// example's files learns their names only from the text above each one.
TEST(FragmentsTest, NameTheirFileInTheTextAboveThem) {
  const Manual& m = TheManual();
  for (const Block& b : m.blocks) {
    if (b.kind != Kind::kLesson && b.kind != Kind::kScript && b.kind != Kind::kFile) continue;
    EXPECT_NE(ParagraphAbove(m, b).find("`" + b.name + "`"), std::string::npos)
        << Where(b) << ": the text above the block does not name its file `" << b.name << "`";
  }
}

TEST(FragmentsTest, HoldLessonTextOnlyInLessonBlocks) {
  for (const Block& b : TheManual().blocks) {
    if (b.kind == Kind::kLesson || IsRawDefinitions(b)) continue;
    EXPECT_FALSE(HoldsWindow(b.text)) << Where(b) << " holds a window but is not marked as a lesson, so no test loads it";
  }
}

TEST(FragmentsTest, ConvertAsSlateTextConvertsThem) {
  for (const Block& b : TheManual().blocks) {
    if (b.kind != Kind::kLesson) continue;
    const text::Conversion c = Encoded(b);
    EXPECT_TRUE(c.ok()) << Where(b) << ": slate-text refuses its line " << (c.ok() ? 0 : c.error[0].line) << ": "
                        << (c.ok() ? "" : c.error[0].what);
  }
}

TEST(FragmentsTest, LoadThroughTheLoadingSequenceWithinTheCapacities) {
  int loaded = 0;
  for (const Block& b : TheManual().blocks) {
    if (b.kind != Kind::kLesson && !IsRawDefinitions(b)) continue;
    const std::optional<platform::ProgramExit> stop = LoadInItsPart(b);
    ++loaded;
    if (ShowsCapacityStop(b.example)) {
      EXPECT_TRUE(stop && stop->status == platform::Code(platform::ExitStatus::kCapacityExceeded))
          << Where(b) << ": its example shows a capacity stop, but the fragment loads";
    } else {
      EXPECT_FALSE(stop.has_value()) << Where(b) << ": the fragment stops the loading: " << stop->message;
    }
  }
  EXPECT_GT(loaded, 0) << "the manual holds no lesson fragment";
}

}  // namespace
}  // namespace slate::docs
