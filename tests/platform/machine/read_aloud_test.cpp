// The screen read aloud for a window: what the learner's request reads, what a window that reads
// each new window reads at rest, what a new window cuts off, and how a voice that cannot speak is
// told.
#include "platform/machine/read_aloud.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_voice.h"

namespace slate::platform {
namespace {

using testing::FakeScreen;
using testing::FakeVoice;
using Asked = std::vector<std::string>;

// The two readings share their Hebrew first utterance and differ in the English one, so a logged
// "say" line shows which was spoken: kMenu, given to the screen as news, or kWhole, its whole
// text.
const Utterance kMenu = {{"תוכן", "he"}, {"PICK AN ARROW.", "en"}};
const Utterance kWhole = {{"תוכן", "he"}, {"CHAPTER 1", "en"}};

// A window's reading aloud with a fake voice and screen.
struct Reader {
  // The voice is moved into `read`, so the shared log is kept here as the test's only hold on it:
  // it shows what was asked, and a problem set in it makes the voice fail. The constructor does
  // not call From, which lets a test set that problem before the screen is attached.
  explicit Reader(ReadEach each) : read(each) {
    auto [voice, made_log] = FakeVoice::Make();
    log = made_log;
    read.UseVoice(std::move(voice));
    screen.whole = kWhole;
  }
  ReadAloud read;
  FakeScreen screen;
  std::shared_ptr<testing::VoiceLog> log;
};

// In kWhenAsked mode news is never spoken. It matters only as the sign that a reading still under
// way is out of date and must be hushed.
TEST(ReadAloudTest, TheRequestReadsTheWholeScreenAndANewWindowCutsItOff) {
  Reader r(ReadEach::kWhenAsked);
  EXPECT_FALSE(r.read.From(&r.screen));
  EXPECT_FALSE(r.read.Rested());
  EXPECT_EQ(r.screen.asked, 0) << "a window that reads nothing asks for nothing at rest";
  r.screen.news = kMenu;
  // News is already waiting when the request comes. The whole reading covers it, so the next rest
  // must not take it for a newer window and hush the words just begun.
  EXPECT_FALSE(r.read.ReadWhole());
  EXPECT_FALSE(r.read.Rested());
  EXPECT_EQ(r.log->asked, (Asked{"say he תוכן | en CHAPTER 1"})) << "what came before the request is not news after it";
  r.screen.news = kMenu;
  EXPECT_FALSE(r.read.Rested());
  EXPECT_EQ(r.log->asked.back(), "hush") << "a new window cuts off the reading of the one before";
  // The hush ended the reading, so this third piece of news must leave both the screen's count and
  // the log's two entries, one say and one hush, as they were.
  const int asked = r.screen.asked;
  r.screen.news = kMenu;
  r.read.Rested();
  EXPECT_EQ(r.screen.asked, asked) << "with nothing read, nothing is asked again";
  EXPECT_EQ(r.log->asked.size(), 2U);
}

// News is spoken once: the second rest in a row finds none and adds nothing, which is why the full
// log holds three entries and not four.
TEST(ReadAloudTest, AWindowThatReadsEachNewWindowReadsWhatCameAtEachRest) {
  Reader r(ReadEach::kNewWindow);
  EXPECT_FALSE(r.read.From(&r.screen));
  EXPECT_EQ(r.log->asked, (Asked{"prepare"})) << "the voice gets ready before the first window";
  r.screen.news = kMenu;
  EXPECT_FALSE(r.read.Rested());
  EXPECT_FALSE(r.read.Rested());
  r.screen.news = {{"SHALOM", "en"}};
  r.read.Rested();
  EXPECT_EQ(r.log->asked, (Asked{"prepare", "say he תוכן | en PICK AN ARROW.", "say en SHALOM"}));
  r.read.ReadWhole();
  EXPECT_EQ(r.log->asked.back(), "say he תוכן | en CHAPTER 1");
  // A null screen detaches the course. The news set afterwards stays unread because `read` no
  // longer has a screen to ask.
  EXPECT_FALSE(r.read.From(nullptr));
  EXPECT_EQ(r.log->asked.back(), "hush") << "a course left stops its words";
  r.screen.news = kMenu;
  r.read.Rested();
  EXPECT_EQ(r.log->asked.back(), "hush") << "and then there are none to read";
}

// The line carries a cause in brackets that the notice lacks, so the tests can tell the two fields
// apart.
const VoiceProblem kMissing{"cannot read aloud: speech-dispatcher is not installed",
                            "cannot read aloud: speech-dispatcher is not installed (no libspeechd.so.2)"};

// The notice comes at every request, standard error's line only the first time; a window that
// reads each new window tells once for all.
TEST(ReadAloudTest, AVoiceThatCannotSpeakIsToldInANoticeAndOnStandardErrorOnce) {
  {
    Reader r(ReadEach::kWhenAsked);
    // Set before From, yet in this mode the problem is first looked at when a reading is
    // requested. The log stays empty, without even a "prepare".
    r.log->problem = kMissing;
    r.read.From(&r.screen);
    const auto first = r.read.ReadWhole();
    const auto second = r.read.ReadWhole();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->notice, kMissing.notice);
    EXPECT_EQ(first->line, kMissing.line);
    EXPECT_EQ(second->notice, kMissing.notice);
    EXPECT_EQ(second->line, "");
    EXPECT_EQ(r.log->asked, Asked{}) << "nothing is asked of a voice that cannot speak";
  }
  {
    Reader r(ReadEach::kNewWindow);
    r.log->problem = kMissing;
    // Here From gets the voice ready, so the problem comes out at once and uses up the one line
    // for standard error. The later request therefore returns the notice with an empty line.
    const auto at_start = r.read.From(&r.screen);
    ASSERT_TRUE(at_start);
    EXPECT_EQ(at_start->line, kMissing.line);
    r.screen.news = kMenu;
    EXPECT_FALSE(r.read.Rested()) << "not again at every window";
    EXPECT_EQ(r.screen.asked, 0) << "nor are the words made";
    const auto asked = r.read.ReadWhole();
    ASSERT_TRUE(asked) << "but a request is answered";
    EXPECT_EQ(asked->notice, kMissing.notice);
    EXPECT_EQ(asked->line, "");
  }
}

// A service that does not answer is found out on the voice's own thread, after the request.
TEST(ReadAloudTest, AVoiceLostLaterIsToldAsARequestThatFailed) {
  const VoiceProblem silent{"cannot read aloud: speech-dispatcher does not answer",
                            "cannot read aloud: speech-dispatcher does not answer (no socket)"};
  Reader asked(ReadEach::kWhenAsked);
  asked.read.From(&asked.screen);
  // The request succeeds first and is logged. Only then does the problem appear, and VoiceLost has
  // to bring it out, since ReadWhole has already returned nothing.
  EXPECT_FALSE(asked.read.ReadWhole());
  asked.log->problem = silent;
  const auto told = asked.read.VoiceLost();
  ASSERT_TRUE(told);
  EXPECT_EQ(told->notice, silent.notice);
  EXPECT_EQ(told->line, silent.line);
  asked.screen.news = kMenu;
  asked.read.Rested();
  // VoiceLost also ends the reading, so news at the next rest adds no hush and the say stays the
  // last entry.
  EXPECT_EQ(asked.log->asked.back(), "say he תוכן | en CHAPTER 1") << "nothing is left to cut off";

  Reader each(ReadEach::kNewWindow);
  each.read.From(&each.screen);
  each.log->problem = silent;
  EXPECT_TRUE(each.read.VoiceLost());
  EXPECT_FALSE(each.read.VoiceLost()) << "told once for all";
}

TEST(ReadAloudTest, AWindowWithoutAVoiceSaysSo) {
  // Built without Reader because UseVoice must not be called. With no further cause to give, the
  // line repeats the notice.
  ReadAloud read(ReadEach::kWhenAsked);
  FakeScreen screen;
  read.From(&screen);
  const auto told = read.ReadWhole();
  ASSERT_TRUE(told);
  EXPECT_EQ(told->notice, "cannot read aloud: this window has no speech");
  EXPECT_EQ(told->line, told->notice);
  EXPECT_FALSE(read.Rested());
}

}  // namespace
}  // namespace slate::platform
