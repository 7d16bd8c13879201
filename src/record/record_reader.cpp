// Reading the lines of a learner record.
#include "record/record_reader.h"

#include "lang/words.h"
#include "platform/files/text_lines.h"
#include "record/json.h"

namespace slate::record {

namespace {

// Reads one line that is not blank into `read`.
void ReadLine(std::string_view text, std::size_t number, bool ended, RecordRead& read) {
  using Kind = RecordProblem::Kind;
  if (text.size() > kMaxRecordLineBytes) {
    read.problems.push_back({number, Kind::kDamaged, lang::Tr("a line longer than any statement of the record")});
    return;
  }
  const JsonRead json = ParseJson(text);
  if (!json.value) {
    // A player stopped while it wrote leaves its last line cut short; the next run to append
    // gives it its end, so a line cut short can stand anywhere.
    if (json.ended_early) {
      read.problems.push_back({number, Kind::kCutShort,
                               ended ? lang::Tr("a line cut short (a player stopped while writing it)")
                                     : lang::Tr("the last line is cut short (the player stopped while writing it)")});
    } else {
      read.problems.push_back({number, Kind::kDamaged, lang::Tr("not a JSON line (%s)", json.error)});
    }
    return;
  }
  std::string problem;
  std::optional<Statement> s = ReadStatement(*json.value, &problem);
  if (!s) {
    read.problems.push_back({number, Kind::kForeign, problem});
    return;
  }
  read.statements.push_back({number, std::move(*s)});
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

}  // namespace

RecordRead ReadRecord(std::string_view bytes) {
  RecordRead read;
  const std::vector<std::string_view> lines = platform::SplitLines(bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    const bool ended = i + 1 < lines.size() || bytes.back() == '\n';
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!IsBlank(line)) ReadLine(line, i + 1, ended, read);
  }
  return read;
}

RecordRead ReadRecord(std::span<const std::uint8_t> bytes) {
  return ReadRecord(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace slate::record
