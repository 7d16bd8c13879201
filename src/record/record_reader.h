// Reading a learner record back: bytes in, the statements and the problems of its lines out.
// Pure, so that the report, the resume and the fuzzer read records alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record/statement.h"

namespace slate::record {

// The longest line read: the longest statement the player writes carries the input of one long
// stretch without a pick, far below this.
inline constexpr std::size_t kMaxRecordLineBytes = std::size_t{4} << 20;

// A statement and the line it stood on (1-based).
struct RecordLine {
  std::size_t line = 0;
  Statement statement;
};

// A line that is skipped, and why.
struct RecordProblem {
  enum class Kind : std::uint8_t {
    kCutShort,  // a line that stops inside its statement: a player stopped while writing it
    kDamaged,   // a line that is no JSON
    kForeign,   // JSON, but no statement of Slate's record
  };
  std::size_t line = 0;
  Kind kind = Kind::kDamaged;
  std::string what;
};

struct RecordRead {
  std::vector<RecordLine> statements;
  std::vector<RecordProblem> problems;
};

// Reads the lines of a record. Blank lines are passed over; every other line that is no
// statement is a problem, and reading goes on at the next line.
RecordRead ReadRecord(std::string_view bytes);
RecordRead ReadRecord(std::span<const std::uint8_t> bytes);

}  // namespace slate::record
