// The reordering of lines with FriBidi and its way back, direction marks, and which part of a
// definitions line is text.
#include <gtest/gtest.h>

#include <fribidi.h>

#include <string>
#include <vector>

#include "text/bidi.h"
#include "text/codepage.h"
#include "text/line_layout.h"
#include "defs/lines.h"

namespace slate::text {
namespace {

CodePoints U(std::string_view utf8) { return DecodeUtf8(utf8).text; }
std::string Utf8(const CodePoints& text) { return EncodeUtf8(text); }

// FriBidi's own reordering of a one-line paragraph, called directly.
CodePoints FriBidiVisual(const CodePoints& logical, FriBidiParType base) {
  std::vector<FriBidiChar> in(logical.begin(), logical.end()), out(logical.size());
  EXPECT_NE(fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &base, out.data(), nullptr, nullptr,
                            nullptr),
            0);
  return CodePoints(out.begin(), out.end());
}

struct MixedLine {
  const char* what;
  const char* reading;
  const char* drawn;  // left to right, as the player draws it
};

const MixedLine kMixedLines[] = {
    {"Hebrew with numbers", "פרק 2 מתוך 3", "3 ךותמ 2 קרפ"},
    {"a number between Hebrew words", "שלום 123 עולם", "םלוע 123 םולש"},
    {"a Latin word inside Hebrew", "שלום WORLD עולם", "םלוע WORLD םולש"},
    {"punctuation at both ends of Hebrew", "...שלום!", "!םולש..."},
    {"Hebrew ending a Latin line", "HELLO, שלום!", "HELLO, םולש!"},
    {"Hebrew inside a Latin line", "WORD: אבא ABA", "WORD: אבא ABA"},
    {"brackets mirrored inside Hebrew", "שלום (עולם)", "(םלוע) םולש"},
    {"square, angle and curly brackets", "[א] <ב> {ג}", "{ג} <ב> [א]"},
    {"quotes and a full stop", "\"שלום\", אמר.", ".רמא ,\"םולש\""},
    {"a line that is all Latin", "HELLO WORLD 12.", "HELLO WORLD 12."},
    {"no letters at all", "12 - 34!", "12 - 34!"},
};

TEST(DrawingOrderTest, MixedLinesAreDrawnAsFriBidiReordersThem) {
  for (const MixedLine& m : kMixedLines) {
    const CodePoints drawn = ToDrawingOrder(U(m.reading), Direction::kAuto);
    EXPECT_EQ(drawn, FriBidiVisual(U(m.reading), FRIBIDI_PAR_ON)) << m.what;
    EXPECT_EQ(Utf8(drawn), m.drawn) << m.what;
  }
}

TEST(DrawingOrderTest, AForcedDirectionIsFriBidisForThatDirection) {
  for (const MixedLine& m : kMixedLines) {
    EXPECT_EQ(ToDrawingOrder(U(m.reading), Direction::kLeftToRight), FriBidiVisual(U(m.reading), FRIBIDI_PAR_LTR))
        << m.what;
    EXPECT_EQ(ToDrawingOrder(U(m.reading), Direction::kRightToLeft), FriBidiVisual(U(m.reading), FRIBIDI_PAR_RTL))
        << m.what;
  }
  // A Hebrew word first: right to left by itself, its columns kept when forced left to right.
  EXPECT_EQ(Utf8(ToDrawingOrder(U("שלום   SHALOM"), Direction::kAuto)), "SHALOM   םולש");
  EXPECT_EQ(Utf8(ToDrawingOrder(U("שלום   SHALOM"), Direction::kLeftToRight)), "םולש   SHALOM");
}

TEST(ReadingOrderTest, GivesBackEveryMixedLineFromItsDrawing) {
  for (const MixedLine& m : kMixedLines) {
    const auto back = ToReadingOrder(U(m.drawn), Direction::kAuto);
    ASSERT_TRUE(back.has_value()) << m.what;
    EXPECT_EQ(Utf8(*back), m.reading) << m.what;
  }
}

TEST(ReadingOrderTest, WithAForcedDirectionEveryDrawingReadsBackAsOneThatDrawsTheSame) {
  for (const MixedLine& m : kMixedLines) {
    for (Direction d : {Direction::kLeftToRight, Direction::kRightToLeft}) {
      const CodePoints drawn = ToDrawingOrder(U(m.reading), d);
      const auto forced = ToReadingOrder(drawn, d);
      ASSERT_TRUE(forced.has_value()) << m.what;
      EXPECT_EQ(ToDrawingOrder(*forced, d), drawn) << m.what;
    }
  }
}

TEST(ReadingOrderTest, ForcedLeftToRightANumberStaysWithTheHebrewBeforeIt) {
  // Drawn "3 ךותמ 2 קרפ": the 3 could be a number of its own before the Hebrew; it is taken as
  // the Hebrew's, as it was written.
  for (const char* reading : {"פרק 2 מתוך 3", "CHAPTER 2: פרק 2", "שיעור 3"}) {
    const CodePoints drawn = ToDrawingOrder(U(reading), Direction::kLeftToRight);
    const auto back = ToReadingOrder(drawn, Direction::kLeftToRight);
    ASSERT_TRUE(back.has_value()) << reading;
    EXPECT_EQ(Utf8(*back), reading);
  }
}

TEST(ReadingOrderTest, ALineDrawnTheSameBothWaysReadsInTheDirectionOfMostLetters) {
  // "MENU - תפריט" (left to right) and "תפריט - MENU" (right to left) draw the same bytes.
  const CodePoints ltr = U("MENU - תפריט");
  const CodePoints rtl = U("תפריט - MENU");
  ASSERT_EQ(ToDrawingOrder(ltr, Direction::kAuto), ToDrawingOrder(rtl, Direction::kAuto));
  EXPECT_EQ(ToReadingOrder(ToDrawingOrder(rtl, Direction::kAuto), Direction::kAuto), rtl);  // five Hebrew letters
  const CodePoints long_ltr = U("THE MENU - תפריט");
  EXPECT_EQ(ToReadingOrder(ToDrawingOrder(long_ltr, Direction::kAuto), Direction::kAuto), long_ltr);
}

TEST(ReadingOrderTest, DrawnTextThatNoReadingGivesHasNone) {
  // A right-to-left line draws its first Hebrew letter rightmost of all strong letters, a
  // left-to-right line its first Latin letter leftmost: Hebrew leftmost and Latin rightmost
  // can come from neither.
  EXPECT_FALSE(ToReadingOrder(U("אב AB"), Direction::kAuto).has_value());
  EXPECT_EQ(Utf8(GuessReadingOrder(U("אב AB"), Direction::kAuto)), "AB בא");
}

TEST(DirectionMarkTest, AFirstMarkGivesTheDirectionAndNoMarkIsDrawn) {
  // A Hebrew word first: left to right only after a left-to-right mark.
  EXPECT_EQ(Utf8(ToDrawingOrder(U("\u200Eשלום   SHALOM"), Direction::kAuto)), "םולש   SHALOM");
  // A Latin word first: right to left only after a right-to-left mark.
  EXPECT_EQ(Utf8(ToDrawingOrder(U("\u200FMENU - תפריט"), Direction::kAuto)), "טירפת - MENU");
  // A mark inside a line steers the neutral characters beside it, and is left out too.
  EXPECT_EQ(Utf8(ToDrawingOrder(U("שלום!\u200E"), Direction::kLeftToRight)), "םולש!");
  EXPECT_EQ(Utf8(ToDrawingOrder(U("HELLO \u200F(1)"), Direction::kAuto)), "HELLO (1)");
  EXPECT_EQ(WithoutMarks(U("\u200Fא\u200Eב")), U("אב"));
}

TEST(ReadDrawnTextTest, ReadsEachDrawingInItsOwnDirectionOrAfterAMark) {
  const struct {
    const char* drawn;
    const char* written;  // what decode writes: the reading, after a mark when it needs one
    Direction direction;
  } cases[] = {
      {"םולש", "שלום", Direction::kRightToLeft},
      {"HELLO", "HELLO", Direction::kLeftToRight},
      {"12 - 34", "12 - 34", Direction::kLeftToRight},
      {"(םלוע) םולש", "שלום (עולם)", Direction::kRightToLeft},
      // A Hebrew word left of a Latin one: drawn left to right, as the demo's word lists are.
      {"םולש   SHALOM", "\u200Eשלום   SHALOM", Direction::kLeftToRight},
      // Hebrew right of a Latin line, with more Hebrew letters than Latin: right to left.
      {"טירפת - MENU", "\u200FMENU - תפריט", Direction::kRightToLeft},
  };
  for (const auto& c : cases) {
    const Reading r = ReadDrawnText(U(c.drawn), Direction::kAuto);
    EXPECT_TRUE(r.exact) << c.drawn;
    EXPECT_EQ(Utf8(r.Written()), c.written) << c.drawn;
    EXPECT_EQ(r.direction, c.direction) << c.drawn;
    EXPECT_EQ(r.needs_mark, IsDirectionMark(r.Written().front())) << c.drawn;
    // What decode writes, encoded without a forced direction, draws as it was drawn.
    EXPECT_EQ(Utf8(ToDrawingOrder(r.Written(), Direction::kAuto)), c.drawn) << c.drawn;
  }
}

TEST(ReadDrawnTextTest, AForcedDirectionNeedsNoMarkAndADrawingNoReadingGivesIsAGuess) {
  const Reading forced = ReadDrawnText(U("םולש   SHALOM"), Direction::kLeftToRight);
  EXPECT_FALSE(forced.needs_mark);
  EXPECT_EQ(Utf8(forced.text), "שלום   SHALOM");
  // No reading of either direction draws a Hebrew letter and a number left of ".B".
  const Reading guess = ReadDrawnText(U("א1.B"), Direction::kAuto);
  EXPECT_FALSE(guess.exact);
  EXPECT_FALSE(guess.needs_mark);
  EXPECT_EQ(Utf8(guess.text), Utf8(GuessReadingOrder(U("א1.B"), Direction::kAuto)));
}

std::string Text(std::string_view line, const Range& r) { return std::string(line.substr(r.begin, r.end - r.begin)); }

TEST(LineLayoutTest, APlainBodyLineIsTextAfterItsLeadCharacter) {
  const LineLayout l = LayOutLine(")HELLO", true);
  EXPECT_TRUE(l.stored);
  ASSERT_EQ(l.text.size(), 1u);
  EXPECT_EQ(Text(")HELLO", l.text[0]), "HELLO");
}

TEST(LineLayoutTest, OnlyTheEightyCharactersThePlayerDrawsAreText) {
  const std::string line = ")" + std::string(100, 'x');
  const LineLayout l = LayOutLine(line, true);
  ASSERT_EQ(l.text.size(), 1u);
  EXPECT_EQ(l.text[0], (Range{1, 81}));
}

TEST(LineLayoutTest, ABarLinesTitleIsTextUpToItsFirstComma) {
  const std::string line = "(#BAR=1,3,1,TITLE TEXT,MORE";
  const LineLayout l = LayOutLine(line, true);
  EXPECT_EQ(l.executed, defs::kBAR);
  ASSERT_EQ(l.text.size(), 1u);
  EXPECT_EQ(Text(line, l.text[0]), "TITLE TEXT");
  // With a lead character that indents, positions still refer to the line as written.
  const std::string indented = "2#BAR=1,3,1,TITLE";
  ASSERT_EQ(LayOutLine(indented, true).text.size(), 1u);
  EXPECT_EQ(Text(indented, LayOutLine(indented, true).text[0]), "TITLE");
}

TEST(LineLayoutTest, CommandsNamesAndConditionsAreNeverText) {
  for (const char* line : {"(#TEX=3,0,0", "(#PIC=0,0,PICTURE.SCR,0", "(#SPR=1,2,0,0,LIB.LIB,3,0", "(#SHO=NAME",
                           "(#IFI=1=2,NAME", "(#CHA=1,NAME", "(#ASS=3,5", "#ICO=1,2,3,4,5,6,D,1", "#GIC=4,3,1",
                           "#WIN=0,NAME,1", "#FRA=1,0,0,10,10,1,2", "#PAT=INTRO,NAME", "(#BAR=1,3"}) {
    EXPECT_TRUE(LayOutLine(line, true).text.empty()) << line;
  }
}

TEST(LineLayoutTest, ABodyLineStartingWithTheMarkerIsPlainTextAsThePlayerDrawsIt) {
  // The lead character is the marker itself, so the line runs as the plain text "BAR=1,2,3,X".
  const LineLayout l = LayOutLine("#BAR=1,2,3,X", true);
  EXPECT_EQ(l.executed, defs::kPlain);
  ASSERT_EQ(l.text.size(), 1u);
  EXPECT_EQ(Text("#BAR=1,2,3,X", l.text[0]), "BAR=1,2,3,X");
}

TEST(LineLayoutTest, OutsideWindowsNothingIsText) {
  // The player drops a comment and draws nothing of a command line outside a window.
  for (const char* line : {"; A COMMENT", "A LINE WITHOUT A MARKER", "#INC = COMMON.DEF", "#TEX=1,2,3"}) {
    EXPECT_TRUE(LayOutLine(line, false).text.empty()) << line;
    EXPECT_FALSE(LayOutLine(line, false).stored) << line;
  }
}

TEST(LineLayoutTest, WindowLinesOpenAndCloseTheWindow) {
  EXPECT_TRUE(LayOutLine("#WIN=0,A,1", false).in_window_after);
  EXPECT_FALSE(LayOutLine("#END", true).in_window_after);
  EXPECT_TRUE(LayOutLine(")TEXT", true).in_window_after);
  EXPECT_FALSE(LayOutLine("#END", false).in_window_after);
}

}  // namespace
}  // namespace slate::text
