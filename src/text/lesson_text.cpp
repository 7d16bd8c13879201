// Whole definitions files converted line by line: each line is cut and joined as the player
// reads it, and only the text that the player draws is reordered. A file's every fault is named
// in one run, so that an author mends them all at once.
#include "text/lesson_text.h"

#include <algorithm>

#include "defs/lines.h"
#include "lang/words.h"
#include "text/line_layout.h"

namespace slate::text {

using lang::Tr;

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char32_t kEndOfFile = defs::kEndOfFileMark;
// What stands in a line, while its faults are gathered, for a character that could not be read.
constexpr char32_t kUnreadable = U'?';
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

// The position in the joined line of character `at` of one of its physical lines; a character
// the join drops (the "/", the next line's first) counts as the place where the join is.
std::size_t JoinedPosition(const JoinedLine& j, std::size_t line, std::size_t at) {
  if (line == j.first) return std::min(at, j.split);
  return j.split + (at == 0 ? 0 : at - 1);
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

// A direction mark of a source line, taken out so that the line can be laid out in the code
// page: it stood before character `at` of the line without marks.
struct SourceMark {
  std::size_t at = 0;
  char32_t mark = 0;
  bool used = false;  // it stands in a drawn text
};

// The column in the line as written of character `at` of the line without its marks.
std::size_t WrittenColumn(const std::vector<SourceMark>& marks, std::size_t at) {
  return at + static_cast<std::size_t>(std::count_if(marks.begin(), marks.end(), [at](const SourceMark& m) { return m.at <= at; }));
}

// The characters of each source line; a character that cannot be read stands as "?", so that
// the lines after it are still read and every fault is named.
struct SourceLines {
  std::vector<CodePoints> text;         // without marks
  std::vector<std::string> code_page;
  std::vector<std::vector<SourceMark>> marks;
  std::vector<bool> faulty;             // the line has a fault of its own: its text is not reordered
  std::vector<Problem> error;

  // A problem at character `at` of line `line` without its marks, placed in the line as written.
  Problem At(std::size_t line, std::size_t at, std::string what) const {
    return text::At(line, WrittenColumn(marks[line], at), std::move(what));
  }
};

// What to do about input that is not UTF-8, when the whole file says it.
std::string EncodingHint(std::string_view input) {
  if (LooksLikeWindows1255(input)) return Tr(" (the file looks like Windows-1255: give --from cp1255)");
  if (LooksLikeCodePage(input))
    return Tr(" (the file looks like a lesson in the DOS Hebrew code page already: slate-text decode turns it into UTF-8)");
  return "";
}

// The characters of a line, bad bytes read as kUnreadable; `bad_at` names the first of them.
DecodedText DecodeLine(std::string_view line, SourceEncoding encoding) {
  DecodedText out;
  while (!line.empty()) {
    DecodedText part = encoding == SourceEncoding::kUtf8 ? DecodeUtf8(line) : DecodeWindows1255(line);
    if (!part.bad_at) {
      out.text += part.text;
      break;
    }
    if (!out.bad_at) out.bad_at = out.text.size() + *part.bad_at;
    const std::size_t good_bytes = encoding == SourceEncoding::kUtf8 ? EncodeUtf8(part.text).size() : part.text.size();
    out.text += part.text;
    out.text.push_back(kUnreadable);
    line.remove_prefix(good_bytes + 1);
  }
  return out;
}

// Takes the direction marks out of a line.
std::vector<SourceMark> TakeMarks(CodePoints& text) {
  std::vector<SourceMark> marks;
  CodePoints kept;
  for (char32_t c : text) {
    if (IsDirectionMark(c)) {
      marks.push_back(SourceMark{kept.size(), c});
    } else {
      kept.push_back(c);
    }
  }
  text = std::move(kept);
  return marks;
}

// The first fault of one line (of `text`, its characters without marks), if it has one;
// characters without a place become kUnreadable.
std::optional<Problem> LineFault(std::size_t i, const DecodedText& decoded, CodePoints& text,
                                 const std::vector<SourceMark>& marks, const std::string& bad_byte) {
  std::optional<Problem> fault;
  if (decoded.bad_at) fault = At(i, *decoded.bad_at, bad_byte);  // a column of the line as written
  const auto eof = std::find(text.begin(), text.end(), kEndOfFile);
  if (!fault && eof != text.end())
    fault = At(i, WrittenColumn(marks, static_cast<std::size_t>(eof - text.begin())),
               Tr("the character 1Ah would end the file for the player"));
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (CodePointToByte(text[k])) continue;
    if (!fault) fault = At(i, WrittenColumn(marks, k), NoPlaceInCodePage(text[k]));
    text[k] = kUnreadable;
  }
  if (!fault && text.size() > defs::kMaxLine)
    fault = At(i, WrittenColumn(marks, defs::kMaxLine),
               Tr("%d characters; the player reads %d of a line", text.size(), defs::kMaxLine));
  return fault;
}

SourceLines ReadSource(std::string_view input, const std::vector<std::string>& lines, SourceEncoding encoding) {
  SourceLines out;
  const std::string bad_byte = encoding == SourceEncoding::kUtf8
                                   ? Tr("not UTF-8 text%s", EncodingHint(input))
                                   : Tr("a byte that stands for no character in Windows-1255");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const DecodedText decoded = DecodeLine(lines[i], encoding);
    CodePoints text = decoded.text;
    std::vector<SourceMark> marks = TakeMarks(text);
    std::optional<Problem> fault = LineFault(i, decoded, text, marks, bad_byte);
    out.faulty.push_back(fault.has_value());
    if (fault) out.error.push_back(std::move(*fault));
    out.code_page.push_back(ToCodePage(text).bytes);
    out.text.push_back(std::move(text));
    out.marks.push_back(std::move(marks));
  }
  return out;
}

