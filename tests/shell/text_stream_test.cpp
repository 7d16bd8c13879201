// The text stream (--text): its lines for a fixture course, the demo walkthrough against its
// golden stream and against slate-text decode, and the stream's file as a run writes it.
#include "shell/text_stream.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "input/activate.h"
#include "input/pick.h"
#include "run_slate.h"
#include "support/golden.h"
#include "support/window_fixtures.h"
#include "text/codepage.h"
#include "text/lesson_text.h"

namespace slate::shell {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::Rig;
using testing::RunByName;
using testing::TempDir;

// Runs get a copy of this folder, while the tests read it directly for the script and as the
// untouched text to compare with.
const fs::path kDemo = fs::path(SLATE_SOURCE_DIR) / "demo";

// The lines a stream wrote, kept in memory.
class MemorySink : public LineSink {
 public:
  // The view may not outlive the call, so each line is copied into a string of its own.
  void WriteLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// A rig whose record of what the learner sees goes to a text stream in memory.
struct StreamRig {
  // The members are built in the order they are declared, so the sink exists before the stream
  // that takes it. The observer is the address of this object's own stream: a copied or moved
  // StreamRig would still point at the old one.
  explicit StreamRig(std::string_view script = "") : rig(script), stream(sink) { rig.rt.seen.observer = &stream; }
  Rig rig;
  MemorySink sink;
  TextStream stream;
};

// The Hebrew given to this in the course below is written back to front, as a lesson line holds
// it: "הלאש" in the BAR line is expected from the stream as "שאלה".
std::string CodePage(std::string_view utf8) { return text::ToCodePage(text::DecodeUtf8(utf8).text).bytes; }

// ASK in slot 1 (10,10)-(300,190) shows NOTE (slot 2) between its lines; its hot spots: YES in
// its box, NO beside its box, and one with nothing near it.
const std::string kAskCourse =
    "#FRA=1,10,10,300,190,1,2\n"
    "#FRA=2,10,150,300,190,1,2\n"
    "#WIN=0,ASK,1\n"
    "(#BAR=1,3,1," + CodePage("הלאש") + "\n"
    "(WHICH IS RIGHT?\n"
    "(    YES          NO\n"
    "(#SHO=NOTE\n"
    "(" + CodePage("! םולש") + "\n"
    "#ICO=1,24,16,45,24,100,C,Y\n"
    "#ICO=2,90,16,100,24,100,N,Q\n"
    "#ICO=3,200,150,220,160,100,D,P\n"
    "#END\n"
    "#WIN=0,NOTE,2\n"
    "(A NOTE\n"
    "#END\n";

// No wait happens here, so the hot spots of ASK do not appear in the expected lines.
TEST(TextStreamTest, WritesEachWindowsTextsInReadingOrderAndAgainAfterAWindowInsideIt) {
  StreamRig s;
  s.rig.LoadLesson(kAskCourse, "");
  RunByName(s.rig, "ASK");
  EXPECT_EQ(s.sink.lines, (std::vector<std::string>{
                              "window ASK",
                              "title rtl שאלה",
                              "text ltr WHICH IS RIGHT?",
                              "text ltr YES          NO",
                              "window NOTE",
                              "text ltr A NOTE",
                              "window ASK",  // ASK goes on after the window its SHO line showed
                              "text rtl שלום !",
                          }));
}

// A choice gives the middle of its hot spot on the screen. For YES the box 24-45 by 16-24 is
// offset by the window's corner (10,10): 10 + (24 + 45) / 2 = 44 in whole numbers, and 10 + (16 +
// 24) / 2 = 30.
TEST(TextStreamTest, ListsTheHotSpotsOfAWaitOnceUntilSomethingChanges) {
  // One click for each of the first two waits. The point (40,30) falls in hot spot 1, which covers
  // 34-55 across and 26-34 down on the screen.
  StreamRig s("click 40 30\nclick 40 30\n");
  s.rig.LoadLesson(kAskCourse, "");
  const std::int16_t ask = RunByName(s.rig, "ASK");
  // Drops what showing the window wrote, so that the list of choices starts at index 0.
  s.sink.lines.clear();
  input::WaitForPick(s.rig.rt, ask, input::ButtonSet{});
  const std::vector<std::string> choices = {
      "choices ASK",
      "choice 1 44 30 - ltr YES",
      "choice 2 105 30 - ltr NO",
      "choice 3 220 165 - ltr answer 3",
  };
  EXPECT_EQ(s.sink.lines, choices);
  // The same wait again, with nothing drawn in between: not listed again.
  input::WaitForPick(s.rig.rt, ask, input::ButtonSet{});
  EXPECT_EQ(s.sink.lines, choices);
  // A pick marks YES: the mark is written, and the next wait lists the hot spots with it.
  input::ActivateHotSpot(s.rig.rt, ask, 1);
  // The first two waits used up the clicks given at the start, so the third needs its own.
  s.rig.Script("click 40 30\n");
  input::WaitForPick(s.rig.rt, ask, input::ButtonSet{});
  // Skips the four lines already checked, the heading and its three choices, to leave what the
  // pick and the third wait added.
  const std::vector<std::string> after(s.sink.lines.begin() + 4, s.sink.lines.end());
  EXPECT_EQ(after, (std::vector<std::string>{
                       "mark ASK 1 right ltr YES",
                       "choices ASK",
                       "choice 1 44 30 right ltr YES",
                       "choice 2 105 30 - ltr NO",
                       "choice 3 220 165 - ltr answer 3",
                   }));
}

// The golden stream of the demo walkthrough.
TEST(TextStreamTest, TheDemoWalkthroughStreamsItsGoldenText) {
  TempDir course, work;
  testing::CopyDemoFiles(course.Path());
  // The stream's relative name is resolved in the work folder, apart from the course files.
  const testing::SlateRun run =
      testing::RunSlate(course, ReadText(kDemo / "DEMO.script"), {"--text", "demo.text"}, {"DEMO"}, &work);
  // A run that failed may have stopped early, so its stream is not compared at all.
  ASSERT_EQ(run.status, 0) << run.err;
  testing::ExpectTextMatches(ReadText(work.Path() / "demo.text"), "shell", "DEMO.text");
}

// The texts slate-text decode gives a lesson file: each drawn text of each line, its direction
// mark left out, as the player's text stream writes it.
std::set<std::string> DecodedTexts(const fs::path& lesson) {
  TempDir d;
  const std::string cmd = std::string("'") + SLATE_TOOLS_DIR + "/slate-text' decode '" + lesson.string() + "' '" +
                          (d.Path() / "out.txt").string() + "'";
  // A function that returns a value cannot use ASSERT, so a failed decode is recorded and the
  // reading goes on with whatever was written.
  EXPECT_EQ(std::system(cmd.c_str()), 0) << lesson;
  std::set<std::string> out;
  std::ifstream in(d.Path() / "out.txt");
  for (std::string line; std::getline(in, line);) {
    for (const std::string mark : {"\u200E", "\u200F"}) {
      // A mark takes three bytes in UTF-8, and all of them must go for the rest to compare equal.
      for (std::size_t at = line.find(mark); at != std::string::npos; at = line.find(mark)) line.erase(at, mark.size());
    }
    // Only blanks at the ends go; those inside stay, as in "YES          NO".
    const auto trimmed = [](std::string t) {
      while (!t.empty() && t.back() == ' ') t.pop_back();
      while (!t.empty() && t.front() == ' ') t.erase(0, 1);
      return t;
    };
    // The first character is the line's sign, so "(A NOTE" gives "A NOTE". Other kinds of line add
    // entries too, which does no harm because the set is only searched for texts the player reads.
    if (line.size() > 1) out.insert(trimmed(line.substr(1)));
    const std::size_t bar = line.find("#BAR=");
    if (bar == std::string::npos) continue;
    std::size_t at = bar + 5;
    // The title follows three numbers: in "#BAR=1,3,1,TITLE" the third step lands on the T.
    for (int comma = 0; comma < 3 && at != std::string::npos; ++comma) at = line.find(',', at) + 1;
    // With no further comma the length is huge, and substr cuts it to the end of the line.
    if (at != std::string::npos && at != 0) out.insert(trimmed(line.substr(at, line.find(',', at) - at)));
  }
  return out;
}

// The check goes one way: each text in the golden stream must be among the decoded ones, while
// decoded texts that the walkthrough does not reach are allowed.
TEST(TextStreamTest, EveryTextOfTheDemoWalkthroughIsWhatSlateTextDecodeReads) {
  std::set<std::string> decoded;
  for (const auto& e : fs::directory_iterator(kDemo)) {
    if (e.path().extension() != ".DEF") continue;
    const std::set<std::string> texts = DecodedTexts(e.path());
    decoded.insert(texts.begin(), texts.end());
  }
  std::ifstream golden(fs::path(SLATE_TEST_DATA) / "shell" / "DEMO.text");
  int texts = 0;
  for (std::string line; std::getline(golden, line);) {
    const bool text = line.rfind("text ", 0) == 0 || line.rfind("title ", 0) == 0;
    if (!text) continue;
    ++texts;
    // Skips the kind and the direction: "text ltr A NOTE" leaves "A NOTE".
    const std::string words = line.substr(line.find(' ', line.find(' ') + 1) + 1);
    EXPECT_EQ(decoded.count(words), 1u) << "the player reads \"" << words << "\", which slate-text decode does not give";
  }
  // A missing or empty golden file would run the loop without a single check, so a least number of
  // texts is required.
  EXPECT_GT(texts, 150);
}

TEST(TextStreamTest, AStreamFileIsAppendedToAndStandardOutputTakesADash) {
  TempDir course, work;
  testing::CopyDemoFiles(course.Path());
  work.Write("kept.text", "an earlier run\n");
  const testing::SlateRun appended =
      testing::RunSlate(course, "key ENTER\nkey ENTER\n", {"--text", "kept.text"}, {"DEMO"}, &work);
  // Two keys do not finish the walkthrough: status 3 means that the script ran out.
  EXPECT_EQ(appended.status, 3) << appended.err;
  const std::string text = ReadText(work.Path() / "kept.text");
  EXPECT_EQ(text.rfind("an earlier run\nwindow ABMENU\n", 0), 0u) << text;
  const testing::SlateRun to_stdout = testing::RunSlate(course, "key ENTER\nkey ENTER\n", {"--text", "-"}, {"DEMO"}, &work);
  // The same script must give the same stream, so standard output equals the file without its
  // earlier line, and holds nothing else.
  EXPECT_EQ(ReadText(work.Path() / "stdout.txt"), text.substr(std::string("an earlier run\n").size()));
}

TEST(TextStreamTest, RefusesATargetItMustNotWriteAndAFailedWriteIsAFailure) {
  TempDir course, work;
  testing::CopyDemoFiles(course.Path());
  fs::create_directory(work.Path() / "dir");
  work.Write("target", "kept");
  // The link leads to a file with known contents, so the check after the loop shows whether a run
  // wrote through it.
  fs::create_symlink(work.Path() / "target", work.Path() / "link");
  const struct {
    std::string target;
    const char* message;
  } cases[] = {
      {"dir", "dir: is a directory"},
      {"link", "link: is a symbolic link"},
      {"input.script", "input.script: is the input input.script of this run too"},
      {(course.Path() / "DEMO.DEF").string(), "it is a file of the course folder"},
      {"missing/folder/out.text", "No such file or directory"},
  };
  for (const auto& c : cases) {
    const testing::SlateRun run = testing::RunSlate(course, "key ENTER\n", {"--text", c.target}, {"DEMO"}, &work);
    EXPECT_EQ(run.status, 64) << c.target;
    EXPECT_NE(run.err.find("cannot write the text stream"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_EQ(ReadText(work.Path() / "target"), "kept");
  EXPECT_EQ(ReadText(course.Path() / "DEMO.DEF"), ReadText(kDemo / "DEMO.DEF"));
  // On Linux this device can be opened but refuses each write for lack of space, so the failure
  // comes from writing and not from opening.
  const testing::SlateRun full = testing::RunSlate(course, "key ENTER\nkey ENTER\n", {"--text", "/dev/full"}, {"DEMO"}, &work);
  EXPECT_EQ(full.status, 64);
  EXPECT_NE(full.err.find("cannot write the text stream /dev/full: cannot write: No space left on device"),
            std::string::npos)
      << full.err;
}

}  // namespace
}  // namespace slate::shell
