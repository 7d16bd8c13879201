// The words a voice reads: runs of one language each, the words of a window, its choices and its
// marks, and the demo walkthrough as a window that reads each new window hears it.
#include "shell/spoken_words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "defs/window_table.h"
#include "input/activate.h"
#include "platform/files/exit.h"
#include "platform/files/script.h"
#include "run_slate.h"
#include "shell/course_speech.h"
#include "shell/lesson_loop.h"
#include "support/forwarding_platform.h"
#include "support/golden.h"
#include "support/window_fixtures.h"
#include "text/codepage.h"

namespace slate::shell {
namespace {

namespace fs = std::filesystem;
using platform::SpokenRun;
using platform::Utterance;
using text::Direction;

const fs::path kDemo = fs::path(SLATE_SOURCE_DIR) / "demo";

std::string CodePage(std::string_view utf8) { return text::ToCodePage(text::DecodeUtf8(utf8).text).bytes; }

// An utterance as lines "LANG TEXT", each under `indent`.
std::string Lines(const Utterance& words, const std::string& indent = "") {
  std::string out;
  for (const SpokenRun& run : words) out += indent + run.language + " " + run.utf8 + "\n";
  return out;
}

TEST(SpokenWordsTest, PartsATextIntoRunsOfOneLanguageEach) {
  struct Case {
    std::string utf8;
    Direction direction;
    Utterance runs;
  };
  const Case cases[] = {
      {"CHAPTER 1: THE FIRST LETTERS - אותיות", Direction::kLeftToRight,
       {{"CHAPTER 1: THE FIRST LETTERS -", "en"}, {"אותיות", "he"}}},
      {"שלום       SHALOM - HELLO, GOODBYE", Direction::kLeftToRight, {{"שלום", "he"}, {"SHALOM - HELLO, GOODBYE", "en"}}},
      {"ALEF א HAS NO SOUND", Direction::kLeftToRight, {{"ALEF", "en"}, {"א", "he"}, {"HAS NO SOUND", "en"}}},
      // Digits and signs before the first letter go with the first run, those between with the one before.
      {"3. תשובה", Direction::kRightToLeft, {{"3. תשובה", "he"}}},
      {"12 + 3 = 15", Direction::kRightToLeft, {{"12 + 3 = 15", "he"}}},
      {"12 + 3 = 15", Direction::kLeftToRight, {{"12 + 3 = 15", "en"}}},
      // Direction marks steer the screen, not the voice; blanks alone are no words.
      {"\u200Fשלום\u200E OK", Direction::kRightToLeft, {{"שלום", "he"}, {"OK", "en"}}},
      {"     ", Direction::kLeftToRight, {}},
      {"", Direction::kLeftToRight, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RunsOf(text::ReadText{c.utf8, c.direction}), c.runs) << c.utf8;
}

// ASK: a Hebrew title, an English line, a Hebrew line; YES inside its box, NO beside it, and one
// hot spot with nothing near it.
const std::string kAskCourse =
    "#FRA=1,10,10,300,190,1,2\n"
    "#WIN=0,ASK,1\n"
    "(#BAR=1,3,1," + CodePage("הלאש") + "\n"
    "(WHICH IS RIGHT?\n"
    "(    YES          NO\n"
    "(" + CodePage("! םולש") + "\n"
    "#ICO=1,24,16,45,24,100,C,Y\n"
    "#ICO=2,90,16,100,24,100,N,Q\n"
    "#ICO=3,200,150,220,160,100,D,P\n"
    "#END\n";

TEST(SpokenWordsTest, AWindowIsItsTitleThenItsLinesAndItsChoicesFollowWithTheirMarks) {
  testing::Rig rig;
  rig.LoadLesson(kAskCourse, "");
  const std::int16_t ask = testing::RunByName(rig, "ASK");
  EXPECT_EQ(Lines(WindowWords(rig.rt, ask)), "he שאלה\nen WHICH IS RIGHT?\nen YES          NO\nhe שלום !\n");
  EXPECT_EQ(WaitedWindowWords(rig.rt), Utterance{}) << "nothing is waited on";
  input::ActivateHotSpot(rig.rt, ask, 1);
  EXPECT_EQ(Lines(MarkWords(rig.rt, ask, 1, seen::Mark::kRight)), "en YES\nen right\n");
  {
    const seen::WaitingOn waiting(rig.rt, ask, {});
    EXPECT_EQ(Lines(WaitedWindowWords(rig.rt)),
              "he שאלה\nen WHICH IS RIGHT?\nen YES          NO\nhe שלום !\n"
              "en YES\nen right\nen NO\nen answer 3\n");
  }
}

// A headless platform that asks for the screen's words as a window that reads each new window
// does: what came, at every pointer read, and the whole screen whenever something came or the
// wait moved to another window.
class ListeningPlatform final : public testing::ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;
  void ReadAloudFrom(platform::SpokenScreen* screen) override { screen_ = screen; }
  void BeginPointerRead() override {
    if (screen_ != nullptr && rt != nullptr) {
      const Utterance news = screen_->TakeNews();
      if (!news.empty()) heard += "news\n" + Lines(news, "  ");
      if (!news.empty() || rt->seen.waiting != waiting_) {
        waiting_ = rt->seen.waiting;
        const defs::WindowDef* w = defs::WindowAt(*rt, waiting_);
        heard += "whole " + (w ? text::EncodeUtf8(text::FromCodePage(w->Name)) : std::string("-")) + "\n" +
                 Lines(screen_->Whole(), "  ");
      }
    }
    inner_.BeginPointerRead();
  }

  const Runtime* rt = nullptr;
  std::string heard;

 private:
  platform::SpokenScreen* screen_ = nullptr;
  std::int16_t waiting_ = 0;
};

// The golden words of the demo walkthrough: every window in its languages, the choices with their
// labels and marks.
TEST(SpokenWordsTest, TheDemoWalkthroughIsHeardAsItsGoldenWords) {
  testing::TempDir course;
  testing::CopyDemoFiles(course.Path());
  std::string error;
  auto script = platform::ParseScript(testing::ReadText(kDemo / "DEMO.script"), &error);
  ASSERT_TRUE(script) << error;
  platform::Trace trace;
  platform::HeadlessPlatform headless(std::move(*script), trace, {});
  ListeningPlatform plat(headless);
  platform::CourseDir dir(course.Path());
  Runtime rt(plat, dir, trace);
  plat.rt = &rt;
  {
    CourseSpeech speech(rt);
    try {
      EXPECT_EQ(RunPlayer(rt, {"DEMO"}), 0);
    } catch (const platform::ProgramExit& e) {
      ADD_FAILURE() << "the walkthrough ended with status " << e.status;
    }
  }
  testing::ExpectTextMatches(plat.heard, "shell", "DEMO.spoken");
}

}  // namespace
}  // namespace slate::shell
