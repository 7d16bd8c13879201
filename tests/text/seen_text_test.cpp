// What the learner sees, in words: the record the interpreter fills read in reading order, the
// labels of hot spots, and the marks the exercises give.
#include "text/seen_text.h"

#include <gtest/gtest.h>

#include <string>

#include "input/activate.h"
#include "lang/words.h"
#include "support/window_fixtures.h"
#include "text/codepage.h"

namespace slate::text {
namespace {

using testing::Rig;
using testing::RunByName;

// Code-page bytes of UTF-8 text, drawn as written (the lesson keeps Hebrew in drawing order).
std::string CodePage(std::string_view utf8) { return ToCodePage(DecodeUtf8(utf8).text).bytes; }

// A window in slot 1 (10,10)-(300,190): a title, a question, two answers on one line at x 36
// and x 114 of row y 28, a Hebrew answer in drawing order on row y 35, and four hot spots: one
// around YES, one just left of NO, one around the Hebrew word, one where nothing is written.
std::string AskWindow() {
  return "#FRA=1,10,10,300,190,1,2\n"
         "#WIN=0,ASK,1\n"
         "(#BAR=1,3,1," + CodePage("הלאש") + "\n"
         "(WHICH IS RIGHT?\n"
         "(    YES          NO\n"
         "(    " + CodePage("ןכ") + "\n"
         "#ICO=1,24,16,45,24,100,C,Y\n"
         "#ICO=2,90,16,100,24,100,N,Q\n"
         "#ICO=3,24,24,45,31,100,S,K\n"
         "#ICO=4,200,150,220,160,100,D,P\n"
         "#END\n";
}

TEST(SeenTextTest, TheRecordHoldsEachTextAsDrawnAndReadsItInReadingOrder) {
  Rig rig;
  rig.LoadLesson(AskWindow(), "");
  RunByName(rig, "ASK");
  const std::span<const seen::DrawnText> texts = seen::TextsOf(rig.rt, rig.IndexOf("ASK"));
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].kind, seen::DrawnText::Kind::kTitle);
  EXPECT_EQ(texts[1].bytes, "WHICH IS RIGHT?");
  EXPECT_EQ(texts[2].x, 12);  // the slot's X1 + 2
  EXPECT_EQ(texts[2].y, 28);  // below the bar and one line
  const ReadText title = ReadDrawn(texts[0].bytes);
  EXPECT_EQ(title.utf8, "שאלה");
  EXPECT_EQ(title.direction, Direction::kRightToLeft);
  EXPECT_EQ(ReadDrawn(texts[2].bytes).utf8, "YES          NO");  // the blanks at its ends left out
}

// A window drawn again reuses the room of its earlier drawing's texts: what the record holds is
// the new drawing alone, however many texts the earlier one had.
TEST(SeenTextTest, AWindowDrawnAgainHoldsOnlyItsNewDrawingsTexts) {
  Rig rig;
  rig.LoadLesson(AskWindow(), "");
  RunByName(rig, "ASK");
  const std::int16_t ask = rig.IndexOf("ASK");
  ASSERT_EQ(seen::TextsOf(rig.rt, ask).size(), 4u);
  seen::NoteWindowDrawn(rig.rt, ask);
  EXPECT_TRUE(seen::TextsOf(rig.rt, ask).empty());
  seen::NoteText(rig.rt, ask, seen::DrawnText::Kind::kLine, "AGAIN", 12, 40);
  const std::span<const seen::DrawnText> again = seen::TextsOf(rig.rt, ask);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].bytes, "AGAIN");
  EXPECT_EQ(again[0].kind, seen::DrawnText::Kind::kLine);
  EXPECT_EQ(again[0].y, 40);
  rig.rt.defs.slots[1].ShownWindow = 0;  // so that the window is drawn again
  RunByName(rig, "ASK");
  ASSERT_EQ(seen::TextsOf(rig.rt, ask).size(), 4u);
  EXPECT_EQ(seen::TextsOf(rig.rt, ask)[1].bytes, "WHICH IS RIGHT?");
}

TEST(SeenTextTest, AHotSpotIsLabelledByTheTextInItsBoxElseBesideItElseByItsNumber) {
  Rig rig;
  rig.LoadLesson(AskWindow(), "");
  RunByName(rig, "ASK");
  const std::vector<Choice> choices = ChoicesOf(rig.rt, rig.IndexOf("ASK"));
  ASSERT_EQ(choices.size(), 4u);
  EXPECT_EQ(choices[0].label.utf8, "YES");
  EXPECT_EQ(choices[1].label.utf8, "NO");
  EXPECT_EQ(choices[2].label.utf8, "כן");
  EXPECT_EQ(choices[2].label.direction, Direction::kRightToLeft);
  EXPECT_EQ(choices[3].label.utf8, AnswerWords(4));
  EXPECT_EQ(choices[3].label.utf8, "answer 4");
  // Where to point: the centre of each box on the screen.
  EXPECT_EQ(choices[0].x, (34 + 55) / 2);
  EXPECT_EQ(choices[0].y, (26 + 34) / 2);
  for (const Choice& c : choices) EXPECT_EQ(c.mark, seen::Mark::kNone);
}

