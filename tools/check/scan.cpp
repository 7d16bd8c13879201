// The text scan: one pass with the player's own line readers, the loader's limits and nothing of
// its own about where windows, stored lines and hot spots stand (the loader records that).
#include "check/scan.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>
#include <vector>

#include "check/encoding.h"
#include "check/fields.h"
#include "check/quote.h"
#include "common/shell_word.h"
#include "core/defs_state.h"
#include "defs/commands.h"
#include "defs/course_files.h"
#include "defs/lines.h"
#include "defs/loader.h"
#include "defs/window_table.h"
#include "lang/words.h"

namespace slate::check {

using lang::Tr;
using lang::TrN;
using tools::ShellWord;

namespace {

// The character that begins comments in most courses, which no text line would begin with
// (it stands for 19 blanks).
constexpr char kCommentMark = ';';

// A character that may begin a comment: punctuation that is no lead character authors use for
// text ("(" and ")" stand for no blank and one).
bool MayBeginComment(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b > ' ' && b < 0x7F && c != '(' && c != ')' && c != defs::kCommandMarker &&
         !std::isalnum(static_cast<unsigned char>(c));
}

// What a capacity the file exceeds does: the player stops, with the loader's words for it.
std::string StopsHere(const std::string& words) { return Tr("%s: the player stops here", words); }

// The commands that turn a file written by an editor into the lessons' code page: the text is
// kept under a name no file of the course has, since slate-text reads it from another file than
// the one it writes.
std::string ConvertCommand(const std::string& file, const std::string& text, std::string_view from) {
  return "mv " + ShellWord(file) + " " + ShellWord(text) + " && slate-text encode " + std::string(from) +
         ShellWord(text) + " " + ShellWord(file);
}

// A window whose lines run on past its last command to the next WIN line or the file's end.
struct OpenEnd {
  std::string window;
  int first_line = 0;  // the first text line after the window's last command
  char first_char = 0;
  int lines = 0;       // text lines from there on
  int closed_at = 0;   // the WIN line that ends the window, 0 for the end of the file
};

// A text line of a window that begins as the file's comments may.
struct CommentLike {
  std::string window;
  int win_line = 0;
  int line = 0;
  char first_char = 0;
};

// The state of one pass: what the loader would have counted so far.
class Scanner {
 public:
  Scanner(Report& report, const std::string& file, ScanPlace place, bool free_of_letters)
      : report_(report), file_(file), place_(place), free_of_letters_(free_of_letters), window_(place.windows_before) {}

  void Line(int line_no, const std::string& line);
  // Adds what the whole file showed once every line is read.
  void Finish();
  FileScan Result() const { return result_; }

 private:
  void Include(int line_no, std::string_view line);
  void Win(int line_no, std::string_view line, int position);
  void Fra(int line_no, std::string_view line, int position);
  void Ico(int line_no, std::string_view line, int position);
  void Pat(int line_no, int position);
  void OutsideWindow(int line_no, std::string_view line);
  void Stored(int line_no, std::string_view line);
  void ControlCharacters(int line_no, std::string_view line, const defs::Classified& c);
  void Encoding(int line_no, const std::string& line, const defs::Classified& c);
  // Notes where a window's text runs on past its last command; `closed_at` is the WIN line that
  // ends it (0 for the file's end), or -1 for an END line, after which nothing runs on.
  void CloseWindow(int closed_at);
  void FinishEncoding();
  void FinishComments();

  void TextWarn(int line, std::string message, int column = 0) {
    report_.Always(Finding{file_, line, Severity::kWarning, std::move(message), column});
  }
  void Error(int line, std::string message, int column = 0) {
    report_.Always(Finding{file_, line, Severity::kError, std::move(message), column});
  }

