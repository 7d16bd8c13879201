// Whole definitions files converted line by line: each line is cut and joined as the player
// reads it, and only the text that the player draws is reordered.
#include "text/lesson_text.h"

#include <algorithm>

#include "defs/lines.h"
#include "text/line_layout.h"

namespace slate::text {
namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char32_t kEndOfFile = defs::kEndOfFileMark;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kDosLineEnd = "\r\n";
constexpr std::string_view kUnixLineEnd = "\n";

// The physical lines of a file: CR, CR LF and LF end a line, as the player reads them.
struct Lines {
  std::vector<std::string> lines;
  bool last_ended = false;  // the last line had a line end of its own
};

Lines SplitLines(std::string_view data) {
  Lines out;
  std::string line;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    if (c != kCR && c != kLF) {
      line.push_back(c);
      continue;
    }
    if (c == kCR && i + 1 < data.size() && data[i + 1] == kLF) ++i;
    out.lines.push_back(std::move(line));
    line.clear();
  }
  out.last_ended = line.empty() && !data.empty();
  if (!out.last_ended && !data.empty()) out.lines.push_back(std::move(line));
  return out;
}

std::string JoinLines(const std::vector<std::string>& lines, bool last_ended, std::string_view line_end) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    if (i + 1 < lines.size() || last_ended) out += line_end;
  }
  return out;
}

// One line as the player's reader gives it: each physical line cut to its maximum, and a line
// ending in "/" joined with the next one without that one's first character.
struct JoinedLine {
  std::size_t first = 0;     // the physical line it starts on
  std::size_t count = 1;     // physical lines it takes (2 when joined)
  std::size_t split = 0;     // characters from the first physical line
  std::string bytes;         // the joined line in the code page
};

std::string_view PlayerView(std::string_view line) { return line.substr(0, std::min(line.size(), defs::kMaxLine)); }

JoinedLine JoinAt(const std::vector<std::string>& code_page, std::size_t i) {
  JoinedLine out;
  out.first = i;
  const std::string_view a = PlayerView(code_page[i]);
  out.bytes = std::string(a);
  out.split = a.size();
  if (a.empty() || a.back() != defs::kJoinMark || i + 1 >= code_page.size()) return out;
  out.count = 2;
  out.split = a.size() - 1;
  out.bytes = defs::JoinWithNext(a, PlayerView(code_page[i + 1]));
  return out;
}

// The physical line and character of position p of a joined line.
std::pair<std::size_t, std::size_t> Locate(const JoinedLine& j, std::size_t p) {
  if (p < j.split) return {j.first, p};
  return {j.first + 1, p - j.split + 1};
}

CodePoints Gather(const std::vector<CodePoints>& lines, const JoinedLine& j, Range r) {
  CodePoints out;
  for (std::size_t p = r.begin; p < r.end; ++p) {
    const auto [line, at] = Locate(j, p);
    out.push_back(lines[line][at]);
  }
  return out;
}

void Scatter(std::vector<CodePoints>& lines, const JoinedLine& j, Range r, const CodePoints& text) {
  for (std::size_t p = r.begin; p < r.end; ++p) {
    const auto [line, at] = Locate(j, p);
    lines[line][at] = text[p - r.begin];
  }
}

Problem At(std::size_t line, std::size_t column, std::string what) {
  return Problem{static_cast<int>(line + 1), static_cast<int>(column + 1), std::move(what)};
}

// The characters of each source line in the code page; the first fault found stops it.
struct SourceLines {
  std::vector<CodePoints> text;
  std::vector<std::string> code_page;
  std::vector<Problem> error;
};

SourceLines ReadSource(const std::vector<std::string>& lines) {
  SourceLines out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Utf8Result u = DecodeUtf8(lines[i]);
    if (u.bad_at) {
      out.error.push_back(At(i, *u.bad_at, "not UTF-8 text"));
      return out;
    }
    const auto eof = std::find(u.text.begin(), u.text.end(), kEndOfFile);
    if (eof != u.text.end()) {
      out.error.push_back(At(i, static_cast<std::size_t>(eof - u.text.begin()),
                             "the character 1Ah would end the file for the player"));
      return out;
    }
    CodePageResult cp = ToCodePage(u.text);
    if (cp.bad_at) {
      out.error.push_back(
          At(i, *cp.bad_at, NoPlaceInCodePage(u.text[*cp.bad_at])));
      return out;
    }
    if (u.text.size() > defs::kMaxLine) {
      out.error.push_back(At(i, defs::kMaxLine, std::to_string(u.text.size()) + " characters; the player reads " +
                                                    std::to_string(defs::kMaxLine) + " of a line"));
      return out;
    }
    out.text.push_back(std::move(u.text));
    out.code_page.push_back(std::move(cp.bytes));
  }
  return out;
}

std::string Quoted(const CodePoints& text) { return "\"" + EncodeUtf8(text) + "\""; }

