// The manual's tables held against the player's own: each fact the manual tabulates is read
// from the core, not copied into the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/defs_state.h"
#include "core/gfx_state.h"
#include "core/input_state.h"
#include "core/vars_state.h"
#include "defs/course_files.h"
#include "defs/lines.h"
#include "docs/tables.h"
#include "engines/numbered_feedback.h"
#include "platform/files/course_dir.h"
#include "platform/files/png.h"
#include "shell/lesson_path.h"

namespace slate::docs {
namespace {

// The leading whole number of a cell ("30000 bytes" is 30000), or -1.
int LeadingNumber(const std::string& cell) {
  // A cell with no number at its start, such as "every other" or an empty one, leaves the
  // conversion count other than 1 and gives -1.
  int n = -1;
  return std::sscanf(cell.c_str(), "%d", &n) == 1 ? n : -1;
}

// The rows of a table under a heading, failing the test when the manual has no such table.
std::vector<Row> Table(std::string_view heading, std::size_t columns) {
  const std::vector<Row> rows = TableUnder(TheManual(), heading);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot stand in a
  // function that returns one; the caller goes on with whatever rows were found.
  EXPECT_FALSE(rows.empty()) << "no table under the heading " << heading;
  for (const Row& r : rows) EXPECT_EQ(r.size(), columns) << "a row under " << heading << " has other cells";
  return rows;
}

TEST(ManualTablesTest, ListTheEntryKindsOfThePathInTheirOrder) {
  const std::vector<Row> rows = Table("8.1 The path", 3);
  // Entry 0 of the core's table has no row, and the manual's last row stands for the unknown
  // entry, so the two sizes still agree: with 5 entries, rows for kinds 1 to 4 and one more.
  ASSERT_EQ(rows.size(), shell::EntryKindTable.size()) << "one row for each kind, and one for no kind";
  for (std::size_t k = 1; k < shell::EntryKindTable.size(); ++k) {
    EXPECT_EQ(rows[k - 1][0], std::to_string(k));
    EXPECT_EQ(Unquoted(rows[k - 1][1]), shell::EntryKindTable[k]) << "kind " << k;
  }
  EXPECT_EQ(rows.back()[0], std::to_string(shell::kUnknownEntry));
}

TEST(ManualTablesTest, GiveEachLeadCharacterTheBlanksThePlayerPutsForIt) {
  for (const Row& row : Table("3.3 The lead character", 2)) {
    const std::string lead = Unquoted(row[0]);
    // Unquoted hands back an unquoted cell as it is, so a bare one-letter cell is told apart by
    // its missing backquote. The size test comes first and keeps front() from an empty cell.
    if (lead.size() != 1 || row[0].front() != '`') continue;  // a row that names no single character
    // The "x" marks where the blanks end: a cell that says 3 expects three blanks and then "x".
    const std::string expanded = defs::ExpandLead(lead + "x");
    EXPECT_EQ(expanded, std::string(static_cast<std::size_t>(LeadingNumber(row[1])), ' ') + "x") << "lead " << lead;
  }
}

TEST(ManualTablesTest, PlaceTheToolbarButtonsWhereThePlayerAnswersThem) {
  input::InputState state;
  input::ResetToolbar(state);
  const std::vector<Row> rows = Table("6.6 The toolbar", 3);
  ASSERT_EQ(rows.size(), input::kToolbarButtons);
  // Toolbar slots count from 1 and table rows from 0, hence rows[b - 1].
  for (std::size_t b = 1; b <= input::kToolbarButtons; ++b) {
    const defs::HotSpot& h = state.Toolbar[b];
    const std::string box = std::to_string(h.X1) + "," + std::to_string(h.Y1) + " to " + std::to_string(h.X2) + "," +
                            std::to_string(h.Y2);
    EXPECT_EQ(LeadingNumber(rows[b - 1][0]), static_cast<int>(b));
    EXPECT_EQ(rows[b - 1][1], box) << "button " << b;
  }
}

TEST(ManualTablesTest, GiveTheVariablesTheValuesTheyStartWith) {
  vars::VarsState vars;
  vars::ResetVariables(vars);
  int named = 0;
  for (const Row& row : Table("7.1 Variables", 2)) {
    const int n = LeadingNumber(row[0]);
    // LeadingNumber gives -1 here; the row must be left before its number is used as an index, and
    // it is not counted as a named variable.
    if (n < 0) continue;  // "every other"
    ++named;
    EXPECT_EQ(vars.VarTable[static_cast<std::size_t>(n)], LeadingNumber(row[1])) << "variable " << n;
  }
  // The loop above checks just the variables the manual lists. Counting the non-zero ones catches
  // an omission: three rows against four variables that start non-zero compares 3 with 4.
  int non_zero = 0;
  for (int n = 1; n <= vars::kVariableCount; ++n) non_zero += vars.VarTable[static_cast<std::size_t>(n)] != 0 ? 1 : 0;
  EXPECT_EQ(named, non_zero) << "the table names every variable that does not start at 0";
}

TEST(ManualTablesTest, ShowTheScreenColoursAsThePlayerWritesThemInPng) {
  for (const Row& row : Table("9.1 Colours", 3)) {
    const int colour = LeadingNumber(row[0]);
    // Room for "#", six hex digits and the closing null. The padding keeps leading zeros, so 255
    // becomes "#0000FF", and the manual must write its digits in capitals to match.
    char rgb[8];
    std::snprintf(rgb, sizeof rgb, "#%06X", platform::PixelRgb(colour, 0));
    EXPECT_NE(row[2].find(rgb), std::string::npos) << "colour " << colour << " is " << rgb;
  }
}

TEST(ManualTablesTest, StateTheCapacitiesOfThePlayer) {
  // Limits and rows are paired by position, so this order must follow the rows of the manual's
  // table.
  const std::vector<int> limits = {defs::kMaxWindows, defs::kMaxHotSpots,
                                   static_cast<int>(defs::StoreCapacity(defs::Block::kShared)),
                                   static_cast<int>(defs::StoreCapacity(defs::Block::kInclude)),
                                   static_cast<int>(defs::StoreCapacity(defs::Block::kLesson)),
                                   static_cast<int>(platform::kMaxCourseFileBytes)};
  const std::vector<Row> rows = Table("11.1 Capacities", 2);
  ASSERT_EQ(rows.size(), limits.size()) << "windows, hot spots, the three line stores and a course file";
  for (std::size_t i = 0; i < limits.size(); ++i) EXPECT_EQ(LeadingNumber(rows[i][1]), limits[i]) << rows[i][0];
}

// The backquoted words of the paragraph that begins with `opening`.
std::vector<std::string> QuotedWordsOfParagraph(std::string_view opening) {
  const Manual& m = TheManual();
  std::vector<std::string> words;
  bool in = false;
  for (const std::string& line : m.lines) {
    // Lines are passed over until one starts with the opening; from then on the first empty line
    // ends the paragraph. With no such line the result is empty.
    if (!in && line.rfind(opening, 0) != 0) continue;
    if (in && line.empty()) break;
    in = true;
    for (std::size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open + 1)) {
      const std::size_t close = line.find('`', open + 1);
      if (close == std::string::npos) break;
      words.push_back(line.substr(open + 1, close - open - 1));
      // Moves past the closing quote, which would otherwise be taken for an opening one: "`a` b
      // `c`" would give " b " as a word too.
      open = close;
    }
  }
  return words;
}

TEST(ManualTextTest, NamesTheHintsAResetForgetsInTheirOrder) {
  const std::vector<std::string> words = QuotedWordsOfParagraph("A *reset* forgets");
  // Element 0 of the core's table is left out of the comparison; the rest must match in number and
  // order.
  const std::vector<std::string> table(engines::FeedbackResetTable.begin() + 1, engines::FeedbackResetTable.end());
  EXPECT_EQ(words, table);
}

// The paragraph that begins with `opening`, as one line.
std::string ParagraphText(std::string_view opening) {
  std::string text;
  bool in = false;
  for (const std::string& line : TheManual().lines) {
    if (!in && line.rfind(opening, 0) != 0) continue;
    if (in && line.empty()) break;
    in = true;
    // The blank put after each line lets a phrase the manual breaks across two lines be found as
    // one.
    text += line + " ";
  }
  return text;
}

// The code spans of a text ("`x`" and "`` ` ``"), in order.
std::vector<std::string> CodeSpans(const std::string& text) {
  std::vector<std::string> spans;
  for (std::size_t at = text.find('`'); at != std::string::npos;) {
    // The length of the opening run decides the closing fence, so a span fenced by two backquotes
    // can hold a single one. "`` ` ``" has ticks 2 and the inner text " ` ", which is cut to "`"
    // below.
    const std::size_t ticks = text.find_first_not_of('`', at) - at;
    const std::string fence(ticks, '`');
    const std::size_t close = text.find(fence, at + ticks);
    if (close == std::string::npos) break;
    std::string span = text.substr(at + ticks, close - at - ticks);
    if (ticks > 1) span = span.substr(1, span.size() - 2);  // "`` ` ``" holds its blanks
    spans.push_back(span);
    at = text.find('`', close + ticks);
  }
  return spans;
}

TEST(ManualTextTest, NamesTheMarksTheDemoFontDrawsAndTheOnesItLeavesBlank) {
  const std::string font = ReadText(std::filesystem::path(SLATE_SOURCE_DIR) / "demo" / "5x5.fon");
  // Glyphs are cut out by character code below, so the size must be right before any offset is
  // used.
  ASSERT_EQ(font.size(), gfx::kSmallFontBytes);
  std::string drawn, blank;
  // Runs through the printable ASCII marks in code order, leaving out letters and digits; the
  // manual must name the marks in the same order.
  for (int c = '!'; c <= '~'; ++c) {
    if (std::isalnum(c)) continue;
    // Each glyph takes kGlyphRows bytes at its code times that number; one whose bytes are all
    // zero counts as blank.
    const std::string glyph = font.substr(static_cast<std::size_t>(c) * gfx::kGlyphRows, gfx::kGlyphRows);
    (glyph.find_first_not_of('\0') == std::string::npos ? blank : drawn) += static_cast<char>(c);
  }
  const std::string paragraph = ParagraphText("The demo course's font draws");
  const std::size_t from = paragraph.find("leaves blank"), to = paragraph.find("and every code");
  // Both phrases must be found before their positions bound the substring that names the blank
  // marks.
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  std::string named_blank;
  // Spans are joined with nothing between them, so the manual may give each mark a span of its
  // own.
  for (const std::string& span : CodeSpans(paragraph.substr(from, to - from))) named_blank += span;
  EXPECT_EQ(named_blank, blank);
  // The drawn marks are expected together in the paragraph's first span, set apart by blanks: "! .
  // ?" becomes "!.?" before the comparison. With no span at all, at(0) throws and the test fails.
  std::string named_drawn = CodeSpans(paragraph).at(0);
  named_drawn.erase(std::remove(named_drawn.begin(), named_drawn.end(), ' '), named_drawn.end());
  EXPECT_EQ(named_drawn, drawn);
}

}  // namespace
}  // namespace slate::docs
