// The line readers: keywords, fields, numbers, lead characters, file lines and joins.
#include "defs/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace slate::defs {
namespace {

// The span only views the text, so the characters must outlive any reader built on it.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// NextField moves `position` on, so each call takes up where the last one stopped. Asking for more
// fields than the line holds is allowed and shows what is read past its end.
std::vector<std::string> Fields(std::string_view line, int start, int count) {
  std::vector<std::string> out;
  int position = start;
  for (int i = 0; i < count; ++i) out.push_back(NextField(line, position));
  return out;
}

TEST(NextFieldTest, ReadsFieldsAsSeparatorsAndBlanksDictate) {
  struct Case {
    std::string line;
    int start;
    std::vector<std::string> fields;
  };
  // A separator right at the start of a read is skipped, so "A,,B" has no empty field between A
  // and B, while the blank in "A, ,B" makes one. Blanks inside a field are dropped, as in " MA IN
  // ", but a tab stays. An equals sign separates just as a comma does.
  const std::vector<Case> cases = {
      {"A,,B", 0, {"A", "B", ""}},
      {"A, ,B", 0, {"A", "", "B"}},
      {"#WIN", 0, {"#WIN", ""}},
      {"#FRA=2,,10", 4, {"2", "10", ""}},
      {"#FRA=2, ,10", 4, {"2", "", "10"}},
      {"#ASS=3=5", 4, {"3", "5"}},
      {"x=1 #ASS,2", 1, {"1#ASS", "2", ""}},
      {"#WIN=0, MA IN ,3", 4, {"0", "MAIN", "3"}},
      {"     ", 0, {"", ""}},
      {"A\tB,C", 0, {"A\tB", "C"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fields(c.line, c.start, static_cast<int>(c.fields.size())), c.fields) << c.line;
  }
}

TEST(NextFieldTest, LeavesPositionAtTheSeparatorOrPastTheEnd) {
  int position = 0;
  EXPECT_EQ(NextField("A,,B", position), "A");
  // Positions count characters from 1, and 0 stands before the line. Here 2 is the first comma;
  // the next read begins at the second one, skips it and takes B.
  EXPECT_EQ(position, 2);
  EXPECT_EQ(NextField("A,,B", position), "B");
  // The line has four characters, so a field that runs to its end leaves the position at 5, one
  // past the last.
  EXPECT_EQ(position, 5);
  position = 0;
  EXPECT_EQ(NextField("   ", position), "");
  EXPECT_EQ(position, 4);
}

TEST(NextFieldTest, ReadsTheLastCharacterOfAFullLengthLine) {
  // 3 characters of "#A=", 250 of x and 2 of ",Z" make exactly 255.
  const std::string line = "#A=" + std::string(250, 'x') + ",Z";  // the last character a field of its own
  ASSERT_EQ(line.size(), 255u);
  int position = 3;
  EXPECT_EQ(NextField(line, position).size(), 250u);
  EXPECT_EQ(NextField(line, position), "Z");
  // One past a full line is 256, which a position held in a single byte could not express.
  EXPECT_EQ(position, 256);
  EXPECT_EQ(NextField(line, position), "");
}

TEST(NextNumberTest, ReadsDecimalAndHexOrGivesTheDefault) {
  struct Case {
    std::string field;
    std::int16_t expected;
  };
  // A field is read as a signed 32-bit number and its low 16 bits are kept: 65535 becomes -1,
  // 65538 becomes 2 and 2147483647 becomes -1. One more, 2147483648, no longer fits and gives the
  // default, as do stray characters and a sign or $ with no digits. Blanks are gone before the
  // number is read, so "1 2" is 12.
  const std::vector<Case> cases = {
      {"12", 12},   {"-3", -3},          {"+7", 7},        {"$ff", 255},   {"$1F", 31},
      {"1 2", 12},  {"65535", -1},       {"65536", 0},     {"65538", 2},   {"-$10", -16},
      {"3x", 99},   {"", 99},            {"$", 99},        {"-", 99},      {"+", 99},
      {"99999999999", 99},               {"2147483647", -1},               {"-2147483648", 0},
      {"2147483648", 99},                {"$FFFFFFFF", 99}, {"$7FFFFFFF", -1}, {"1.5", 99},
  };
  for (const Case& c : cases) {
    const std::string line = "#X=" + c.field;
    // Position 3 is the equals sign, so reading starts at the field itself.
    int position = 3;
    EXPECT_EQ(NextNumber(line, position, 99), c.expected) << "field '" << c.field << "'";
  }
}

TEST(NextNumberTest, MovesOnToTheNextField) {
  int position = 4;
  // The x is no number and gives the default 1, yet the position still passes it, so the second
  // call reads 7. The third finds nothing left and gives the default again.
  EXPECT_EQ(NextNumber("#FRA=x,7", position, 1), 1);
  EXPECT_EQ(NextNumber("#FRA=x,7", position, 1), 7);
  EXPECT_EQ(NextNumber("#FRA=x,7", position, 1), 1);
}

TEST(ClassifyLineTest, FindsKeywordAndEqualsPosition) {
  struct Case {
    std::string line;
    bool in_window;
    int index;
    int equals;
  };
  // `equals` is the place of the first equals sign counted from 1, or 0 for none: in "x=1 #ASS,2"
  // it is 2, though that sign stands before the marker. A line with no marker keeps 0 even when it
  // holds a sign, as "plain = text" does. The first marker decides the command. TEX and END count
  // only inside a window, while WIN, FRA, PAT and ASS are also found outside one.
  const std::vector<Case> cases = {
      {"(#TEX=1,2", true, kTEX, 6},
      {"(#TEX=1,2", false, kPlain, 6},
      {"#WIN=0,MAIN,3", false, kWIN, 5},
      {"#WIN=0,MAIN,3", true, kWIN, 5},
      {"#FRA=1", false, kFRA, 5},
      {"#PAT=DATA,L1", false, kPAT, 5},
      {"#ASS=3,5", false, kASS, 5},
      {"#END", false, kPlain, 0},
      {"#ICO=1", false, kPlain, 5},
      {"#END", true, kEND, 0},
      {"     #TEX=1", true, kTEX, 10},
      {"x=1 #ASS,2", false, kASS, 2},
      {"#PO", true, kPOL, 0},
      {"#PA", true, kPAI, 0},
      {"#E", true, kCLE, 0},
      {"text #", true, kPOL, 0},
      {"#tex=1", true, kPlain, 5},
      {"#XYZ", true, kPlain, 0},
      {"#   ", true, kPlain, 0},
      {"# ", true, kPlain, 0},
      {"plain = text", true, kPlain, 0},
      {"#INC=COMMON", true, kPlain, 5},
      {"#SEE=OTHER", true, kSEE, 5},
      {"#AUD", true, kAUD, 0},
      {"a#IFI=0#CON", true, kIFI, 6},
  };
  for (const Case& c : cases) {
    const Classified got = ClassifyLine(c.line, c.in_window, '#');
    EXPECT_EQ(got.index, c.index) << c.line << " in window " << c.in_window;
    EXPECT_EQ(got.equals, c.equals) << c.line;
  }
}

// Three characters find the command they are; fewer find the first command that holds them.
TEST(FindKeywordTest, FindsEachCommandByItsKeywordAndACutKeywordByTheFirstThatHoldsIt) {
  for (int k = 1; k < kCommandCount; ++k) EXPECT_EQ(FindKeyword(Keyword(k)), k) << Keyword(k);
  // The order of the command table decides the cut keywords: AS gives LAS rather than ASS, and
  // empty text, which every keyword holds, gives POL. Case matters, and text longer than a keyword
  // is held by none. The keyword with a zero byte needs its length given, or the view would end
  // after the T.
  const struct {
    std::string_view keyword;
    Command command;
  } cases[] = {{"   ", kPlain}, {"tex", kPlain}, {"TEXT", kPlain}, {"XYZ", kPlain}, {"AS", kLAS},
               {"S", kLAS},     {"", kPOL},      {"IF", kIFI},     {"UD", kAUD},  {std::string_view("T\0X", 3), kPlain}};
  for (const auto& c : cases) EXPECT_EQ(FindKeyword(c.keyword), c.command) << c.keyword;
}

// The marker is whatever the caller passes; once it is '@', a '#' line is plain text.
TEST(ClassifyLineTest, UsesTheGivenMarker) {
  EXPECT_EQ(ClassifyLine("@WIN=0,A", false, '@').index, kWIN);
  EXPECT_EQ(ClassifyLine("#WIN=0,A", false, '@').index, kPlain);
}

// Only spaces count as blanks, so the tab survives. A negative count repeats nothing, and 300 is
// held to the 255 characters of a full line.
TEST(LineTextTest, RemoveBlanksAndRepeatChar) {
  EXPECT_EQ(RemoveBlanks(" C O\tM "), "CO\tM");
  EXPECT_EQ(RepeatChar('x', -5), "");
  EXPECT_EQ(RepeatChar('x', 3), "xxx");
  EXPECT_EQ(RepeatChar('x', 300).size(), 255u);
  EXPECT_EQ(Cut("ABCDEF", 3), "ABC");
  EXPECT_EQ(Cut("AB", 3), "AB");
}

TEST(ExpandLeadTest, TurnsTheFirstCharacterIntoIndentation) {
  struct Case {
    std::string line;
    std::string expected;
  };
  // The indentation is the first character's code less 40: '(' is 40 and gives none, ')' gives one
  // space and '2', code 50, gives ten. Lower codes such as a space, a tab or '#' give none, but
  // the character is still dropped. Of the text after it 80 characters are kept.
  const std::vector<Case> cases = {
      {"", ""},
      {")", " "},
      {"(#TEX=1", "#TEX=1"},
      {" #TEX=1", "#TEX=1"},
      {"2#TEX", std::string(10, ' ') + "#TEX"},
      {"\tabc", "abc"},
      {"#TEX=1", "TEX=1"},
      {"(" + std::string(200, 'a'), std::string(80, 'a')},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandLead(c.line), c.expected) << c.line;
}

TEST(ExpandLeadTest, KeepsAHighLeadCodeWithinTheLineLength) {
  // Code 255 gives 215 spaces, and the 80 characters kept would make 295, so the result is cut to
  // 255. The code has to be taken as unsigned: as a signed char it would be -1 and give no
  // indentation.
  const std::string line = std::string(1, static_cast<char>(0xFF)) + std::string(100, 'a');
  const std::string got = ExpandLead(line);
  EXPECT_EQ(got.size(), 255u);
  EXPECT_EQ(got.substr(0, 215), std::string(215, ' '));
}

std::vector<std::string> ReadAll(std::string_view text, bool joined) {
  LineReader reader(Bytes(text));
  std::vector<std::string> out;
  while (!reader.AtEnd()) out.push_back(joined ? reader.ReadJoinedLine() : reader.ReadLine());
  return out;
}

TEST(LineReaderTest, EndsLinesAtEveryAcceptedLineEnd) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  };
  // CR LF is one line end, so a second LF makes an empty line. The byte 1Ah drops the rest of the
  // file, and at a line start it adds no empty line. The literals are split after \x1A because a
  // following B or C would be read as another hex digit.
  const std::vector<Case> cases = {
      {"CR", "A\rB\r", {"A", "B"}},
      {"CR LF", "A\r\nB\r\n", {"A", "B"}},
      {"LF alone", "A\nB\n", {"A", "B"}},
      {"one LF after CR only", "A\r\n\nB", {"A", "", "B"}},
      {"no end on the last line", "A\r\nB", {"A", "B"}},
      {"1Ah ends the file", "A\r\nB\x1A" "C\r\n", {"A", "B"}},
      {"1Ah at a line start", "A\r\n\x1A" "B", {"A"}},
      {"empty lines", "\r\n\r\nA", {"", "", "A"}},
      {"empty file", "", {}},
      {"only 1Ah", "\x1A", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.text, false), c.lines) << c.what;
}

