// The usage text, composed from the command table, the path's entry kinds, the condition
// operators and the capacities of the window table and the line stores.
#include "check/help.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "check/checker.h"
#include "core/defs_state.h"
#include "core/vars_state.h"
#include "defs/commands.h"
#include "defs/course_files.h"
#include "defs/loader.h"
#include "lang/words.h"
#include "shell/lesson_path.h"
#include "shell/screen_words.h"
#include "vars/conditions.h"

namespace slate::check {

using lang::Tr;

namespace {

// The usage text keeps to the width of a terminal.
constexpr std::size_t kWidth = 94;
// Where a command's meaning begins: after the indentation, the keyword and two blanks.
constexpr std::size_t kMeaningIndent = 7;
// Where the lines of a list and of one of its items go on.
constexpr std::size_t kListIndent = 2;
constexpr std::size_t kItemIndent = 4;

// A raw string, so the "\t" in it prints as a backslash and a t. The text is not passed through
// Wrapped: its lines are broken by hand and have to keep to kWidth themselves, in a translation as
// well.
constexpr std::string_view kCommandLine = lang::TrMark(R"help(usage: slate-check [--dir DIR] [--strict] [N] [FOLDER] [LESSON ...]

Reads a course the way the player loads it and says what will go wrong, and what the learner
will see wrong: QKEXP.DEF, then for each LESSON its include file and its lesson file
(LESSON.DEF, or LESSON itself when it holds a dot), then each lesson that its CHA lines chain
to. A FOLDER that holds QKEXP.DEF, or a course file (COURSE.slate, COURSE.zip: a zip of a
course folder, read in memory), where the first lesson would stand, is the course directory,
as the player takes it; a course file that cannot be read is said in one line (status 1).
Without a LESSON only QKEXP.DEF is read, and a line on standard error names the lessons of
the course that were not checked. A leading N (the player's authoring switch) is skipped.
Nothing is written.

One line a finding on standard output, file by file in the order the player reads them:
  FILE:LINE: error: ...    the player stops there, a file it needs (a picture, a library,
                           the font) is missing, empty or cannot be read, a LESSON is not in
                           the course, or the file's Hebrew is not in the lessons' code page
  FILE:LINE: warning: ...  something silently does nothing, shows wrong or misbehaves
A finding about one place in its line names the column after the line (FILE:LINE:COLUMN:,
counted in characters from 1). LINE 0 stands for the file as a whole. Names and text are
quoted as they read: Hebrew in UTF-8 in reading order, a tab as \t, blanks at an end counted.
Then one line on standard error counts the errors, the warnings and the definitions files
checked (one that cannot be read counts too).

  --dir DIR   the course directory (default: the current directory)
  --strict    warnings count for the exit status as errors do
  --help      this text
)help");

// The "help" delimiter is needed here: the text holds a closing parenthesis followed by a quote,
// which would end a plain raw string. It opens with a line break, which makes the blank line
// before it, and closes inside its list, which Limits carries on. As an example of the slot rule,
// a slot from 0 to 319 holds (319 - 0 - 7) / 6 + 1 = 53 characters.
constexpr std::string_view kSyntax = lang::TrMark(R"help(
Definitions files, as the player reads them:
  - text in the DOS Hebrew code page (862: alef is byte 128, tav 154, the lower half ASCII);
    Hebrew written in UTF-8 or in the Windows code page (1255) draws as other characters and
    is an error (slate-text encode converts it). Lines end in CR LF, CR or LF; byte 1Ah ends
    the file; a line keeps 255 characters, and one that ends in "/" is joined with the next,
    whose first character is dropped.
  - a command line holds "#", an upper-case keyword of three letters, "=" and the command's
    fields, separated by "," (separators in a row count as one: write a blank for an empty
    field); a field read as a number that is empty or is none takes the command's default.
  - outside a window only FRA, WIN, PAT and ASS lines act; every other line is dropped.
  - a window runs from its WIN line to END or the next WIN. Its other lines are stored: the
    first character of each stands for (its code - 40) blanks ("(" for none, ")" for one),
    and at most 80 characters follow it; a stored line without a command is text, drawn in
    the window's slot below the text before it, six pixels a character from 2 pixels inside
    the slot's left edge, and not cut at its right edge: a slot from X1 to X2 holds
    (X2 - X1 - 7) / 6 + 1 characters, a BAR title, which starts halfway across, half as many.
)help");

// Starts without a line break, so UsageText puts the blank line before it. The sentence on N and
// op is finished by the line UsageText adds after it from the operator table.
constexpr std::string_view kConditions = lang::TrMark(R"help(Conditions of IFI and CON lines: terms joined by OR and AND, which are found anywhere (also
inside a name); blanks do not count. A term is one of
  [N op V]   variable N compared with the number V
  WINDOW@K   hot spot K of the window is marked
  WINDOW     the window has been shown, or there is no such window
)help");

constexpr std::string_view kExitStatus = lang::TrMark(R"help(
exit status: 0 no errors (with --strict: no findings), 1 errors found (with --strict: any
finding), 64 bad command line (or a course directory that does not exist).
)help");

// `text` broken at blanks into lines of at most kWidth columns; it starts at `column` (what
// stands before it on its first line), and the lines after the first begin with `indent` blanks.
std::string Wrapped(std::string_view text, std::size_t column, std::size_t indent) {
  std::string out;
  // While this is true no break is made, so a word wider than the line stands on a line of its own
  // instead of leaving an empty one before it.
  bool line_start = true;  // nothing of the text on this line yet
  // Runs up to and including text.size(), so an empty text still gives one empty word and comes
  // out as a bare line break. Blanks in a row give empty words between them, which keeps the
  // blanks: "  - the" starts with two empty words and retains its indentation. Only blanks
  // separate words, so a line break inside the text would be counted as part of a word.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    // The 1 is the blank before the word. At column 88 a word of five characters ends at 94 and
    // stays, while one of six would reach 95 and goes to the next line.
    if (!line_start && column + 1 + shell::CharacterCount(word) > kWidth) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
      line_start = true;
    }
    if (!line_start) {
      out += ' ';
      ++column;
    }
    out += word;
    column += shell::CharacterCount(word);  // a terminal column a character
    line_start = false;
    start = end + 1;
  }
  // The result ends with a line break of its own, so callers add one only where they want a blank
  // line.
  return out + "\n";
}

