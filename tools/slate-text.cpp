// slate-text: converts lesson text between UTF-8 in reading order, as modern editors write it,
// and the lessons' DOS Hebrew code page in the order the player draws it.
#include <cstdio>
#include <string>
#include <vector>

#include "common/lesson_text.h"
#include "common/tool_io.h"
#include "platform/files/exit.h"
#include "program.h"

namespace slate::tools {
namespace {

constexpr const char* kTool = "slate-text";

constexpr const char* kHelp =
    "usage: slate-text encode [--ltr|--rtl] IN.txt OUT.DEF\n"
    "       slate-text decode [--ltr|--rtl] IN.DEF [OUT.txt]\n"
    "\n"
    "encode reads UTF-8 text (Hebrew in reading order, as editors write it) and writes the\n"
    "lessons' 8-bit DOS Hebrew code page (862: alef is byte 128, tav 154, the lower half ASCII)\n"
    "with the text of each line in the order the player draws it: left to right, byte by byte.\n"
    "decode does the opposite and writes UTF-8 to OUT.txt, or to standard output when OUT.txt is\n"
    "left out or is \"-\". OUT.DEF may be \"-\" too. A leading byte-order mark is skipped.\n"
    "\n"
    "Reordering: the Unicode bidirectional algorithm (FriBidi), each text on its own, its\n"
    "direction that of its first strong letter (Hebrew: right to left; none: left to right);\n"
    "--ltr or --rtl forces one direction for every line, and decode must be given the same.\n"
    "Brackets inside right-to-left text are mirrored, as FriBidi draws them.\n"
    "\n"
    "What is reordered is what the player draws; the rest of a line stays where it is, read\n"
    "with the player's own line syntax (the \"#\" marker, the keyword, the fields):\n"
    "  - a plain line inside a window (one without a known keyword): its text after the lead\n"
    "    character, as far as the player draws it (80 characters);\n"
    "  - a BAR line: its title, from after the third field up to the first comma (40 at most);\n"
    "  - a line outside every window that holds no \"#\" (a comment the player drops): all of it.\n"
    "Everything else keeps its order: lead characters, markers, keywords, numbers, the names of\n"
    "windows, pictures and libraries (WIN, PIC, SPR, SHO, SEE, CHA), conditions (IFI, CON),\n"
    "paths (PAT), hot spots (ICO, GIC: their keys and marks are single characters), text before\n"
    "a marker, and lines such as #INC. Hebrew letters there are only put in the code page.\n"
    "A line ending in \"/\" is joined with the next as the player joins them, and the joined\n"
    "text is reordered as one.\n"
    "\n"
    "Lines end in CR LF in the code page and in LF in UTF-8 (CR, CR LF and LF are all read).\n"
    "decode stops where the player stops reading, at an end-of-file mark (byte 1Ah).\n"
    "\n"
    "encode fails, naming the line and column, on text that is not UTF-8, on a character that\n"
    "has no place in the code page, on a line longer than the player's 255 characters, on text\n"
    "whose drawing would change what its line does (a \"/\" turned to the end, a \"#\" before a\n"
    "keyword), and on text whose drawn order would read back differently. Some texts draw the\n"
    "same bytes, and decode takes one of each pair: a Latin line ending in Hebrew or a Hebrew\n"
    "line ending in Latin (the direction of most of the letters); inside Hebrew, \"3 ABC\" or\n"
    "\"ABC 3\" (the latter); inside Latin, \"2 \u05E4\u05E8\u05E7\" or \"\u05E4\u05E8\u05E7 2\" (the latter).\n"
    "The other of each pair is refused, so decode gives back exactly what encode was given.\n"
    "decode of a file made by other means names, as notes, the lines that no reading draws\n"
    "exactly, and turns them round as well as it can. A failed run writes no output file.\n"
    "\n"
    "exit status: 0 converted, 1 the input is wrong or the output (standard output too) cannot\n"
    "be written, 64 bad command line (or an output that is a directory or a symbolic link, or\n"
    "the same file as the input), 203 out of memory.\n"
    "An output that is a pipe or a terminal (a FIFO, a character device) is written straight\n"
    "through; any other is written whole or not at all, beside its target first.\n";

using slate::text::Direction;

struct Request {
  std::string command;
  std::vector<std::string> files;
  Direction direction = Direction::kAuto;
  std::string error;  // what is wrong with the command line; empty when nothing
};

// The command, its files and a forced direction, or what is wrong with them.
Request ParseArgs(const std::vector<std::string>& args) {
  Request r;
  for (const std::string& a : args) {
    if (a == "--ltr" || a == "--rtl") {
      const Direction d = a == "--ltr" ? Direction::kLeftToRight : Direction::kRightToLeft;
      if (r.direction != Direction::kAuto && r.direction != d) r.error = "--ltr and --rtl together";
      r.direction = d;
    } else if (a.size() > 1 && a[0] == '-') {
      r.error = "unknown option " + a;
    } else if (r.command.empty()) {
      r.command = a;
    } else {
      r.files.push_back(a);
    }
  }
  if (!r.error.empty()) return r;
  if (r.command == "encode" && r.files.size() != 2) r.error = "encode takes IN.txt and OUT.DEF";
  else if (r.command == "decode" && (r.files.empty() || r.files.size() > 2)) r.error = "decode takes IN.DEF and perhaps OUT.txt";
  else if (r.command != "encode" && r.command != "decode")
    r.error = r.command.empty() ? "no command given" : "unknown command " + r.command;
  return r;
}

void Report(const std::string& path, const slate::text::Problem& p, const char* kind) {
  std::string where = path + ":" + std::to_string(p.line);
  if (p.column > 0) where += ":" + std::to_string(p.column);
  std::fprintf(stderr, "%s: %s: %s%s\n", kTool, where.c_str(), kind, p.what.c_str());
}

ExitStatus Convert(const Request& r) {
  const std::string& in_path = r.files[0];
  const std::string out_path = r.files.size() == 2 ? r.files[1] : "-";
  const auto dash = slate::platform::DashTarget::kStandardOutput;
  if (!OutputsAllowed(kTool, {in_path}, {out_path}, dash)) return ExitStatus::kBadCommandLine;
  const auto input = ReadInput(kTool, in_path);
  if (!input) return ExitStatus::kFailed;
  const std::string_view bytes(reinterpret_cast<const char*>(input->data()), input->size());
  const slate::text::Conversion c = r.command == "encode" ? slate::text::EncodeLessonText(bytes, r.direction)
                                                          : slate::text::DecodeLessonText(bytes, r.direction);
  for (const auto& note : c.notes) Report(in_path, note, "note: ");
  if (!c.ok()) {
    Report(in_path, c.error.front(), "");
    return ExitStatus::kFailed;
  }
  return WriteOutput(kTool, out_path, c.bytes, dash);
}

// Carries out the command line (help aside).
ExitStatus Run(const std::vector<std::string>& args) {
  const Request request = ParseArgs(args);
  if (!request.error.empty()) return BadCommandLine(kTool, request.error);
  return Convert(request);
}

}  // namespace
}  // namespace slate::tools

int main(int argc, char** argv) {
  return slate::tools::RunTool(argc, argv, slate::tools::kTool, slate::tools::kHelp, slate::tools::Run);
}