// Line ends are looked for eight bytes at a time: the first one is found wherever it stands in a
// word, among bytes next to it in value and bytes with the high bit set.
TEST(LineLengthTest, FindsTheFirstLineEndAtEveryPlaceOfAWord) {
  // These are neighbours of 10, 13 and 1Ah, and the same three values with the high bit set. None
  // is itself a line end, so the first end is the one the test plants.
  const std::uint8_t near[] = {0x09, 0x0B, 0x0C, 0x0E, 0x19, 0x1B, 0x8A, 0x8D, 0x9A, 0xFF, 0x00, 0x01, 'A'};
  // The fixed seed gives the same bytes on each run, so a failure can be repeated. The low bits of
  // such a generator repeat quickly, which is why the upper half is used.
  std::uint32_t seed = 7;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
  for (const std::uint8_t end : {std::uint8_t{13}, std::uint8_t{10}, kEndOfFileMark})
    for (std::size_t size = 0; size <= 40; ++size)
      for (std::size_t at = 0; at <= size; ++at) {
        std::vector<std::uint8_t> bytes(size);
        for (auto& b : bytes) b = near[next() % std::size(near)];
        // When `at` equals `size` no end is planted, and the length expected is that of the whole
        // span.
        if (at < size) bytes[at] = end;
        if (at + 1 < size && next() % 2 == 0) bytes[at + 1] = 13;  // a second end after the first
        ASSERT_EQ(LineLength(bytes), at) << "size " << size << ", end " << int{end} << " at " << at;
      }
}

