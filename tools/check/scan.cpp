// The text scan: one pass with the player's own line readers, the loader's limits and nothing of
// its own about where windows, stored lines and hot spots stand (the loader records that).
#include "check/scan.h"

#include <map>

#include "core/defs_state.h"
#include "defs/commands.h"
#include "defs/lines.h"
#include "defs/window_table.h"

namespace slate::check {

namespace {

// The state of one pass: what the loader would have counted so far.
class Scanner {
 public:
  Scanner(Report& report, const std::string& file, ScanPlace place)
      : report_(report), file_(file), place_(place), window_(place.windows_before) {}

  void Line(int line_no, const std::string& line);
  FileScan Result() const { return result_; }

 private:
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
};

void Scanner::Line(int line_no, const std::string& line) {
  const defs::Classified c = defs::ClassifyLine(line, in_window_, '#');
  const defs::Phase phase = defs::RowOf(c.index).phase;
  const bool load_time = phase == defs::Phase::kLoad || (phase == defs::Phase::kLoadAndRun && !in_window_);
  if (load_time && FieldsMoveUp(line, c.equals, c.index)) TextWarn(line_no, FieldShiftMessage(c.index));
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

// ASS lines outside windows are carried out while the file loads; every other command there is lost.
void Scanner::OutsideWindow(int line_no, std::string_view line) {
  const defs::Classified inside = defs::ClassifyLine(line, true, '#');
  if (inside.index != defs::kPlain && inside.index != defs::kEND && inside.index != defs::kASS) {
    TextWarn(line_no, "#" + std::string(defs::Keyword(inside.index)) + " line outside a window is ignored");
  }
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
  return scanner.Result();
}

bool FieldsMoveUp(std::string_view line, int equals, int command) {
  const int wanted = static_cast<int>(defs::RowOf(command).fields.size());
  if (equals <= 0 || wanted == 0) return false;
  int fields = 0;
  bool after_separator = true;  // just after the "="
  bool doubled = false;
  for (std::size_t i = static_cast<std::size_t>(equals); i < line.size(); ++i) {
    if (line[i] == ',' || line[i] == '=') {
      if (after_separator) {
        doubled = true;
      } else if (++fields == wanted) {
        return false;
      }
      after_separator = true;
    } else {
      if (doubled) return true;
      after_separator = false;
    }
  }
  return false;
}

std::string FieldShiftMessage(int command) {
  return "#" + std::string(defs::Keyword(command)) +
         " line has separators in a row, which count as one: the fields after them move up a place "
         "(write a blank between two commas for an empty field)";
}

}  // namespace slate::check
