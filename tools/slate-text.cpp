// slate-text: converts lesson text between UTF-8 in reading order, as modern editors write it,
// and the lessons' DOS Hebrew code page in the order the player draws it.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/tool_io.h"
#include "platform/files/exit.h"
#include "program.h"
#include "text/lesson_text.h"

namespace slate::tools {

using lang::Tr;

namespace {

// Converts one lesson text file between UTF-8 or Windows-1255 and the lessons' code page, leaving
// the conversion itself to EncodeLessonText and DecodeLessonText. Run has ParseArgs turn the
// arguments into a Request, stops if its error is set, and otherwise passes it to Convert. Convert
// checks the output path, reads the whole input, converts it in memory, prints notes and errors,
// and writes the result only if there was no error. ParseArgs must come first, because Convert
// relies on the file counts it has checked.
constexpr const char* kTool = "slate-text";

constexpr std::string_view kHelp = lang::TrMark(
    "usage: slate-text encode [--ltr|--rtl] [--from utf8|cp1255] IN.txt OUT.DEF\n"
    "       slate-text decode [--ltr|--rtl] IN.DEF [OUT.txt]\n"
    "\n"
    "encode reads UTF-8 text (Hebrew in reading order, as editors write it), or Windows-1255\n"
    "text with --from cp1255, and writes the lessons' 8-bit DOS Hebrew code page (862: alef is\n"
    "byte 128, tav 154, the lower half ASCII) with the text the player draws in the order it\n"
    "draws it: left to right, byte by byte. decode does the opposite and writes UTF-8 to\n"
    "OUT.txt, or to standard output when OUT.txt is left out or is \"-\". OUT.DEF may be \"-\"\n"
    "too. A leading byte-order mark is skipped.\n"
    "\n"
    "Reordering: the Unicode bidirectional algorithm (FriBidi), each text on its own, its\n"
    "direction that of its first strong letter (Hebrew: right to left; none: left to right).\n"
    "A direction mark at the start of a text gives it the other direction: U+200E (left to\n"
    "right) or U+200F (right to left); marks are not written to the lesson. decode writes the\n"
    "mark wherever a text reads back only in the direction its first letter does not give, so\n"
    "that decode and then encode, without options, give back every lesson byte for byte.\n"
    "--ltr or --rtl forces one direction for every line instead (decode must then be given\n"
    "the same). Brackets inside right-to-left text are mirrored, as FriBidi draws them.\n"
    "\n"
    "What is reordered is what the player draws; the rest of a line stays as it is, read\n"
    "with the player's own line syntax (the \"#\" marker, the keyword, the fields):\n"
    "  - a plain line inside a window (one without a known keyword): its text after the lead\n"
    "    character, as far as the player draws it (80 characters);\n"
    "  - a BAR line: its title, from after the third field up to the first comma (40 at most).\n"
    "Everything else keeps its order: lines outside windows (comments, which the player\n"
    "drops), lead characters, markers, keywords, numbers, the names of windows, pictures and\n"
    "libraries (WIN, PIC, SPR, SHO, SEE, CHA), conditions (IFI, CON), paths (PAT), hot spots\n"
    "(ICO, GIC: their keys and marks are single characters), text before a marker, and lines\n"
    "such as #INC. Hebrew letters there are only put in the code page.\n"
    "A line ending in \"/\" is joined with the next as the player joins them, and the joined\n"
    "text is reordered as one.\n"
    "\n"
    "Lines end in CR LF in the code page and in LF in UTF-8 (CR, CR LF and LF are all read).\n"
    "decode stops where the player stops reading, at an end-of-file mark (byte 1Ah).\n"
    "\n"
    "encode names every line it cannot write, each with its line and column, in one run: text\n"
    "that is not UTF-8 (with a hint when the file looks like Windows-1255 or like a lesson\n"
    "already in the code page), a character that has no place in the code page, a line longer\n"
    "than the player's 255 characters, a direction mark outside the text the player draws,\n"
    "text whose drawing would change what its line does (a \"/\" turned to the end, a \"#\"\n"
    "before a keyword), and text whose drawn order would read back differently. Some texts\n"
    "draw the same bytes, and decode takes one of each pair: a Latin line ending in Hebrew or\n"
    "a Hebrew line ending in Latin (the direction of most of the letters); inside Hebrew,\n"
    "\"3 ABC\" or \"ABC 3\" (the latter); inside Latin, \"2 \u05E4\u05E8\u05E7\" or \"\u05E4\u05E8\u05E7 2\" (the latter).\n"
    "The other of each pair is refused (with the mark that makes it draw differently, when\n"
    "one does), so decode gives back what encode was given. decode of a file made by other\n"
    "means names, as notes, the lines that no reading draws exactly, and turns them round as\n"
    "well as it can. A failed run writes no output file.\n"
    "\n"
    "exit status: 0 converted, 1 the input is wrong or the output (standard output too) cannot\n"
    "be written, 64 bad command line (or an output that is a directory or a symbolic link, or\n"
    "the same file as the input), 203 out of memory.\n");

using slate::text::Direction;

using slate::text::SourceEncoding;

// When error is empty, command is "encode" with exactly two files or "decode" with one or two;
// Convert indexes files on the strength of that.
struct Request {
  std::string command;
  std::vector<std::string> files;
  // kAuto also stands for "no direction option seen yet", which ParseArgs uses to notice two that
  // conflict.
  Direction direction = Direction::kAuto;
  SourceEncoding from = SourceEncoding::kUtf8;
  // Kept apart from the encoding because UTF-8 is also the default: without it, "decode --from
  // utf8" could not be told from a plain decode and refused.
  bool from_given = false;
  std::string error;  // what is wrong with the command line; empty when nothing
};

// The encoding --from names, or nothing when it names none that encode reads.
std::optional<SourceEncoding> EncodingNamed(const std::string& name) {
  // Names are compared exactly, so "UTF8" in capitals is not accepted.
  if (name == "utf8" || name == "utf-8") return SourceEncoding::kUtf8;
  if (name == "cp1255" || name == "windows-1255") return SourceEncoding::kWindows1255;
  return std::nullopt;
}

// The command, its files, a forced direction and the input's encoding, or what is wrong with them.
Request ParseArgs(const std::vector<std::string>& args) {
  // An error does not end the loop, and a later one replaces it: "--from xx --foo" complains about
  // --foo. Options may stand anywhere, even before the command, since the first argument that is
  // not an option becomes the command.
  Request r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--from") {
      // The bounds test comes first, so args[i + 1] is read only when it exists. Both a missing
      // and an unknown name leave encoding empty; the next lines tell them apart for the message.
      const auto encoding = i + 1 < args.size() ? EncodingNamed(args[i + 1]) : std::nullopt;
      if (i + 1 >= args.size()) r.error = Tr("--from needs an encoding (utf8 or cp1255)");
      else if (!encoding) r.error = Tr("--from takes utf8 or cp1255, not %s", args[i + 1]);
      else r.from = *encoding;
      r.from_given = true;
      // Steps over the encoding name, which would otherwise be taken for the command or a file.
      ++i;
    } else if (a == "--ltr" || a == "--rtl") {
      const Direction d = a == "--ltr" ? Direction::kLeftToRight : Direction::kRightToLeft;
      // Repeating the same option is harmless; only "--ltr --rtl", in either order, is an error.
      if (r.direction != Direction::kAuto && r.direction != d) r.error = Tr("--ltr and --rtl together");
      r.direction = d;
    } else if (a.size() > 1 && a[0] == '-') {
      r.error = Tr("unknown option %s", a);
    } else if (r.command.empty()) {
      r.command = a;
    } else {
      r.files.push_back(a);
    }
  }
  // An option error is reported ahead of the checks below, which would otherwise overwrite it with
  // a complaint about the command or the files.
  if (!r.error.empty()) return r;
  // These tests form one chain, so at most one message is set. An unknown command is found last,
  // whatever number of files came with it.
  if (r.from_given && r.command == "decode") r.error = Tr("--from is for encode (decode reads the lessons' code page)");
  else if (r.command == "encode" && r.files.size() != 2) r.error = Tr("encode takes IN.txt and OUT.DEF");
  else if (r.command == "decode" && (r.files.empty() || r.files.size() > 2)) r.error = Tr("decode takes IN.DEF and perhaps OUT.txt");
  else if (r.command != "encode" && r.command != "decode")
    r.error = r.command.empty() ? Tr("no command given") : Tr("unknown command %s", r.command);
  return r;
}

