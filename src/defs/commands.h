// The commands of the definitions files: one table of their keywords, the fields each reads, when
// each acts and what it means, which the classifier, the interpreter and the checker all read.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "lang/words.h"

namespace slate::defs {

// How a positional field is read: a number (a field that is empty or not a number takes the
// command's default), or text (a name, a key, a letter).
inline constexpr char kNumberField = 'n';
inline constexpr char kTextField = 't';

// When a command acts.
enum class Phase : std::uint8_t {
  kText,        // no command: a plain text line of its window
  kLoad,        // the loader acts on it and never stores it
  kLoadAndRun,  // outside a window the loader acts on it; inside, it is stored and run
  kRun,         // stored, and run by the interpreter when its window runs
  kRead,        // stored, and read from the window's lines by other operations, never run
  kKept,        // stored, and read by nothing
};

struct CommandRow {
  std::string_view keyword;  // three letters; three blanks for no command
  // One letter for each positional field, in order, as the player reads it: kNumberField or
  // kTextField. The rest of the line after them is free text.
  std::string_view fields;
  Phase phase;
  bool outside_windows;      // recognised outside a window too
  std::string_view meaning;  // one line, for authors (a message of the catalogs)
};

// The commands: a command's number is its row. Row 0 is a line without a command.
inline constexpr auto CommandTable = std::to_array<CommandRow>({
    {"   ", "", Phase::kText, false, lang::TrMark("a plain text line, drawn below the lines before it")},
    {"POL", "", Phase::kKept, false, lang::TrMark("kept in the window, read by nothing")},
    {"LAS", "", Phase::kRead, false, lang::TrMark("the window ends a chapter of a presentation")},
    {"RAN", "", Phase::kKept, false, lang::TrMark("kept in the window, read by nothing")},
    {"IFI", "ttt", Phase::kRun, false, lang::TrMark("n,key,target,condition: with n 0 the window runs target instead while the "
                                   "condition holds; with a hot spot n the pick does")},
    {"CON", "ttt", Phase::kRead, false, lang::TrMark("digit,letter,target,condition: a hot spot of that digit is available, as letter, "
                                    "while the condition holds")},
    {"CLE", "n", Phase::kRun, false, lang::TrMark("slot: paints another slot's box")},
    {"PAI", "nnnnn", Phase::kRun, false, lang::TrMark("x1,y1,x2,y2,colour: recolours the corner's colour in a screen box")},
    {"BAR", "nnn", Phase::kRun, false, lang::TrMark("fill,outline,size,title: a title bar across the top of the slot")},
    {"FRA", "nnnnnnn", Phase::kLoad, true, lang::TrMark("slot,x1,y1,x2,y2,fill,frame: declares a frame slot")},
    {"WIN", "ntnn", Phase::kLoad, true, lang::TrMark("n,name,slot,kind: starts a window")},
    {"END", "", Phase::kLoad, false, lang::TrMark("ends the window")},
    {"TEX", "nnn", Phase::kRun, false, lang::TrMark("colour,size,grid: the colour and line grid of the plain lines after it")},
    {"PIC", "nntn", Phase::kRun, false, lang::TrMark("x,y,file,n: shows a full-screen picture, or clears the screen")},
    {"SPR", "nnnntnn", Phase::kRun, false, lang::TrMark("x,y,-,-,library,n,hide: puts image n of a shape library in the slot")},
    {"ICO", "nnnnnntt", Phase::kLoad, false, lang::TrMark("n,x1,y1,x2,y2,look,mark,key: a hot spot of the window")},
    {"GIC", "nnnnnnn", Phase::kLoad, false, lang::TrMark("fill,frame,extra,C,S,N,Q: the look of the window's hot spots and marks")},
    {"PAL", "nn", Phase::kRun, false, lang::TrMark("entry,colour: sets a palette entry (entry 0 is the background)")},
    {"PAT", "", Phase::kLoad, true, lang::TrMark("kind,argument,...: the lesson path")},
    {"ASS", "nn", Phase::kLoadAndRun, true, lang::TrMark("n,value: sets lesson variable n")},
    {"SHO", "t", Phase::kRun, false, lang::TrMark("name: runs another window")},
    {"CHA", "tt", Phase::kRun, false, lang::TrMark("key,target: the window a pick of key leads to; 0,@LESSON names the next lesson")},
    {"SEE", "t", Phase::kRead, false, lang::TrMark("name: a window without a slot stands for the named one")},
    {"PUT", "", Phase::kKept, false, lang::TrMark("kept in the window, read by nothing")},
    {"BLI", "", Phase::kKept, false, lang::TrMark("kept in the window, read by nothing")},
    {"NEX", "", Phase::kKept, false, lang::TrMark("kept in the window, read by nothing")},
    {"AUD", "", Phase::kKept, false, lang::TrMark("kept in the window, read by nothing")},
});
inline constexpr int kCommandCount = static_cast<int>(CommandTable.size());

// The number of the command whose keyword is `keyword`: its row in the table. A keyword the table
// does not hold is no constant, so a name below that does not match a row stops the build.
consteval int CommandNumber(std::string_view keyword) {
  for (std::size_t k = 0; k < CommandTable.size(); ++k) {
    if (CommandTable[k].keyword == keyword) return static_cast<int>(k);
  }
  throw "no command has this keyword";
}

// Command numbers by name, each taken from the table.
enum Command : int {
  kPlain = CommandNumber("   "), kPOL = CommandNumber("POL"), kLAS = CommandNumber("LAS"),
  kRAN = CommandNumber("RAN"), kIFI = CommandNumber("IFI"), kCON = CommandNumber("CON"),
  kCLE = CommandNumber("CLE"), kPAI = CommandNumber("PAI"), kBAR = CommandNumber("BAR"),
  kFRA = CommandNumber("FRA"), kWIN = CommandNumber("WIN"), kEND = CommandNumber("END"),
  kTEX = CommandNumber("TEX"), kPIC = CommandNumber("PIC"), kSPR = CommandNumber("SPR"),
  kICO = CommandNumber("ICO"), kGIC = CommandNumber("GIC"), kPAL = CommandNumber("PAL"),
  kPAT = CommandNumber("PAT"), kASS = CommandNumber("ASS"), kSHO = CommandNumber("SHO"),
  kCHA = CommandNumber("CHA"), kSEE = CommandNumber("SEE"), kPUT = CommandNumber("PUT"),
  kBLI = CommandNumber("BLI"), kNEX = CommandNumber("NEX"), kAUD = CommandNumber("AUD"),
};

// Every positional field is read one of the two ways.
constexpr bool FieldsReadOneOfTwoWays() {
  for (const CommandRow& row : CommandTable) {
    for (const char kind : row.fields) {
      if (kind != kNumberField && kind != kTextField) return false;
    }
  }
  return true;
}
static_assert(FieldsReadOneOfTwoWays(), "a command field that is neither a number nor text");

// The row of a command number; numbers outside the table read as no command.
constexpr const CommandRow& RowOf(int command) {
  return CommandTable[command >= 0 && command < kCommandCount ? static_cast<std::size_t>(command) : 0];
}
// The keyword of a command number.
constexpr std::string_view Keyword(int command) { return RowOf(command).keyword; }

// The command whose keyword contains `keyword` first in table order (so a keyword cut short by
// the end of its line takes the first command it is part of, and an empty one POL); no command
// when none does.
Command FindKeyword(std::string_view keyword);

}  // namespace slate::defs
