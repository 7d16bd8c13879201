// The commands of the definitions files: one table of their keywords, the fields each reads, when
// each acts and what it means, which the classifier, the interpreter and the checker all read.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace slate::defs {

// Command numbers: positions in the command table; 0 is a line without a command.
enum Command : int {
  kPlain = 0, kPOL = 1, kLAS = 2, kRAN = 3, kIFI = 4, kCON = 5, kCLE = 6, kPAI = 7, kBAR = 8,
  kFRA = 9, kWIN = 10, kEND = 11, kTEX = 12, kPIC = 13, kSPR = 14, kICO = 15, kGIC = 16,
  kPAL = 17, kPAT = 18, kASS = 19, kSHO = 20, kCHA = 21, kSEE = 22, kPUT = 23, kBLI = 24,
  kNEX = 25, kAUD = 26,
};
inline constexpr int kCommandCount = 27;  // 0 (no command) to 26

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
  int fields;                // positional fields it reads; the rest of its line is free text
  Phase phase;
  bool outside_windows;      // recognised outside a window too
  std::string_view meaning;  // one line, for authors
};

// Rows 0 to 26 by command number.
inline constexpr std::array<CommandRow, kCommandCount> CommandTable{{
    {"   ", 0, Phase::kText, false, "a plain text line, drawn below the lines before it"},
    {"POL", 0, Phase::kKept, false, "kept in the window, read by nothing"},
    {"LAS", 0, Phase::kRead, false, "the window ends a chapter of a presentation"},
    {"RAN", 0, Phase::kKept, false, "kept in the window, read by nothing"},
    {"IFI", 3, Phase::kRun, false, "n,key,target,condition: with n 0 the window runs target instead while the "
                                   "condition holds; with a hot spot n the pick does"},
    {"CON", 3, Phase::kRead, false, "digit,letter,target,condition: a hot spot of that digit is available, as letter, "
                                    "while the condition holds"},
    {"CLE", 1, Phase::kRun, false, "slot: paints another slot's box"},
    {"PAI", 5, Phase::kRun, false, "x1,y1,x2,y2,colour: recolours the corner's colour in a screen box"},
    {"BAR", 3, Phase::kRun, false, "fill,outline,size,title: a title bar across the top of the slot"},
    {"FRA", 7, Phase::kLoad, true, "slot,x1,y1,x2,y2,fill,frame: declares a frame slot"},
    {"WIN", 4, Phase::kLoad, true, "n,name,slot,kind: starts a window"},
    {"END", 0, Phase::kLoad, false, "ends the window"},
    {"TEX", 3, Phase::kRun, false, "colour,size,grid: the colour and line grid of the plain lines after it"},
    {"PIC", 4, Phase::kRun, false, "x,y,file,n: shows a full-screen picture, or clears the screen"},
    {"SPR", 7, Phase::kRun, false, "x,y,-,-,library,n,hide: puts image n of a shape library in the slot"},
    {"ICO", 8, Phase::kLoad, false, "n,x1,y1,x2,y2,look,mark,key: a hot spot of the window"},
    {"GIC", 7, Phase::kLoad, false, "fill,frame,extra,C,S,N,Q: the look of the window's hot spots and marks"},
    {"PAL", 2, Phase::kRun, false, "entry,colour: sets a palette entry (entry 0 is the background)"},
    {"PAT", 0, Phase::kLoad, true, "kind,argument,...: the lesson path"},
    {"ASS", 2, Phase::kLoadAndRun, true, "n,value: sets lesson variable n"},
    {"SHO", 1, Phase::kRun, false, "name: runs another window"},
    {"CHA", 2, Phase::kRun, false, "key,target: the window a pick of key leads to; 0,@LESSON names the next lesson"},
    {"SEE", 1, Phase::kRead, false, "name: a window without a slot stands for the named one"},
    {"PUT", 0, Phase::kKept, false, "kept in the window, read by nothing"},
    {"BLI", 0, Phase::kKept, false, "kept in the window, read by nothing"},
    {"NEX", 0, Phase::kKept, false, "kept in the window, read by nothing"},
    {"AUD", 0, Phase::kKept, false, "kept in the window, read by nothing"},
}};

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
