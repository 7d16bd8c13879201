// Input scripts: the line grammar, its errors and writing events back.
#include "platform/files/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace slate::platform {
namespace {

using Kind = ScriptEvent::Kind;
using Codes = std::vector<std::uint8_t>;

// One script line and the event it must give. Fields that do not belong to the kind stay 0 or
// empty; x and y are compared for mouse events only.
struct GoodLine {
  const char* text;
  Kind kind;
  int x, y, wait_ms;
  Codes codes;
  const char* file;
};

// Each text is a whole script of one line without a newline at its end, so these cases also show
// that the last line needs none.
TEST(ScriptTest, ReadsEveryKindOfLine) {
  // Event words and key names ignore case, but a key of one character keeps it: H and h differ.
  // Numbers are decimal even with leading zeros, so "007 08" is 7 and 8. A # starts a comment,
  // except as the name right after "key ". Keys without a character of their own give two codes,
  // the first 0. A shot name keeps its inner spaces and loses those around it.
  const GoodLine cases[] = {
      {"click 10 20", Kind::kClick, 10, 20, 0, {}, ""},
      {"click 0 0", Kind::kClick, 0, 0, 0, {}, ""},
      {"click 319 199", Kind::kClick, 319, 199, 0, {}, ""},
      {"rclick 5 6", Kind::kRightClick, 5, 6, 0, {}, ""},
      {"move 300 1", Kind::kMove, 300, 1, 0, {}, ""},
      {"  move\t7   8  ", Kind::kMove, 7, 8, 0, {}, ""},
      {"CLICK 1 2", Kind::kClick, 1, 2, 0, {}, ""},
      {"click 1 2 # the first button", Kind::kClick, 1, 2, 0, {}, ""},
      {"click 1 2# tight comment", Kind::kClick, 1, 2, 0, {}, ""},
      {"click 007 08", Kind::kClick, 7, 8, 0, {}, ""},
      {"key ENTER", Kind::kKey, 0, 0, 0, {13}, ""},
      {"key enter", Kind::kKey, 0, 0, 0, {13}, ""},
      {"key ESC", Kind::kKey, 0, 0, 0, {27}, ""},
      {"key UP", Kind::kKey, 0, 0, 0, {0, 0x48}, ""},
      {"key DOWN", Kind::kKey, 0, 0, 0, {0, 0x50}, ""},
      {"key LEFT", Kind::kKey, 0, 0, 0, {0, 0x4B}, ""},
      {"key RIGHT", Kind::kKey, 0, 0, 0, {0, 0x4D}, ""},
      {"key TAB", Kind::kKey, 0, 0, 0, {9}, ""},
      {"key BACKTAB", Kind::kKey, 0, 0, 0, {0, 0x0F}, ""},
      {"key F1", Kind::kKey, 0, 0, 0, {0, 0x3B}, ""},
      {"key BACKSPACE", Kind::kKey, 0, 0, 0, {8}, ""},
      {"key space", Kind::kKey, 0, 0, 0, {32}, ""},
      {"key H", Kind::kKey, 0, 0, 0, {'H'}, ""},
      {"key h", Kind::kKey, 0, 0, 0, {'h'}, ""},
      {"key 3", Kind::kKey, 0, 0, 0, {'3'}, ""},
      {"key ~", Kind::kKey, 0, 0, 0, {'~'}, ""},
      {"key !", Kind::kKey, 0, 0, 0, {'!'}, ""},
      {"key #", Kind::kKey, 0, 0, 0, {'#'}, ""},
      {"key # # a hash, then a comment", Kind::kKey, 0, 0, 0, {'#'}, ""},
      {"key Z # comment", Kind::kKey, 0, 0, 0, {'Z'}, ""},
      {"wait 0", Kind::kWait, 0, 0, 0, {}, ""},
      {"wait 250", Kind::kWait, 0, 0, 250, {}, ""},
      {"wait 2147483647", Kind::kWait, 0, 0, 2147483647, {}, ""},
      {"shot out.png", Kind::kShot, 0, 0, 0, {}, "out.png"},
      {"shot  dir/my screen.png  ", Kind::kShot, 0, 0, 0, {}, "dir/my screen.png"},
      {"shot a.png # after the click", Kind::kShot, 0, 0, 0, {}, "a.png"},
      {"click 1 2\r", Kind::kClick, 1, 2, 0, {}, ""},
  };
  for (const GoodLine& c : cases) {
    std::string error;
    auto events = ParseScript(c.text, &error);
    // This has to stop the test, because the lines below look into the result.
    ASSERT_TRUE(events.has_value()) << c.text << ": " << error;
    ASSERT_EQ(events->size(), 1u) << c.text;
    const ScriptEvent& e = events->front();
    EXPECT_EQ(e.kind, c.kind) << c.text;
    EXPECT_EQ(e.line, 1) << c.text;
    // For other kinds the table's zeros are fillers, and the test makes no claim about their
    // coordinates.
    if (c.kind == Kind::kClick || c.kind == Kind::kRightClick || c.kind == Kind::kMove) {
      EXPECT_EQ(e.x, c.x) << c.text;
      EXPECT_EQ(e.y, c.y) << c.text;
    }
    EXPECT_EQ(Codes(e.Keys().begin(), e.Keys().end()), c.codes) << c.text;
    // Checked for every kind: an event that is no wait must carry 0 here, as a reader of the field
    // may not look at the kind first.
    EXPECT_EQ(e.wait_ms, c.wait_ms) << c.text;
    // The name is asked of the script and not of the event, which does not hold it; an event that
    // is no shot gives an empty name.
    EXPECT_EQ(events->ShotFile(e), c.file) << c.text;
  }
}

TEST(ScriptTest, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
  std::string error;
  auto events = ParseScript("# a session\n\n   \nclick 1 2\r\n\t# indented comment\nkey A\nwait 5", &error);
  ASSERT_TRUE(events.has_value()) << error;
  ASSERT_EQ(events->size(), 3u);
  EXPECT_EQ((*events)[0].line, 4);
  EXPECT_EQ((*events)[1].line, 6);
  EXPECT_EQ((*events)[2].line, 7);
}

TEST(ScriptTest, EmptyTextIsAnEmptyScript) {
  std::string error;
  // A script without events is a success with nothing in it, so callers can tell it from a refused
  // one, which has no value.
  for (const char* text : {"", "\n\n", "# only a comment\n"}) {
    auto events = ParseScript(text, &error);
    ASSERT_TRUE(events.has_value()) << text;
    EXPECT_TRUE(events->empty()) << text;
  }
}

// A script that must be refused.
struct BadScript {
  const char* text;
  int line;  // the line the message must name
};

TEST(ScriptTest, RefusesBadLinesNamingTheLine) {
  const BadScript cases[] = {
      {"jump 1 2", 1},
      {"click", 1},
      {"click 10", 1},
      {"click 10 20 30", 1},
      {"click 320 0", 1},
      {"click 0 200", 1},
      {"click -1 0", 1},
      {"click +1 0", 1},
      {"click 1.5 0", 1},
      {"click x 0", 1},
      {"click 99999999999999999999 0", 1},
      {"rclick 1", 1},
      {"move 1 2 3", 1},
      {"key", 1},
      {"key ENTERR", 1},
      {"key AB", 1},
      {"key A B", 1},
      {"key \x01", 1},
      {"key \xE0", 1},
      {"key F2", 1},
      {"wait", 1},
      {"wait -5", 1},
      {"wait 5ms", 1},
      {"wait 2147483648", 1},
      {"wait 1 2", 1},
      {"shot", 1},
      {"shot # no name", 1},
      {"key#", 1},
      {"click 1 2\nmove 3 4\n\n# fine so far\nkey NOPE\nclick 5 5", 5},
      {"\n\n\nclick 1", 4},
      {"move 1 1\r\nwait\r\n", 2},
  };
  for (const BadScript& c : cases) {
    std::string error;
    auto events = ParseScript(c.text, &error);
    EXPECT_FALSE(events.has_value()) << c.text;
    const std::string prefix = std::to_string(c.line) + ": ";
    // rfind from position 0 can match only at the start, so this asks whether the message begins
    // with, say, "5: ".
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << c.text << " gave '" << error << "'";
    // Something must follow the line number; a bare "5: " would tell the author nothing.
    EXPECT_GT(error.size(), prefix.size()) << c.text;
  }
}

TEST(ScriptTest, ErrorMessagesSayWhatIsWrong) {
  std::string error;
  // Only the message matters here, so the result is dropped. It has to name the limit that was
  // passed, or in the two cases below the word that was not understood.
  ParseScript("click 400 10", &error);
  EXPECT_NE(error.find("319"), std::string::npos) << error;
  ParseScript("key WHAT", &error);
  EXPECT_NE(error.find("WHAT"), std::string::npos) << error;
  ParseScript("press 1 1", &error);
  EXPECT_NE(error.find("press"), std::string::npos) << error;
}

TEST(ScriptTest, ParsesWithoutAnErrorString) {
  // The error string may be null for a bad script as well as for a good one; the result alone then
  // tells them apart.
  EXPECT_FALSE(ParseScript("bogus", nullptr).has_value());
  EXPECT_TRUE(ParseScript("click 1 1", nullptr).has_value());
}

TEST(ScriptTest, FormattedScriptReadsBackAsTheSameEvents) {
  // The text is already in the form FormatScript writes: key names in capitals, one space between
  // words, a newline after each event. Therefore it can be compared exactly, and a line written
  // otherwise would fail although it means the same.
  const char* text =
      "click 1 2\nrclick 319 199\nmove 0 0\nkey ENTER\nkey ESC\nkey UP\nkey DOWN\nkey LEFT\n"
      "key RIGHT\nkey TAB\nkey BACKTAB\nkey F1\nkey BACKSPACE\nkey SPACE\nkey q\nkey #\nwait 40\nshot some dir/a.png\n";
  auto events = ParseScript(text, nullptr);
  ASSERT_TRUE(events.has_value());
  const std::string formatted = FormatScript(*events);
  EXPECT_EQ(formatted, text);
  auto again = ParseScript(formatted, nullptr);
  ASSERT_TRUE(again.has_value());
  ASSERT_EQ(again->size(), events->size());
  for (std::size_t i = 0; i < events->size(); ++i) {
    EXPECT_EQ((*again)[i].kind, (*events)[i].kind) << i;
    EXPECT_EQ((*again)[i].x, (*events)[i].x) << i;
    EXPECT_EQ((*again)[i].y, (*events)[i].y) << i;
    EXPECT_EQ(Codes((*again)[i].Keys().begin(), (*again)[i].Keys().end()),
              Codes((*events)[i].Keys().begin(), (*events)[i].Keys().end()))
        << i;
    EXPECT_EQ((*again)[i].wait_ms, (*events)[i].wait_ms) << i;
    // Each name is looked up in the script its event came from, because the names are stored with
    // the script and not with the event.
    EXPECT_EQ(again->ShotFile((*again)[i]), events->ShotFile((*events)[i])) << i;
  }
}

TEST(ScriptTest, KeysThatCannotBeNamedAreWrittenAsComments) {
  ScriptEvent backspace;  // a control code no script names (Backspace, 8, is BACKSPACE)
  backspace.kind = Kind::kKey;
  backspace.SetKeys(Codes{7});
  ScriptEvent f2;
  f2.kind = Kind::kKey;
  // The script reader knows no F2, so writing "key F2" would make a script that cannot be read
  // back; the test above refuses that line.
  f2.SetKeys(Codes{0, 0x3C});
  ScriptEvent click;
  click.kind = Kind::kClick;
  click.x = 3;
  click.y = 4;
  const std::string text = FormatScript({backspace, f2, click});
  auto events = ParseScript(text, nullptr);
  ASSERT_TRUE(events.has_value()) << text;
  // Both unnamed keys must come out as comments, which leaves the click as the one event.
  ASSERT_EQ(events->size(), 1u) << text;
  EXPECT_EQ(events->front().kind, Kind::kClick);
  EXPECT_EQ(events->front().line, 3);
}

}  // namespace
}  // namespace slate::platform