// A marker reader finds the lines a line reader gives that hold the marker, each one's first
// marker and keyword, and the whole line when asked, passing the other lines unread: random
// files of markers, keywords, join marks, every line end, the end-of-file byte and lines longer
// than the 255 characters a line keeps, the whole line asked for of some lines and not others.
TEST(MarkerReaderTest, FindsTheMarkedLinesALineReaderGives) {
  // '#' and '/' are listed twice to come up twice as often as the others. Four of the 70-character
  // pieces already pass the 255 characters a line keeps.
  const std::vector<std::string> pieces = {"#", "#", "=", "WIN", "PAT", "EN", "x", " ", "/", "/",
                                           "\r\n", "\n", "\r", std::string(70, 'a'), "@"};
  std::uint32_t seed = 5;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int n = static_cast<int>(next() % 40); n > 0; --n) text += pieces[next() % pieces.size()];
    if (round % 9 == 0) text.insert(next() % (text.size() + 1), 1, '\x1a');  // the file ends there
    // In 60 of the 3000 rounds the marker is '/', the join mark itself, so a trailing marker may
    // vanish in a join. In 420 others it is '@', and the '#' pieces are then ordinary text.
    const char marker = round % 50 == 0 ? '/' : round % 7 == 0 ? '@' : '#';
    LineReader lines(Bytes(text));
    MarkerReader marks(Bytes(text), marker);
    while (!lines.AtEnd()) {
      // The line reader sets what is expected: lines without the marker are passed over here, and
      // Next must pass over the same ones by itself.
      const std::string line = lines.ReadJoinedLine();
      const std::size_t column = line.find(marker);
      if (column == std::string::npos) continue;
      MarkerReader::Mark mark;
      ASSERT_TRUE(marks.Next(mark)) << "no mark for \"" << line << "\" in \"" << text << "\"";
      ASSERT_EQ(mark.column, column) << line;
      // A marker at the very end of the line is fine: substr from the line's size gives empty
      // text, and the keyword must be empty too.
      ASSERT_EQ(mark.keyword, line.substr(column + 1, 3)) << line;
      // Line is called for about half the marks, so Next has to go on correctly whether or not the
      // marked line was read.
      if (next() % 2 == 0) {
        ASSERT_EQ(marks.Line(), line) << text;
      }
    }
    MarkerReader::Mark mark;
    ASSERT_FALSE(marks.Next(mark)) << "a mark past the last marked line in \"" << text << "\"";
  }
}