std::string Quoted(const CodePoints& text) { return "\"" + EncodeUtf8(text) + "\""; }

// The reading of a drawn range with the source's marks that stand in it (at its start and end
// included) put back in their places; those marks count as used.
CodePoints MarkedReading(SourceLines& source, const JoinedLine& j, Range r) {
  const CodePoints plain = Gather(source.text, j, r);
  std::vector<std::pair<std::size_t, char32_t>> inside;
  for (std::size_t k = 0; k < j.count; ++k) {
    for (SourceMark& m : source.marks[j.first + k]) {
      const std::size_t p = JoinedPosition(j, j.first + k, m.at);
      if (p < r.begin || p > r.end) continue;
      m.used = true;
      inside.emplace_back(p - r.begin, m.mark);
    }
  }
  CodePoints out;
  std::size_t next = 0;
  for (std::size_t p = 0; p <= plain.size(); ++p) {
    while (next < inside.size() && inside[next].first == p) out.push_back(inside[next++].second);
    if (p < plain.size()) out.push_back(plain[p]);
  }
  return out;
}

// Whether decoding the drawn text gives back the written one: exactly, or with its letters in
// the same order and direction marks only where decoding puts them.
bool ReadsBack(const CodePoints& written, const CodePoints& drawn, Direction direction) {
  const Reading back = ReadDrawnText(drawn, direction);
  if (!back.exact) return false;
  return back.Written() == written || WithoutMarks(back.Written()) == WithoutMarks(written);
}

// The mark that, put at the start of a text that does not read back, makes it read back, if one does.
std::optional<char32_t> MarkThatHelps(const CodePoints& written, Direction direction) {
  if (direction != Direction::kAuto) return std::nullopt;
  const CodePoints plain = WithoutMarks(written);
  const Direction own = ResolvedDirection(plain, Direction::kAuto);
  for (Direction d : {own == Direction::kLeftToRight ? Direction::kRightToLeft : Direction::kLeftToRight, own}) {
    const CodePoints marked = CodePoints(1, MarkOf(d)) + plain;
    const CodePoints drawn = ToDrawingOrder(marked, Direction::kAuto);
    if (ToCodePage(drawn).bad_at) continue;
    if (ReadsBack(marked, drawn, direction)) return MarkOf(d);
  }
  return std::nullopt;
}

// What to do about a text whose drawn order reads back as `guess`.
std::string ReadBackAdvice(const CodePoints& written, const CodePoints& guess, Direction direction) {
  if (const auto mark = MarkThatHelps(written, direction)) {
    return *mark == kLeftToRightMark
               ? Tr("; put U+200E, the left-to-right mark, before the text to draw it left to right, or reword it")
               : Tr("; put U+200F, the right-to-left mark, before the text to draw it right to left, or reword it");
  }
  const bool other_direction = ResolvedDirection(WithoutMarks(guess), direction) != ResolvedDirection(WithoutMarks(written), direction);
  return other_direction ? Tr("; reword the line")
                         : Tr("; reword it (a number next to a Latin word inside Hebrew, or next to a Hebrew word "
                              "inside Latin, draws the same both ways)");
}

// Reorders one drawn range of a joined line into drawing order, checking that it reads back.
std::optional<Problem> EncodeRange(SourceLines& source, const JoinedLine& j, Range r, Direction direction) {
  const CodePoints written = MarkedReading(source, j, r);
  const CodePoints drawn = ToDrawingOrder(written, direction);
  const auto [line, column] = Locate(j, r.begin);
  const CodePageResult cp = ToCodePage(drawn);
  if (cp.bad_at) return source.At(line, column, Tr("drawn right to left, %s", NoPlaceInCodePage(drawn[*cp.bad_at])));
  if (!ReadsBack(written, drawn, direction)) {
    const Reading back = ReadDrawnText(drawn, direction);
    const CodePoints guess = back.Written();
    return source.At(line, column, Tr("the drawn order of %s would read back as %s%s", Quoted(written), Quoted(guess),
                                      ReadBackAdvice(written, guess, direction)));
  }
  Scatter(source.text, j, r, drawn);
  return std::nullopt;
}

std::string ToCodePageBytes(const CodePoints& text) { return ToCodePage(text).bytes; }