TEST(SeenTextTest, TheKeyLetterIsNeverALabel) {
  Rig rig;
  // A hot spot with nothing written near it: its key "Y" is no word for the learner.
  rig.LoadLesson("#FRA=1,0,0,100,100,1,2\n#WIN=0,ONLY,1\n#ICO=1,10,10,20,20,100,D,Y\n#END\n", "");
  RunByName(rig, "ONLY");
  EXPECT_EQ(LabelOf(rig.rt, rig.IndexOf("ONLY"), 1).utf8, "answer 1");
}

TEST(SeenTextTest, APickedHotSpotShowsItsMarkAsAWord) {
  Rig rig;
  rig.LoadLesson(AskWindow(), "");
  RunByName(rig, "ASK");
  const std::int16_t ask = rig.IndexOf("ASK");
  for (std::uint8_t k : {1, 2, 3, 4}) input::ActivateHotSpot(rig.rt, ask, k);
  const std::vector<Choice> choices = ChoicesOf(rig.rt, ask);
  EXPECT_EQ(MarkWord(choices[0].mark), "right");  // C
  EXPECT_EQ(MarkWord(choices[1].mark), "wrong");  // N
  EXPECT_EQ(MarkWord(choices[2].mark), "wrong");  // S
  EXPECT_EQ(MarkWord(choices[3].mark), "");       // D never stays marked
  seen::NoteMatched(rig.rt, ask, 1);
  EXPECT_EQ(MarkWord(seen::MarkOf(rig.rt, ask, 1)), "matched");
  seen::ForgetMatches(rig.rt);
  EXPECT_EQ(MarkWord(seen::MarkOf(rig.rt, ask, 1)), "right");
}

// Speaks `language` for as long as it lives, then English again (the tests' language).
class Speaking {
 public:
  explicit Speaking(lang::Language language) { lang::UseLanguage(language); }
  ~Speaking() { lang::UseLanguage(lang::Language::kEnglish); }
  Speaking(const Speaking&) = delete;
  Speaking& operator=(const Speaking&) = delete;
};

TEST(SeenTextTest, ThePlayersOwnWordsAreInTheLearnersLanguageAndMarksStayOneWord) {
  Rig rig;
  rig.LoadLesson(AskWindow(), "");
  RunByName(rig, "ASK");
  const std::int16_t ask = rig.IndexOf("ASK");
  input::ActivateHotSpot(rig.rt, ask, 1);
  input::ActivateHotSpot(rig.rt, ask, 2);
  const Speaking hebrew(lang::Language::kHebrew);
  const ReadText fallback = LabelOf(rig.rt, ask, 4);
  EXPECT_EQ(fallback.utf8, "תשובה 4");
  EXPECT_EQ(fallback.direction, Direction::kRightToLeft);
  EXPECT_EQ(LabelOf(rig.rt, ask, 1).utf8, "YES");  // the lesson's own words are never changed
  EXPECT_EQ(MarkWord(seen::MarkOf(rig.rt, ask, 1)), "נכון");
  EXPECT_EQ(MarkWord(seen::MarkOf(rig.rt, ask, 2)), "שגוי");
  seen::NoteMatched(rig.rt, ask, 2);
  EXPECT_EQ(MarkWord(seen::MarkOf(rig.rt, ask, 2)), "הותאם");
  // The text stream writes a mark as one field.
  for (const seen::Mark mark : {seen::Mark::kRight, seen::Mark::kWrong, seen::Mark::kMatched}) {
    EXPECT_EQ(MarkWord(mark).find(' '), std::string::npos) << MarkWord(mark);
  }
}

TEST(SeenTextTest, AReloadedTableDoesNotLendANewWindowTheOldTexts) {
  Rig rig;
  rig.LoadLesson(AskWindow(), "");
  RunByName(rig, "ASK");
  rig.LoadLesson("#FRA=1,10,10,300,190,1,2\n#WIN=0,OTHER,1\n#ICO=1,24,16,45,24,100,C,Y\n#END\n", "");
  EXPECT_TRUE(seen::TextsOf(rig.rt, rig.IndexOf("OTHER")).empty());
  EXPECT_EQ(LabelOf(rig.rt, rig.IndexOf("OTHER"), 1).utf8, "answer 1");
}

}  // namespace
}  // namespace slate::text