// The edges a marker reader could miss, one by one: the last characters a line keeps, a keyword
// across a join, a line joined into the marked one, a second marker, the end-of-file byte.
TEST(MarkerReaderTest, ReadsTheEdgesOfALineAsTheLineReaderDoes) {
  // Columns count from 0 here. After 253 characters the marker is at 253 and W takes the last of
  // the 255 places; one further on the keyword is empty, and after 255 the marker is cut off and
  // the line is unmarked. A join drops the next line's first character, so "x#PAT" puts its marker
  // at column 4 after "text", while "#PAT" loses it.
  const struct {
    const char* what;
    std::string text;
    std::vector<std::pair<std::size_t, std::string>> marks;  // column, keyword
  } cases[] = {
      {"a marker among the last characters kept", std::string(253, 'a') + "#WIN\r\n", {{253, "W"}}},
      {"a marker at the last character kept", std::string(254, 'a') + "#WIN\r\n", {{254, ""}}},
      {"a marker past the characters kept", std::string(255, 'a') + "#WIN\r\n#END\r\n", {{0, "END"}}},
      {"a keyword across a join", "#EN/\r\nXD=1\r\n", {{0, "END"}}},
      {"a line joined into a marked one", "text/\r\nx#PAT=A\r\n", {{4, "PAT"}}},
      {"a marker that a join drops", "text/\r\n#PAT=A\r\n#END\r\n", {{0, "END"}}},
      {"two markers on a line", "#WIN=#PAT\r\n#END\r\n", {{0, "WIN"}, {0, "END"}}},
      {"a marker after the end-of-file byte", "#WIN\r\n\x1a#PAT=A\r\n", {{0, "WIN"}}},
      {"lines ended by CR alone and LF alone", "a\r#BAR\rb\n#END", {{0, "BAR"}, {0, "END"}}},
      {"a keyword cut by the line's end", "#EN\r\n", {{0, "EN"}}},
  };
  for (const auto& c : cases) {
    MarkerReader reader(Bytes(c.text), '#');
    std::vector<std::pair<std::size_t, std::string>> got;
    MarkerReader::Mark mark;
    while (reader.Next(mark)) got.emplace_back(mark.column, std::string(mark.keyword));
    EXPECT_EQ(got, c.marks) << c.what;
  }
  MarkerReader none({}, '#');  // no bytes at all, not even a place for them
  MarkerReader::Mark mark;
  EXPECT_FALSE(none.Next(mark));
}

