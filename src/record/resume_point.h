// Where a lesson is continued from: the lesson, and the learner's input that brings a fresh run
// of the course back to where they left it when it is replayed in the player's own time (the
// player is deterministic). Its text is a JSON object, which the page keeps for a learning
// platform (compressed, in cmi.suspend_data) and gives back to the player (--resume FILE):
//
//   {"lesson":"DEMO.DEF","input":"k13 201k13 c120,80 ...","cutShort":true}
//
// "cutShort", left out when false, says that the input reaches only an earlier point than where
// the learner left (the start of a path entry), because the whole would not fit where it was kept.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/input_log.h"

namespace slate::record {

// The most a resume point's text may hold: far above what any learner's input comes to.
inline constexpr std::size_t kMaxResumePointBytes = std::size_t{16} << 20;

struct ResumePoint {
  std::string lesson;  // the lesson file as the record names it, code-page bytes ("DEMO.DEF")
  std::vector<TakenInput> input;
  bool cut_short = false;
};

// The point as its JSON text (one line, without its end).
std::string FormatResumePoint(const ResumePoint& point);

// What reading a resume point's text gave: the point, or why the text is none.
struct ResumePointRead {
  std::optional<ResumePoint> point;
  std::string problem;
};
ResumePointRead ReadResumePoint(std::string_view text);

// The input that takes a fresh run of the course through its opening and credit pictures to the
// start of a lesson, where the run it was recorded in held no input of its own before the lesson
// (a lesson that another one led to): the pointer put at `pointer` ("X,Y" in mouse units, as the
// record keeps it; nowhere when it is none), then Enter for each picture.
std::vector<TakenInput> PassTheOpening(std::string_view pointer);

}  // namespace slate::record