// Prints "lesson.txt:12:5: note: ..." on standard error; a column of 0 is left out, giving
// "lesson.txt:12: ...". The kind carries its own colon and space, so an empty one leaves no gap.
void Report(const std::string& path, const slate::text::Problem& p, const char* kind) {
  std::string where = path + ":" + std::to_string(p.line);
  if (p.column > 0) where += ":" + std::to_string(p.column);
  std::fprintf(stderr, "%s: %s: %s%s\n", kTool, where.c_str(), kind, p.what.c_str());
}

ExitStatus Convert(const Request& r) {
  const std::string& in_path = r.files[0];
  // Only decode can come here with a single file, and its text then goes to standard output.
  const std::string out_path = r.files.size() == 2 ? r.files[1] : "-";
  const auto dash = slate::platform::DashTarget::kStandardOutput;
  if (!OutputsAllowed(kTool, {in_path}, {out_path}, dash)) return ExitStatus::kBadCommandLine;
  const auto input = ReadInput(kTool, in_path);
  if (!input) return ExitStatus::kFailed;
  // A view of the bytes already read, not a copy, so input has to stay alive while the conversion
  // reads them.
  const std::string_view bytes(reinterpret_cast<const char*>(input->data()), input->size());
  // The source encoding matters to encode alone; decode has no such choice, which is why ParseArgs
  // refuses --from there.
  const slate::text::Conversion c = r.command == "encode" ? slate::text::EncodeLessonText(bytes, r.direction, r.from)
                                                          : slate::text::DecodeLessonText(bytes, r.direction);
  // Notes are printed even when the conversion succeeds and do not change the exit status. Going
  // to standard error, they cannot mix with converted text on standard output.
  for (const auto& note : c.notes) Report(in_path, note, "note: ");
  for (const auto& error : c.error) Report(in_path, error, "");
  // Tested only after every error has been printed, so one run names them all, and before
  // WriteOutput, so a failed conversion leaves the output file alone.
  if (!c.ok()) return ExitStatus::kFailed;
  return WriteOutput(kTool, out_path, c.bytes, dash);
}

// Carries out the command line (help aside).
ExitStatus Run(const std::vector<std::string>& args) {
  const Request request = ParseArgs(args);
  // Nothing has been opened yet at this point, so a bad command line touches no file.
  if (!request.error.empty()) return BadCommandLine(kTool, request.error);
  return Convert(request);
}

}  // namespace
}  // namespace slate::tools

int main(int argc, char** argv) {
  return slate::tools::RunTool(argc, argv, slate::tools::kTool, {slate::tools::kHelp, slate::tools::kOutputNote}, slate::tools::Run);
}