TEST(LineReaderTest, KeepsTheFirst255CharactersOfALongLine) {
  const std::string text = std::string(255, 'a') + "bcd\r\nNEXT\r\n" + std::string(300, 'z') + "\x1A";
  const std::vector<std::string> lines = ReadAll(text, false);
  // The characters past 255 are thrown away up to the line end; "bcd" does not become a line of
  // its own.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(255, 'a'));
  EXPECT_EQ(lines[1], "NEXT");
  EXPECT_EQ(lines[2], std::string(255, 'z'));
}

TEST(LineReaderTest, CountsPhysicalLines) {
  LineReader reader(Bytes("A/\r\n B\r\nC\r\n"));
  EXPECT_EQ(reader.ReadJoinedLine(), "AB");
  // The joined read took two lines of the file, so the number is 2 after one call.
  EXPECT_EQ(reader.LineNumber(), 2);
  EXPECT_EQ(reader.ReadJoinedLine(), "C");
  EXPECT_EQ(reader.LineNumber(), 3);
}

TEST(LineReaderTest, JoinsALineEndingInASlashWithTheNextOnce) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  };
  // The slash goes even when no line follows. A joined line that itself ends in a slash keeps it,
  // and the line after that is read whole, with its leading blank.
  const std::vector<Case> cases = {
      {"join drops the slash and the first character", "(TEXT /\r\n MORE\r\nX", {"(TEXT MORE", "X"}},
      {"only one join", "A/\r\n B/\r\n C\r\n", {"AB/", " C"}},
      {"slash on the last line", "A/", {"A"}},
      {"slash then an empty line", "A/\r\n\r\nB", {"A", "B"}},
      {"slash alone", "/\r\nXY", {"Y"}},
      {"slash inside a line", "A/B\r\nC", {"A/B", "C"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.text, true), c.lines) << c.what;
}

TEST(LineReaderTest, CutsAJoinedLineTo255Characters) {
  // The slash and the x are dropped before the cut, so 200 of a leave room for 55 of b.
  const std::string text = std::string(200, 'a') + "/\r\n" + "x" + std::string(200, 'b') + "\r\n";
  const std::vector<std::string> lines = ReadAll(text, true);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], std::string(200, 'a') + std::string(55, 'b'));
}

TEST(JoinWithNextTest, DropsTheMarkAndTheNextLinesFirstCharacterAndCutsTo255) {
  struct Case {
    std::string line;
    std::string next;
    std::string joined;
  };
  // Each first line ends in the join mark. A next line that is empty or one character long adds
  // nothing.
  const std::vector<Case> cases = {
      {"AB/", "xCD", "ABCD"},
      {"AB/", "", "AB"},
      {"AB/", "x", "AB"},
      {std::string(200, 'a') + "/", "x" + std::string(100, 'b'),
       std::string(200, 'a') + std::string(kMaxLine - 200, 'b')},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinWithNext(c.line, c.next), c.joined) << c.line;
}

}  // namespace
}  // namespace slate::defs