namespace slate::platform {
namespace {

// Scripts come from course authors' editors: arbitrary bytes never crash the reader, and every
// refusal names a line that exists.
TEST(ScriptTest, ArbitraryBytesAreReadOrRefusedWithALineNumber) {
  // A fixed seed gives the same texts on each run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  // A linear congruential generator that relies on unsigned wrap-around modulo 2^32. The top eight
  // bits are returned, 0 to 255, because the low bits of such a generator repeat after short
  // periods.
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 24;
  };
  // Whole words, separators and odd bytes instead of single random bytes: the texts get past the
  // first word and reach the checks of numbers, keys and file names.
  const char* pieces[] = {"click ", "rclick ", "move ", "key ", "wait ", "shot ", "#", "\n", " ", "\t",
                          "\r", "1", "319", "200", "-", "ENTER", "x", "\xFF", "\0", "99999999999"};
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    // 0 to 11 pieces, so the empty text is tried too.
    const int count = static_cast<int>(next() % 12);
    for (int i = 0; i < count; ++i) {
      const std::uint32_t pick = next() % std::size(pieces);
      // Piece 18 is a lone NUL, which would make an empty string when read as a C string; it is
      // built by its length instead.
      text += pick == 18 ? std::string(1, '\0') : std::string(pieces[pick]);
    }
    std::string error;
    auto events = ParseScript(text, &error);
    // Random pieces can form a good script, so acceptance is no failure; only refusals have
    // something to check.
    if (events) continue;
    const std::size_t colon = error.find(": ");
    ASSERT_NE(colon, std::string::npos) << error;
    // stoi throws when the text before the colon does not start with a number, and that fails the
    // test as well.
    const int line = std::stoi(error.substr(0, colon));
    // One line more than there are newlines: "click \nx" has one newline and two lines. An error
    // past the end of the text would exceed this.
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    EXPECT_GE(line, 1) << error;
    EXPECT_LE(line, lines) << error;
  }
}

}  // namespace
}  // namespace slate::platform