std::string Commands() {
  std::string out = Tr("Commands: the fields after \"=\" in their order, then what the command does:") + "\n";
  // Starts at 1, as CommandInOtherCase does: row 0 is not a command to list.
  for (int command = 1; command < defs::kCommandCount; ++command) {
    const defs::CommandRow& row = defs::RowOf(command);
    // Two blanks, the keyword's three letters and two more blanks make the seven columns of
    // kMeaningIndent, so the first line of a meaning lines up with those below it.
    out += "  " + std::string(row.keyword) + "  " + Wrapped(lang::Translate(row.meaning), kMeaningIndent, kMeaningIndent);
  }
  return out;
}

// Entry 0 of the table is left out. Each word brings its own blank in front, so with an empty lead
// the result begins with a blank.
std::string Words(std::string_view lead, const auto& table) {
  std::string out(lead);
  for (std::size_t i = 1; i < table.size(); ++i) out += " " + std::string(table[i]);
  return out;
}

// Goes on with the list that kSyntax begins. The numbers come from the constants themselves, so
// the text follows when a capacity changes. The arguments must stay in the order of the format's
// numbers, in a translation too. The first item is short and gets its line break by hand; the
// second is wrapped, its leading blanks being part of the text.
std::string Limits() {
  return Tr("  - a lesson file names its include file with #INC=FILE on one of its first %d lines.",
            defs::kIncludeSearchLines) +
         "\n" +
         Wrapped(Tr("  - the player stops at more than %d windows, at more than %d hot spots in a window, and when a "
                    "file's stored lines, each taking its length + 1 bytes, overflow its line store: %d bytes for "
                    "QKEXP.DEF, %d for an include file, %d for a lesson file. Frame slots are 1 to %d, variables 1 to "
                    "%d.",
                    defs::kMaxWindows, defs::kMaxHotSpots, defs::StoreCapacity(defs::Block::kShared),
                    defs::StoreCapacity(defs::Block::kInclude), defs::StoreCapacity(defs::Block::kLesson),
                    defs::kSlotCount, vars::kVariableCount),
                 0, kItemIndent);
}

std::string FixedFileList() {
  std::string names;
  // The separator goes before each name but the first, so the list has no comma at either end.
  for (const FixedFile& f : FixedFiles()) names += (names.empty() ? "" : ", ") + f.name;
  return Wrapped(Tr("The player also reads %s from the course directory.", names), 0, 0);
}

}  // namespace

// The order of the pieces matters: Limits has to follow kSyntax directly, and the operator line
// has to follow kConditions. Blank lines come partly from the line breaks at the ends of the
// literals and partly from those added here, so a translated literal has to keep its first and
// last line breaks.
std::string UsageText() {
  std::string text(lang::Translate(kCommandLine));
  text += lang::Translate(kSyntax);
  text += Limits();
  text += FixedFileList();
  text += "\n" + Commands();
  text += "\n" + Wrapped(Words(Tr("Lesson path (PAT=KIND,ARGUMENT,KIND,ARGUMENT...), the kinds:"), shell::EntryKindTable), 0,
                        kListIndent);
  text += "\n" + std::string(lang::Translate(kConditions));
  // substr(1) takes off the blank that Words puts before the first operator; it relies on the
  // table having at least one entry after entry 0, as an empty string would make it throw.
  text += Wrapped(Tr("  with op one of %s, and N from 1 to %d.", Words("", vars::OperatorTable).substr(1),
                     vars::kVariableCount),
                  0, kListIndent);
  text += lang::Translate(kExitStatus);
  return text;
}

}  // namespace slate::check