// Reorders one drawn range of a joined line into drawing order, checking that it reads back.
std::vector<Problem> EncodeRange(std::vector<CodePoints>& lines, const JoinedLine& j, Range r, Direction direction) {
  const CodePoints reading = Gather(lines, j, r);
  const CodePoints drawn = ToDrawingOrder(reading, direction);
  const auto [line, column] = Locate(j, r.begin);
  const CodePageResult cp = ToCodePage(drawn);
  if (cp.bad_at)
    return {At(line, column, "drawn right to left, " + NoPlaceInCodePage(drawn[*cp.bad_at]))};
  const CodePoints back = ToReadingOrder(FromCodePage(cp.bytes), direction).value_or(CodePoints());
  if (back != reading) {
    const CodePoints guess = back.empty() ? GuessReadingOrder(drawn, direction) : back;
    const bool other_direction =
        ResolvedDirection(guess, direction) != ResolvedDirection(reading, direction);
    return {At(line, column, "the drawn order of " + Quoted(reading) + " would read back as " + Quoted(guess) +
                                 (other_direction ? "; give the direction with --ltr or --rtl, or reword the line"
                                                  : "; reword it (a number next to a Latin word inside Hebrew, or "
                                                    "next to a Hebrew word inside Latin, draws the same both ways)"))};
  }
  Scatter(lines, j, r, drawn);
  return {};
}

std::string ToCodePageBytes(const CodePoints& text) { return ToCodePage(text).bytes; }

}  // namespace

Conversion EncodeLessonText(std::string_view utf8, Direction direction) {
  Conversion out;
  if (utf8.substr(0, kByteOrderMark.size()) == kByteOrderMark) utf8.remove_prefix(kByteOrderMark.size());
  const Lines physical = SplitLines(utf8);
  SourceLines source = ReadSource(physical.lines);
  if (!source.error.empty()) {
    out.error = std::move(source.error);
    return out;
  }
  bool in_window = false;
  for (std::size_t i = 0; i < source.code_page.size();) {
    const JoinedLine j = JoinAt(source.code_page, i);
    const LineLayout layout = LayOutLine(j.bytes, in_window);
    for (const Range& r : layout.text) {
      out.error = EncodeRange(source.text, j, r, direction);
      if (!out.ok()) return out;
    }
    for (std::size_t k = 0; k < j.count; ++k) source.code_page[i + k] = ToCodePageBytes(source.text[i + k]);
    // The drawn text must leave the line as the player reads it: joined with the next line or
    // not (a "/" turned to the end would join it), and of the same meaning.
    const JoinedLine after = JoinAt(source.code_page, i);
    if (after.count != j.count || !LayOutLine(after.bytes, in_window).SameMeaning(layout)) {
      const auto [line, column] = Locate(j, layout.text.empty() ? 0 : layout.text.front().begin);
      out.error.push_back(At(line, column, "turning the text round would change what the line does for the player"));
      return out;
    }
    in_window = layout.in_window_after;
    i += j.count;
  }
  out.bytes = JoinLines(source.code_page, physical.last_ended, kDosLineEnd);
  return out;
}

Conversion DecodeLessonText(std::string_view bytes, Direction direction) {
  Conversion out;
  const std::size_t end = bytes.find(static_cast<char>(kEndOfFile));
  const Lines physical = SplitLines(bytes.substr(0, end));
  if (end != std::string_view::npos && end + 1 < bytes.size()) {
    out.notes.push_back(Problem{static_cast<int>(physical.lines.size() + (physical.last_ended ? 1 : 0)), 0,
                                "the end-of-file mark (1Ah) ends the text here; the " +
                                    std::to_string(bytes.size() - end - 1) + " bytes after it are left out"});
  }
  std::vector<CodePoints> text;
  for (const std::string& line : physical.lines) text.push_back(FromCodePage(line));
  bool in_window = false;
  for (std::size_t i = 0; i < physical.lines.size();) {
    const JoinedLine j = JoinAt(physical.lines, i);
    const LineLayout layout = LayOutLine(j.bytes, in_window);
    for (const Range& r : layout.text) {
      const CodePoints drawn = Gather(text, j, r);
      std::optional<CodePoints> reading = ToReadingOrder(drawn, direction);
      if (!reading) {
        const auto [line, column] = Locate(j, r.begin);
        out.notes.push_back(At(line, column, "no reading draws exactly as this text; it is turned round as well as it can be"));
        reading = GuessReadingOrder(drawn, direction);
      }
      Scatter(text, j, r, *reading);
    }
    in_window = layout.in_window_after;
    i += j.count;
  }
  std::vector<std::string> utf8;
  for (const CodePoints& line : text) utf8.push_back(EncodeUtf8(line));
  out.bytes = JoinLines(utf8, physical.last_ended, kUnixLineEnd);
  return out;
}

}  // namespace slate::text