// Each mark that stands in no drawn text: it would be lost, so it is refused.
void RefuseUnusedMarks(const SourceLines& source, std::vector<Problem>& error) {
  for (std::size_t i = 0; i < source.marks.size(); ++i) {
    if (source.faulty[i]) continue;
    for (std::size_t k = 0; k < source.marks[i].size(); ++k) {
      const SourceMark& m = source.marks[i][k];
      if (m.used) continue;
      // The k-th mark of the line stands after k marks and `at` other characters.
      error.push_back(At(i, m.at + k,
                         Tr("%s, a direction mark, steers only text the player draws; here it would be lost",
                            DescribeCodePoint(m.mark))));
    }
  }
}

// A mark to put back into a decoded line: before character `at` of physical line `line`.
struct Insertion {
  std::size_t line = 0;
  std::size_t at = 0;
  char32_t mark = 0;
};

}  // namespace

Conversion EncodeLessonText(std::string_view input, Direction direction, SourceEncoding encoding) {
  Conversion out;
  if (encoding == SourceEncoding::kUtf8 && input.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    input.remove_prefix(kByteOrderMark.size());
  const Lines physical = SplitLines(input);
  SourceLines source = ReadSource(input, physical.lines, encoding);
  bool in_window = false;
  for (std::size_t i = 0; i < source.code_page.size();) {
    const JoinedLine j = JoinAt(source.code_page, i);
    const LineLayout layout = LayOutLine(j.bytes, in_window);
    bool reordered = !source.faulty[i] && (j.count == 1 || !source.faulty[i + 1]);
    for (const Range& r : reordered ? layout.text : std::vector<Range>{}) {
      if (auto problem = EncodeRange(source, j, r, direction)) {
        source.error.push_back(std::move(*problem));
        reordered = false;
      }
    }
    for (std::size_t k = 0; k < j.count; ++k) source.code_page[i + k] = ToCodePageBytes(source.text[i + k]);
    // The drawn text must leave the line as the player reads it: joined with the next line or
    // not (a "/" turned to the end would join it), and of the same meaning.
    const JoinedLine after = JoinAt(source.code_page, i);
    if (reordered && (after.count != j.count || !LayOutLine(after.bytes, in_window).SameMeaning(layout))) {
      const auto [line, column] = Locate(j, layout.text.empty() ? 0 : layout.text.front().begin);
      source.error.push_back(
          source.At(line, column, Tr("turning the text round would change what the line does for the player")));
    }
    in_window = layout.in_window_after;
    i += j.count;
  }
  RefuseUnusedMarks(source, source.error);
  std::stable_sort(source.error.begin(), source.error.end(),
                   [](const Problem& a, const Problem& b) { return a.line != b.line ? a.line < b.line : a.column < b.column; });
  out.error = std::move(source.error);
  if (out.ok()) out.bytes = JoinLines(source.code_page, physical.last_ended, kDosLineEnd);
  return out;
}

Conversion DecodeLessonText(std::string_view bytes, Direction direction) {
  Conversion out;
  const std::size_t end = bytes.find(static_cast<char>(kEndOfFile));
  const Lines physical = SplitLines(bytes.substr(0, end));
  if (end != std::string_view::npos && end + 1 < bytes.size()) {
    out.notes.push_back(Problem{static_cast<int>(physical.lines.size() + (physical.last_ended ? 1 : 0)), 0,
                                Tr("the end-of-file mark (1Ah) ends the text here; the %d bytes after it are left out",
                                   bytes.size() - end - 1)});
  }
  std::vector<CodePoints> text;
  for (const std::string& line : physical.lines) text.push_back(FromCodePage(line));
  std::vector<Insertion> marks;
  bool in_window = false;
  for (std::size_t i = 0; i < physical.lines.size();) {
    const JoinedLine j = JoinAt(physical.lines, i);
    const LineLayout layout = LayOutLine(j.bytes, in_window);
    for (const Range& r : layout.text) {
      const Reading reading = ReadDrawnText(Gather(text, j, r), direction);
      const auto [line, column] = Locate(j, r.begin);
      if (!reading.exact)
        out.notes.push_back(
            At(line, column, Tr("no reading draws exactly as this text; it is turned round as well as it can be")));
      Scatter(text, j, r, reading.text);
      if (reading.needs_mark) marks.push_back(Insertion{line, column, MarkOf(reading.direction)});
    }
    in_window = layout.in_window_after;
    i += j.count;
  }
  // From the end of each line back, so that the places of the marks before stay where they were.
  for (auto m = marks.rbegin(); m != marks.rend(); ++m) {
    CodePoints& line = text[m->line];
    line.insert(line.begin() + static_cast<std::ptrdiff_t>(m->at), m->mark);
  }
  std::vector<std::string> utf8;
  for (const CodePoints& line : text) utf8.push_back(EncodeUtf8(line));
  out.bytes = JoinLines(utf8, physical.last_ended, kUnixLineEnd);
  return out;
}

}  // namespace slate::text
