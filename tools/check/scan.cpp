// The text scan: one pass with the player's own line readers, the loader's limits and nothing of
// its own about where windows, stored lines and hot spots stand (the loader records that).
#include "check/scan.h"

#include <map>

#include "check/encoding.h"
#include "check/fields.h"
#include "core/defs_state.h"
#include "defs/commands.h"
#include "defs/course_files.h"
#include "defs/lines.h"
#include "defs/loader.h"
#include "defs/window_table.h"

namespace slate::check {

namespace {

// The state of one pass: what the loader would have counted so far.
class Scanner {
 public:
  Scanner(Report& report, const std::string& file, ScanPlace place)
      : report_(report), file_(file), place_(place), window_(place.windows_before) {}

  void Line(int line_no, const std::string& line);
  // Adds what the whole file showed once every line is read.
  void Finish();
  FileScan Result() const { return result_; }

 private:
  void Include(int line_no, std::string_view line);
  void Win(int line_no, std::string_view line, int position);
  void Fra(int line_no, std::string_view line, int position);
  void Ico(int line_no, std::string_view line, int position);
  void Pat(int line_no);
  void OutsideWindow(int line_no, std::string_view line);
  void Stored(int line_no, std::string_view line);

  void TextWarn(int line, std::string message) {
    report_.Always(Finding{file_, line, Severity::kWarning, std::move(message)});
  }
  void Error(int line, std::string message) {
    report_.Always(Finding{file_, line, Severity::kError, std::move(message)});
  }

  Report& report_;
  const std::string& file_;
  ScanPlace place_;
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
  int utf8_lines_ = 0;
};

void Scanner::Line(int line_no, const std::string& line) {
  const defs::Classified c = defs::ClassifyLine(line, in_window_, defs::kCommandMarker);
  const defs::Phase phase = defs::RowOf(c.index).phase;
  const bool load_time = phase == defs::Phase::kLoad || (phase == defs::Phase::kLoadAndRun && !in_window_);
  // The loader drops the other lines outside windows, so nothing of theirs is ever drawn.
  const bool used = in_window_ || c.index != defs::kPlain;
  if (used && HoldsUtf8Hebrew(line)) {
    if (utf8_lines_++ == 0) utf8_first_line_ = line_no;
  }
  if (line.find(defs::kIncludeMark) != std::string::npos) Include(line_no, line);
  if (load_time) {
    for (std::string& problem : FieldProblems(line, c)) TextWarn(line_no, std::move(problem));
  }
  switch (c.index) {
    case defs::kWIN:
      Win(line_no, line, c.equals);
      break;
    case defs::kEND:
      in_window_ = false;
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
      Pat(line_no);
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

void Scanner::Win(int line_no, std::string_view line, int position) {
  ++window_;
  in_window_ = true;
  ico_count_ = 0;
  too_many_icos_ = false;
  in_table_ = window_ <= defs::kMaxWindows;
  if (!in_table_) {
    if (!too_many_windows_) Error(line_no, "too many windows (limit 245): the player stops here");
    too_many_windows_ = true;
    return;
  }
  (void)defs::NextNumber(line, position, 0);
  current_name_ = defs::Cut(defs::RemoveBlanks(defs::NextField(line, position)), defs::kNameLength);
  const auto [it, fresh] = names_.emplace(current_name_, line_no);
  if (!fresh) {
    TextWarn(line_no, "window " + Quote(current_name_) + " is defined again (first at line " +
                          std::to_string(it->second) + "); a look-up finds only one of them");
  }
}

void Scanner::Fra(int line_no, std::string_view line, int position) {
  const int n = defs::NextNumber(line, position, 1);
  if (n < 1 || n > defs::kSlotCount) {
    TextWarn(line_no, "FRA line for slot " + std::to_string(n) + " does nothing: slots are 1 to 15");
  } else {
    result_.fra_lines.push_back(FraLine{n, line_no});
  }
}

void Scanner::Ico(int line_no, std::string_view line, int position) {
  if (!in_table_ || too_many_icos_) return;
  if (ico_count_ >= defs::kMaxHotSpots) {
    Error(line_no, "too many hot spots in window " + current_name_ + " (limit 13): the player stops here");
    too_many_icos_ = true;
    return;
  }
  ++ico_count_;
  const int n = defs::NextNumber(line, position, static_cast<std::int16_t>(ico_count_));
  if (n < 1 || n > defs::kMaxHotSpots) {
    Error(line_no, "hot spot number " + std::to_string(n) + " outside 1 to 13 (limit 13): the player stops here");
  }
}

void Scanner::Pat(int line_no) {
  result_.pat_line = line_no;
  // Every lesson starts with an empty path, after the shared file has been read.
  if (place_.shared) {
    TextWarn(line_no, "PAT line in the shared definitions file has no effect: each lesson starts with an empty path");
  }
}

// ASS lines outside windows are carried out while the file loads; every other command there is
// lost. A marker that begins a line there stands where a command was meant; one later in the
// line is a comment's own text.
void Scanner::OutsideWindow(int line_no, std::string_view line) {
  const defs::Classified inside = defs::ClassifyLine(line, true, defs::kCommandMarker);
  if (inside.index != defs::kPlain && inside.index != defs::kEND && inside.index != defs::kASS) {
    TextWarn(line_no, "#" + std::string(defs::Keyword(inside.index)) + " line outside a window is ignored");
    return;
  }
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos || line[first] != defs::kCommandMarker) return;
  if (const auto word = UnknownKeyword(line)) {
    TextWarn(line_no, "#" + *word + " is not a command (commands are upper case), so the line is ignored");
  }
}

// Only the first line holding the mark among a lesson file's first lines names the include file.
void Scanner::Include(int line_no, std::string_view line) {
  if (line_no != place_.include_line) {
    TextWarn(line_no, std::string(defs::kIncludeMark) + " line is not read: the include file is named only by the "
                          "first line holding " + Quote(defs::kIncludeMark) + " among the first " +
                          std::to_string(defs::kIncludeSearchLines) + " lines of a lesson file");
  } else if (line.find('=') == std::string_view::npos) {
    TextWarn(line_no, std::string(defs::kIncludeMark) + " line has no \"=\", so it names no include file");
  }
}

void Scanner::Finish() {
  if (utf8_lines_ == 0) return;
  const std::string lines = utf8_lines_ == 1 ? "this line holds"
                                             : "this line and " + std::to_string(utf8_lines_ - 1) +
                                                   (utf8_lines_ == 2 ? " other hold" : " others hold");
  TextWarn(utf8_first_line_, lines + " Hebrew letters in UTF-8, as editors write them, which the player draws as "
                                     "other characters: convert the file to the lessons' code page with "
                                     "\"slate-text encode\"");
}

void Scanner::Stored(int line_no, std::string_view line) {
  const std::size_t need = defs::Cut(line, defs::kMaxLine).size() + 1;
  if (store_full_) return;
  if (used_ + need > place_.capacity) {
    Error(line_no, "line store full (limit " + std::to_string(place_.capacity) + "): the player stops here");
    store_full_ = true;
    return;
  }
  used_ += need;
}

}  // namespace

FileScan ScanFile(Report& report, const std::string& file, std::span<const std::uint8_t> bytes, ScanPlace place) {
  Scanner scanner(report, file, place);
  defs::LineReader reader(bytes);
  while (!reader.AtEnd()) {
    const int line_no = reader.LineNumber() + 1;
    scanner.Line(line_no, reader.ReadJoinedLine());
  }
  scanner.Finish();
  return scanner.Result();
}

}  // namespace slate::check
