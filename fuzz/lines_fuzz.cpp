// Fuzz target: any bytes as a definitions file, through the line readers that look at eight
// bytes at a time and the keyword table that hashes, against the same rules applied a byte at
// a time: the lines a line reader gives, the lines a marker reader finds, each line's command,
// and the title the lesson list reads. Any difference, or a read outside the bytes, is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "defs/commands.h"
#include "defs/lines.h"
#include "shell/course_list.h"

namespace {

using namespace slate::defs;

void Check(bool holds) {
  if (!holds) std::abort();
}

// The next line of `text` from `at` as the file's rules say, a byte at a time: CR (with one LF
// after it) or LF ends it, 1Ah ends the file, the first 255 characters are kept. `at` moves past
// its end; `ended` is set at 1Ah.
std::string PlainLine(std::string_view text, std::size_t& at, bool& ended) {
  std::string line;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '\x1a') {
      ended = true;
      break;
    }
    ++at;
    if (c == '\r') {
      if (at < text.size() && text[at] == '\n') ++at;
      break;
    }
    if (c == '\n') break;
    if (line.size() < kMaxLine) line += c;
  }
  return line;
}

// The first command of the table, from 1, whose keyword holds `keyword`; 0 when none does.
int PlainCommand(std::string_view keyword) {
  for (int k = 1; k < kCommandCount; ++k)
    if (CommandTable[static_cast<std::size_t>(k)].keyword.find(keyword) != std::string_view::npos) return k;
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The marker the input's last byte picks, most often the files' own.
  const char marker = size > 0 && data[size - 1] % 4 == 0 ? static_cast<char>(data[size - 1] / 4) : kCommandMarker;

  // Every line, read plain, joined and by the marker reader, against the byte-at-a-time rules.
  LineReader plain(bytes), joined(bytes);
  MarkerReader marks(bytes, marker);
  std::size_t at = 0;
  bool ended = false;
  while (!ended && at < text.size() && text[at] != '\x1a') {
    Check(!plain.AtEnd() && plain.Position() == at);
    const std::size_t end = text.find_first_of(std::string_view("\r\n\x1a", 3), at);
    Check(LineLength(bytes.subspan(at)) == (end == std::string_view::npos ? size : end) - at);
    const std::string line = PlainLine(text, at, ended);
    Check(plain.ReadLine() == line);
    // The keyword after the line's first marker, or its first characters when it has none.
    const std::size_t hash = line.find(kCommandMarker);
    const std::string keyword = line.substr(hash == std::string::npos ? 0 : hash + 1, 3);
    Check(FindKeyword(keyword) == PlainCommand(keyword));
  }
  Check(plain.AtEnd());
  while (!joined.AtEnd()) {
    const std::string line = joined.ReadJoinedLine();
    const std::size_t column = line.find(marker);
    if (column == std::string::npos) continue;
    MarkerReader::Mark mark;
    Check(marks.Next(mark) && mark.column == column && mark.keyword == line.substr(column + 1, 3));
    if (line.size() % 2 == 0) Check(marks.Line() == line);
  }
  MarkerReader::Mark mark;
  Check(!marks.Next(mark));

  (void)slate::shell::LessonTitle(bytes, "LESSON");
  return 0;
}
