// One line of the learner record: an xAPI statement (actor, verb, object, result, context,
// timestamp) of what the learner did in a lesson, as the player writes it and a reader gets it
// back. The xAPI parts say it for any learning record store; the context extension
// kSlateExtension says it again in the player's own terms (lesson, path entry, window, hot spot,
// key, mark, input), which is what Slate's own readers go by.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "record/json.h"

namespace slate::record {

// What the learner did. Each is an ADL verb of xAPI.
enum class Verb : std::uint8_t {
  kAttempted,   // began a lesson or an exercise of its path
  kCompleted,   // ran a lesson's path, or an exercise, to its end
  kSuspended,   // left a lesson (and the exercise in it) before its end: the run ended
  kAnswered,    // picked an answer of an exercise, or tried a pair
  kInteracted,  // picked a hot spot in a presentation
  kAsked,       // asked for a check (the exercise's hints and graded feedback)
  kResumed,     // continued a lesson left before its end: its input so far replayed to where it was
};

// A verb's IRI and the word xAPI displays for it.
struct VerbName {
  Verb verb;
  std::string_view iri;
  std::string_view word;
};
inline constexpr VerbName kVerbNames[] = {
    {Verb::kAttempted, "http://adlnet.gov/expapi/verbs/attempted", "attempted"},
    {Verb::kCompleted, "http://adlnet.gov/expapi/verbs/completed", "completed"},
    {Verb::kSuspended, "http://adlnet.gov/expapi/verbs/suspended", "suspended"},
    {Verb::kAnswered, "http://adlnet.gov/expapi/verbs/answered", "answered"},
    {Verb::kInteracted, "http://adlnet.gov/expapi/verbs/interacted", "interacted"},
    {Verb::kAsked, "http://adlnet.gov/expapi/verbs/asked", "asked"},
    {Verb::kResumed, "http://adlnet.gov/expapi/verbs/resumed", "resumed"},
};

// The kinds of exercise a lesson path runs, as the record names them.
enum class Exercise : std::uint8_t { kNone, kPresentation, kNumbered, kData, kMatching };

// The IRI of the context extension that holds the player's own account of a statement, and of
// the learner's account (actor.account.homePage).
inline constexpr std::string_view kSlateExtension = "urn:slate:record";
inline constexpr std::string_view kLearnerHome = "urn:slate:learner";

// One statement. Names that come from the lessons (lesson file, entry, window, key, mark,
// response) are the player's code-page bytes; learner and course are UTF-8.
struct Statement {
  Verb verb = Verb::kAttempted;
  std::int64_t time_ms = 0;  // milliseconds since 1970 (the run's clock)
  std::string learner;
  std::string course;        // the course folder's name
  std::string lesson;        // the lesson file, "DEMO.DEF"
  int entry = 0;             // the path entry (1 for the first taken); 0: the lesson itself
  Exercise exercise = Exercise::kNone;
  std::string kind;          // the entry's kind as the path table names it ("DATA")
  std::string argument;      // the entry's argument ("D1")
  // A pick (answered, interacted) or a pair tried: where and what.
  std::string window;
  int hot_spot = 0;
  std::string key;
  std::string mark;          // the hot spot's mark letter ("C", "N", "S", "Q", "D", ...)
  std::string response;      // the key picked, or the pair "1[.]A" (source digit, destination letter)
  std::optional<bool> success;  // right or wrong, where the lesson's rules judge the pick
  bool repeated = false;     // the answer had been picked before: the lesson counts it no more
  int check = 0;             // asked: the check's number in its exercise
  std::optional<std::uint64_t> duration_ms;  // completed, suspended: the time spent
  std::string pointer;       // attempted lesson: the pointer "X,Y" in mouse units
  bool cut_short = false;    // resumed: the point it resumed from held the input only up to an
                             // earlier point (a path entry's start), not up to where it was left
  std::string input;         // the input taken since the statement before (input_log.h)
};

// How an answer counts among a learner's right and wrong answers: the judgement of a judged
// answer the first time it is picked (a matching pair at every try), else nothing.
inline std::optional<bool> CountedJudgement(const Statement& s) {
  if (s.verb != Verb::kAnswered || s.repeated) return std::nullopt;
  return s.success;
}

// The statement as one JSON line (without its end).
std::string FormatStatement(const Statement& s);

// The statement a JSON value holds; nothing, with `problem` set, when it is no statement the
// player writes (a foreign line).
std::optional<Statement> ReadStatement(const JsonValue& value, std::string* problem);

// The record's name of an exercise kind ("numbered"); empty for none.
std::string_view ExerciseWord(Exercise exercise);

// The IRI of a verb, and the verb of an IRI.
std::string_view VerbIri(Verb verb);
std::optional<Verb> VerbOfIri(std::string_view iri);
// The display word of a verb ("answered").
std::string_view VerbWord(Verb verb);

}  // namespace slate::record