namespace slate::platform {
namespace {

TEST(ScriptTest, AnEventTakesAtMostThirtyTwoBytes) {
  // Scripts may hold many events, so a field added to ScriptEvent has to fit in these 32 bytes or
  // be stored beside the events, as shot names are.
  EXPECT_LE(sizeof(ScriptEvent), 32u);
  // The file of a shot line is kept beside the events, once.
  auto script = ParseScript("shot a.png\nshot b.png\nclick 1 1\n", nullptr);
  ASSERT_TRUE(script.has_value());
  EXPECT_EQ(script->ShotFile((*script)[0]), "a.png");
  EXPECT_EQ(script->ShotFile((*script)[1]), "b.png");
  EXPECT_EQ(script->ShotFile((*script)[2]), "");
}

TEST(ScriptTest, AScriptReadInPiecesIsTheScriptReadWhole) {
  const std::string text = "# a session\nclick 1 2\r\nkey A\nwait 5\nshot out dir/x.png\nmove 3 4";
  const auto whole = ParseScript(text, nullptr);
  ASSERT_TRUE(whole.has_value());
  // Pieces of 1 to 7 bytes cut the text inside words and numbers and between \r and \n, so the
  // parser has to carry an unfinished line from one Feed to the next.
  for (std::size_t piece = 1; piece <= 7; ++piece) {
    ScriptParser parser;
    // substr shortens the last piece when fewer than `piece` bytes are left.
    for (std::size_t at = 0; at < text.size(); at += piece) parser.Feed(std::string_view(text).substr(at, piece));
    // The text does not end in a newline, so its last line is complete only when Finish is called.
    const auto pieces = parser.Finish();
    ASSERT_TRUE(pieces.has_value()) << piece << ": " << parser.Error();
    // The formatted texts show kinds and values but not line numbers; the next check adds the
    // number of the last line.
    EXPECT_EQ(FormatScript(*pieces), FormatScript(*whole)) << piece;
    EXPECT_EQ(pieces->back().line, 6u) << piece;
  }
}

TEST(ScriptTest, AScriptLargerThanItsBoundIsRefusedWithoutBeingKept) {
  // Comment lines make no events: what is fed is all the parser would hold.
  const std::string comments = [] {
    // Lines of 37 bytes are added until 65536 is reached: 1772 lines, 65564 bytes.
    std::string c;
    while (c.size() < (std::size_t{1} << 16)) c += "# a comment that makes a script long\n";
    return c;
  }();
  ScriptParser parser;
  std::size_t fed = 0;
  // Feed returns false once the script is refused. 1023 of these blocks make 67071972 bytes; one
  // more passes the 67108864 named in the message.
  while (parser.Feed(comments)) {
    fed += comments.size();
    // Ends the test if the parser has no working bound; otherwise this loop would run on.
    ASSERT_LE(fed, kMaxScriptBytes) << "still read after its bound";
  }
  // The refusal lasts: Finish gives no script, although what was read before consisted of good
  // comment lines.
  EXPECT_FALSE(parser.Finish().has_value());
  EXPECT_NE(parser.Error().find("the script is larger than 67108864 bytes"), std::string::npos) << parser.Error();
}

struct BadWord {
  std::string text;
  std::string message;  // what the message holds
};

TEST(ScriptTest, ABadWordIsQuotedShortAndPrintable) {
  // A line of 4096 bytes is still read and fails for its word; one byte more fails for its length.
  // A quoted word is cut after 40 characters and marked with "...", so 41 digits are already
  // shortened. Control characters and bytes over 126 are shown as \x and two hex digits, which
  // keeps a script from sending commands to the terminal.
  const BadWord cases[] = {
      {std::string(4096, 'v'), "1: unknown event '" + std::string(40, 'v') + "...'"},
      {std::string(4097, 'v'), "1: the line is longer than 4096 bytes"},
      {"key " + std::string(100, 'K'), "1: unknown key '" + std::string(40, 'K') + "...'"},
      {"wait " + std::string(60, '9'), "1: wait time must be a number of milliseconds, not '" + std::string(40, '9') + "...'"},
      {"move 1 " + std::string(41, '1'), "not '" + std::string(40, '1') + "...'"},
      {"\x1b[2Jclear", "1: unknown event '\\x1B[2Jclear'"},
      {"key \x7f", "1: unknown key '\\x7F'"},
      // Bytes over 127: a Hebrew word, and half of one, reach the terminal as escapes.
      {"\xD7\x90\xD7\x91 1 1", "1: unknown event '\\xD7\\x90\\xD7\\x91'"},
      {"click \xD7 1", "1: X must be a number from 0 to 319, not '\\xD7'"},
      {"key \x9B", "1: unknown key '\\x9B'"},
  };
  for (const BadWord& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, &error).has_value());
    EXPECT_NE(error.find(c.message), std::string::npos) << error.substr(0, 200);
    // However long the bad line is, the message stays short.
    EXPECT_LT(error.size(), 200u);
  }
}