  Report& report_;
  const std::string& file_;
  ScanPlace place_;
  bool free_of_letters_;
  FileScan result_;
  int window_;
  bool in_window_ = false;
  bool in_table_ = false;  // the window being read has a place in the table
  std::size_t used_ = 0;
  bool store_full_ = false;
  bool too_many_windows_ = false;
  int ico_count_ = 0;
  bool too_many_icos_ = false;
  std::map<std::string, int> names_;  // first WIN line of each name
  std::string current_name_;
  int utf8_first_line_ = 0;  // the first line whose Hebrew is UTF-8, 0 for none
  int utf8_column_ = 0;
  int utf8_lines_ = 0;
  int windows1255_first_line_ = 0;  // the same for Windows-1255
  int windows1255_column_ = 0;
  int windows1255_lines_ = 0;
  bool lost_window_ = false;  // a WIN line in another letter case: its lines are dropped
  // What a missing END leaves: the window being read, its WIN line and its last command.
  int win_line_ = 0;
  int last_command_ = 0;
  OpenEnd tail_;
  bool file_has_end_ = false;
  std::vector<OpenEnd> open_ends_;
  std::vector<CommentLike> comment_like_;
  std::array<int, 128> dropped_starts_{};  // lines outside windows that begin with each character
  std::array<int, 128> text_starts_{};     // text lines of windows that do
};

void Scanner::Line(int line_no, const std::string& line) {
  const defs::Classified c = defs::ClassifyLine(line, in_window_, defs::kCommandMarker);
  const defs::Phase phase = defs::RowOf(c.index).phase;
  const bool load_time = phase == defs::Phase::kLoad || (phase == defs::Phase::kLoadAndRun && !in_window_);
  Encoding(line_no, line, c);
  if (line.find(defs::kIncludeMark) != std::string::npos) Include(line_no, line);
  if (load_time) {
    for (FieldProblem& problem : FieldProblems(line, c)) TextWarn(line_no, std::move(problem.message), problem.column);
  }
  ControlCharacters(line_no, line, c);
  if (in_window_ && c.index != defs::kPlain && c.index != defs::kWIN && c.index != defs::kEND) {
    last_command_ = line_no;
    tail_ = OpenEnd{};  // the text before a command is the window's own
  }
  switch (c.index) {
    case defs::kWIN:
      if (in_window_) CloseWindow(line_no);
      Win(line_no, line, c.equals);
      break;
    case defs::kEND:
      if (in_window_) CloseWindow(-1);
      in_window_ = false;
      lost_window_ = false;
      file_has_end_ = true;
      break;
    case defs::kFRA:
      Fra(line_no, line, c.equals);
      break;
    case defs::kICO:
      Ico(line_no, line, c.equals);
      break;
    case defs::kGIC:
      break;
    case defs::kPAT:
      Pat(line_no, c.equals);
      break;
    default:
      if (in_window_) {
        Stored(line_no, line);
      } else {
        OutsideWindow(line_no, line);
      }
      break;
  }
}

// The loader drops the lines outside windows other than its commands, so nothing of theirs is
// ever drawn: only the lines it keeps count.
void Scanner::Encoding(int line_no, const std::string& line, const defs::Classified& c) {
  if (!in_window_ && c.index == defs::kPlain) return;
  if (HoldsUtf8Hebrew(line) && utf8_lines_++ == 0) {
    utf8_first_line_ = line_no;
    utf8_column_ = Utf8HebrewColumn(line);
  }
  const auto run = free_of_letters_ ? Windows1255Run(line) : std::nullopt;
  if (run && windows1255_lines_++ == 0) {
    windows1255_first_line_ = line_no;
    windows1255_column_ = static_cast<int>(*run) + 1;
  }
}

void Scanner::Win(int line_no, std::string_view line, int position) {
  ++window_;
  in_window_ = true;
  lost_window_ = false;
  win_line_ = line_no;
  last_command_ = line_no;
  tail_ = OpenEnd{};
  ico_count_ = 0;
  too_many_icos_ = false;
  in_table_ = window_ <= defs::kMaxWindows;
  if (!in_table_) {
    if (!too_many_windows_) Error(line_no, StopsHere(defs::CapacityWords(Tr("too many windows"), defs::kMaxWindows)));
    too_many_windows_ = true;
    return;
  }
  (void)defs::NextNumber(line, position, 0);
  current_name_ = defs::Cut(defs::RemoveBlanks(defs::NextField(line, position)), defs::kNameLength);
  const auto [it, fresh] = names_.emplace(current_name_, line_no);
  if (!fresh) {
    TextWarn(line_no, Tr("window %s is defined again (first at line %d); a look-up finds only one of them",
                         Quote(current_name_), it->second));
  }
}

// A tab or another control character in a command's fields is no blank to the field readers,
// so it stays in the field it stands in; a number field that holds one is said to be no number.
void Scanner::ControlCharacters(int line_no, std::string_view line, const defs::Classified& c) {
  if (c.index == defs::kPlain || c.equals == 0) return;
  const auto bad = std::find_if(line.begin() + c.equals, line.end(), IsControl);
  if (bad == line.end()) return;
  const auto at = static_cast<std::size_t>(bad - line.begin());
  const std::string_view kinds = defs::RowOf(c.index).fields;
  int position = c.equals;
  for (std::size_t n = 0; n < kinds.size(); ++n) {
    const std::string field = defs::NextField(line, position);
    if (static_cast<std::size_t>(position) <= at) continue;
    if (kinds[n] == defs::kNumberField) return;
    const std::string what = *bad == '\t' ? Tr("a tab") : Tr("a control character");
    const std::string keyword(defs::Keyword(c.index));
    if (c.index == defs::kWIN) {
      const std::string visible = WithoutControls(field);
      TextWarn(line_no,
               Tr("the window name %s holds %s, which the player keeps as part of the name (only blanks are "
                  "dropped): lines that name %s do not find this window",
                  Quote(field), what, Quote(visible)),
               static_cast<int>(at) + 1);
    } else {
      TextWarn(line_no,
               Tr("field %d of the #%s line holds %s, which the player keeps as part of the field (only blanks are "
                  "dropped): it reads %s",
                  n + 1, keyword, what, Quote(field)),
               static_cast<int>(at) + 1);
    }
    return;
  }
}

void Scanner::Fra(int line_no, std::string_view line, int position) {
  const int n = defs::NextNumber(line, position, 1);
  if (n < 1 || n > defs::kSlotCount) {
    TextWarn(line_no, Tr("FRA line for slot %d does nothing: slots are 1 to 15", n));
  } else {
    result_.fra_lines.push_back(FraLine{n, line_no});
  }
}

void Scanner::Ico(int line_no, std::string_view line, int position) {
  if (!in_table_ || too_many_icos_) return;
  if (ico_count_ >= defs::kMaxHotSpots) {
    Error(line_no,
          StopsHere(defs::CapacityWords(Tr("too many hot spots in window %s", current_name_), defs::kMaxHotSpots)));
    too_many_icos_ = true;
    return;
  }
  ++ico_count_;
  const int n = defs::NextNumber(line, position, static_cast<std::int16_t>(ico_count_));
  if (n < 1 || n > defs::kMaxHotSpots) {
    Error(line_no, StopsHere(defs::CapacityWords(Tr("hot spot number %d outside 1 to %d", n, defs::kMaxHotSpots),
                                                 defs::kMaxHotSpots)));
  }
}

void Scanner::Pat(int line_no, int position) {
  result_.pat_line = line_no;
  result_.pat_column = position + 1;
  // Every lesson starts with an empty path, after the shared file has been read.
  if (place_.shared) {
    TextWarn(line_no, Tr("PAT line in the shared definitions file has no effect: each lesson starts with an empty path"));
  }
}

// ASS lines outside windows are carried out while the file loads; every other command there is
// lost. A marker that begins a line there stands where a command was meant; one later in the
// line is a comment's own text.
void Scanner::OutsideWindow(int line_no, std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first != std::string_view::npos && static_cast<unsigned char>(line[first]) < dropped_starts_.size()) {
    ++dropped_starts_[static_cast<unsigned char>(line[first])];
  }
  const defs::Classified inside = defs::ClassifyLine(line, true, defs::kCommandMarker);
  if (inside.index != defs::kPlain && inside.index != defs::kEND && inside.index != defs::kASS) {
    // The lines of a window whose WIN line was written in lower case follow from that one.
    if (!lost_window_) TextWarn(line_no, Tr("#%s line outside a window is ignored", defs::Keyword(inside.index)));
    return;
  }
  if (first == std::string_view::npos || line[first] != defs::kCommandMarker) return;
  if (const auto word = UnknownKeyword(line)) {
    if (CommandInOtherCase(*word) == defs::kWIN) {
      TextWarn(line_no,
               NotACommand(*word) + Tr(", so no window starts here: the lines up to the next #WIN or #END are dropped"),
               static_cast<int>(first) + 1);
      lost_window_ = true;
      return;
    }
    TextWarn(line_no, NotACommand(*word) + Tr(", so the line is ignored"), static_cast<int>(first) + 1);
  }
}

// Only the first line holding the mark among a lesson file's first lines names the include file.
void Scanner::Include(int line_no, std::string_view line) {
  if (line_no != place_.include_line) {
    TextWarn(line_no, Tr("%s line is not read: the include file is named only by the first line holding %s among the "
                         "first %d lines of a lesson file",
                         defs::kIncludeMark, Quote(defs::kIncludeMark), defs::kIncludeSearchLines));
  } else if (line.find('=') == std::string_view::npos) {
    TextWarn(line_no, Tr("%s line has no \"=\", so it names no include file", defs::kIncludeMark));
  }
}

void Scanner::Stored(int line_no, std::string_view line) {
  const std::size_t need = defs::Cut(line, defs::kMaxLine).size() + 1;
  // A text line after the window's last command: what a missing END would leave in it.
  if (!line.empty() && defs::ClassifyLine(line, true, defs::kCommandMarker).index == defs::kPlain) {
    if (tail_.lines++ == 0) tail_.first_line = line_no, tail_.first_char = line[0];
    if (static_cast<unsigned char>(line[0]) < text_starts_.size()) ++text_starts_[static_cast<unsigned char>(line[0])];
    if (MayBeginComment(line[0])) comment_like_.push_back({current_name_, win_line_, line_no, line[0]});
  }
  if (store_full_) return;
  if (used_ + need > place_.capacity) {
    Error(line_no, StopsHere(defs::CapacityWords(Tr("line store full"), place_.capacity)));
    store_full_ = true;
    return;
  }
  used_ += need;
}

void Scanner::CloseWindow(int closed_at) {
  // Text after a window's commands is what a missing END leaves in it; a window of text alone is
  // what it seems.
  if (tail_.lines > 0 && last_command_ > win_line_ && closed_at >= 0) {
    tail_.window = current_name_;
    tail_.closed_at = closed_at;
    open_ends_.push_back(tail_);
  }
  tail_ = OpenEnd{};
}

void Scanner::Finish() {
  if (in_window_) CloseWindow(0);
  FinishEncoding();
  FinishComments();
}

void Scanner::FinishEncoding() {
  result_.foreign_text = utf8_lines_ > 0 || windows1255_lines_ > 0;
  const auto lines = [](int n) {
    return n == 1 ? Tr("this line holds")
                  : TrN("this line and %d other hold", "this line and %d others hold", static_cast<unsigned long>(n - 1));
  };
  if (utf8_lines_ > 0) {
    Error(utf8_first_line_,
          Tr("%s Hebrew letters in UTF-8, as editors write them, which the player draws as other characters; "
             "convert the file to the lessons' code page: %s",
             lines(utf8_lines_), ConvertCommand(file_, place_.text_name, "")),
          utf8_column_);
  } else if (windows1255_lines_ > 0) {
    Error(windows1255_first_line_,
          Tr("%s Hebrew letters in the Windows code page (1255: bytes E0h to FAh, and the file holds none of the DOS "
             "code page's letters, 80h to 9Ah), which the player draws as other characters; convert the file to the "
             "lessons' code page: %s",
             lines(windows1255_lines_), ConvertCommand(file_, place_.text_name, "--from cp1255 ")),
          windows1255_column_);
  }
}

// A comment is a line outside every window; within one it is text. The file's comments are
// told by how they begin: a character that begins more of its dropped lines than of its text.
void Scanner::FinishComments() {
  const auto comment_start = [&](char c) {
    const auto b = static_cast<unsigned char>(c);
    return c == kCommentMark || (MayBeginComment(c) && b < dropped_starts_.size() && dropped_starts_[b] > text_starts_[b]);
  };
  std::set<int> told;  // lines a finding already covers
  for (const OpenEnd& e : open_ends_) {
    // A lower-case END is said where it stands.
    if (e.first_char == defs::kCommandMarker) continue;
    if (!file_has_end_ && !comment_start(e.first_char)) continue;
    const std::string up_to =
        e.closed_at > 0 ? Tr("to the #WIN line at line %d", e.closed_at) : Tr("to the end of the file");
    const std::string drawn =
        e.lines == 1 ? Tr("this line is drawn in it as text (a comment?); end the window with #END before it")
                     : Tr("this line and the %d after it are drawn in it as text (comments?); end the window with #END "
                          "before them",
                          e.lines - 1);
    TextWarn(e.first_line, Tr("window %s has no #END, so it runs on %s and %s", Quote(e.window), up_to, drawn));
    for (int l = e.first_line; l < (e.closed_at > 0 ? e.closed_at : e.first_line + e.lines); ++l) told.insert(l);
  }
  std::set<int> windows_told;
  for (const CommentLike& c : comment_like_) {
    if (!comment_start(c.first_char) || told.count(c.line) || !windows_told.insert(c.win_line).second) continue;
    TextWarn(c.line,
             Tr("this line begins with %s as the file's comments do, but it stands inside window %s (line %d), so the "
                "player draws it as text: comments go outside windows, after #END",
                Quote(std::string(1, c.first_char)), Quote(c.window), c.win_line),
             1);
  }
}

}  // namespace

FileScan ScanFile(Report& report, const std::string& file, std::span<const std::uint8_t> bytes, ScanPlace place) {
  Scanner scanner(report, file, place, FreeOfCodePageLetters(bytes));
  defs::LineReader reader(bytes);
  while (!reader.AtEnd()) {
    const int line_no = reader.LineNumber() + 1;
    scanner.Line(line_no, reader.ReadJoinedLine());
  }
  scanner.Finish();
  return scanner.Result();
}

}  // namespace slate::check