// A script travels with a course: its shots are written below the working directory only.
TEST(ScriptTest, AShotIsRelativeWithoutClimbingOrANul) {
  // Only a whole path part ".." climbs, so "a..b.png" and "..a/b.png" are read. "dir/../a.png" is
  // refused even though it would end up inside the directory. The last line is given with its
  // length, 12, because the NUL would otherwise end it early.
  const struct {
    std::string line;
    const char* says;  // the problem; nothing for a shot that is read
  } cases[] = {
      {"shot a.png", nullptr},
      {"shot dir/sub/a.png", nullptr},
      {"shot ./a.png", nullptr},
      {"shot a..b.png", nullptr},
      {"shot ..a/b.png", nullptr},
      {"shot /tmp/a.png", "1: the shot file '/tmp/a.png' is an absolute name"},
      {"shot //a.png", "is an absolute name"},
      {"shot ../notes.txt", "1: the shot file '../notes.txt' climbs out with \"..\""},
      {"shot ../../../../etc/passwd", "climbs out"},
      {"shot dir/../a.png", "climbs out"},
      {"shot dir/..", "climbs out"},
      {"shot ..", "climbs out"},
      {std::string("shot a\0b.png", 12), "1: the shot file 'a\\x00b.png' holds a NUL byte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    const auto script = ParseScript(c.line, &error);
    if (!c.says) {
      ASSERT_TRUE(script.has_value()) << error;
      // "shot " is five characters, and the rest must come back unchanged: "./a.png" keeps its
      // "./".
      EXPECT_EQ(script->ShotFile(script->front()), c.line.substr(5));
      continue;
    }
    EXPECT_FALSE(script.has_value());
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace slate::platform
