// The learner record as the run goes: what the engines, the pick and the path tell it, written
// as one statement a line the moment it happens, with the input taken since the line before.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/defs_state.h"
#include "core/runtime_fwd.h"
#include "platform/files/script.h"
#include "platform/machine/platform.h"
#include "record/lesson_run.h"
#include "record/resume_point.h"
#include "record/statement.h"

namespace slate::record {

// Where the record's lines go: a file appended to, or the page.
class LineSink {
 public:
  virtual ~LineSink() = default;
  // Writes one line and its end, whole; false when it could not be written.
  virtual bool WriteLine(std::string_view line) = 0;
};

// Whose record it is, and the clock its timestamps are read on.
struct RecordIdentity {
  std::string learner;          // UTF-8
  std::string course;           // the course folder's name, UTF-8
  std::int64_t clock_origin_ms = 0;  // milliseconds since 1970 at the backend's time 0
};

class Recorder;

// Reads the lesson run as the record goes, for a learning platform that keeps its own account of
// it (the page's SCORM).
class RunListener {
 public:
  virtual ~RunListener() = default;
  // From now on `recorder` may be asked for its lesson run (Recorder::CurrentRun), until Watch
  // is called again; null when the recorder goes, which calls it while it can still be asked.
  virtual void Watch(const Recorder* recorder) = 0;
};

// Keeps the record of one course played: the lesson and the exercise in progress, and the
// input taken since the last line. Every statement is written as soon as it is known; after a
// line that cannot be written, nothing more is (Failed()). While a lesson is continued from a
// resume point, the replay of its input writes nothing (its lines are in the record already):
// the record goes on, once the replay has ended, with a "resumed" line that carries the input
// replayed.
class Recorder final : public platform::InputListener {
 public:
  Recorder(LineSink& sink, RecordIdentity identity, RunListener* run_listener = nullptr);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // The input queue took `event` when the backend's clock said `now_ms`.
  void InputTaken(const platform::ScriptEvent& event, std::uint64_t now_ms) override;
  // The backend has taken the whole replay of a resume point: what comes now is live.
  void ReplayEnded(std::uint64_t now_ms) override;

  // The input taken since the last line was the player's own screens' (the chooser's, the offer
  // to continue a lesson): it belongs to no lesson, and is set aside.
  void InputAside(const Runtime& rt);
  // The lesson of `point` is about to be continued from it: its input is replayed from the
  // course's opening on.
  void Resuming(const ResumePoint& point);

  // The lesson in rt.shell.current_lesson has been loaded and its path begins.
  void LessonStarted(const Runtime& rt);
  // The lesson's path ran to its end.
  void LessonEnded(const Runtime& rt);
  // Path entry `number` (1 for the first taken) of kind `kind` runs `exercise` with `argument`.
  void EntryStarted(const Runtime& rt, int number, Exercise exercise, std::string_view kind, std::string_view argument);
  // The exercise of the entry in progress returned.
  void EntryEnded(const Runtime& rt);
  // Hot spot `hot_spot` (1..HotCount) of `window` was picked and its activation yielded `key`
  // (the hot spot's own key for a plain pick); `prev_marked` is its Marked value before, where
  // known. In a numbered exercise its line waits for the judgement until the next thing the
  // record hears; any other pick is written at once.
  void HotSpotPicked(const Runtime& rt, const defs::WindowDef& window, std::uint8_t hot_spot, std::uint8_t key,
                     std::optional<std::uint8_t> prev_marked);
  // The exercise took the pick just made as an answer with mark letter `mark`: C right, N and S
  // wrong, others (Q) judged neither way.
  void AnswerJudged(std::uint8_t mark);
  // A matching pair was tried: `pair` (the destination letter, then the source digit) dropped on
  // hot spot `dest_hot_spot` of the window `dest_window`, and judged `correct` or not.
  void PairTried(const Runtime& rt, std::string_view dest_window, std::uint8_t dest_hot_spot, std::string_view pair,
                 bool correct);
  // A check was asked for. Its line waits for the windows the check shows (its hints and
  // graded feedback) until CheckEnded.
  void CheckAsked(const Runtime& rt);
  // The check asked for last has shown what it shows.
  void CheckEnded();
  // Window `window` came to the screen (a check's feedback, while the check runs).
  void WindowDrawn(const Runtime& rt, std::int16_t window);
  // The run leaves the course (it ends, or another course opens): a lesson in progress, and its
  // exercise, are suspended.
  void RunEnded(const Runtime& rt);

  // Whether a line could not be written; the lines after it were not tried.
  bool Failed() const { return failed_; }
  // The lesson run in progress, or the last one, if a lesson has begun: its input up to the
  // last input taken.
  std::optional<LessonRun> CurrentRun() const;

 private:
  // What is in progress: the lesson (entry 0) or one of its exercises.
  struct Progress {
    int entry = 0;
    Exercise exercise = Exercise::kNone;
    std::string kind;
    std::string argument;
    std::uint64_t started_ms = 0;
    int checks = 0;  // checks asked for in it so far
  };

  // A statement of `verb` about the lesson in progress (entry 0) or its exercise, at `now_ms`.
  Statement About(Verb verb, const Progress& about, std::uint64_t now_ms) const;
  // Writes `s` with the input taken since the line before, counting it into the lesson run (its
  // input there too, unless `into_run` is false); while a replay plays, counts it only.
  void Write(Statement s, bool into_run = true);
  // Ends the replay of a resume point: the "resumed" line, and live lines from now on.
  void EndReplay(std::uint64_t now_ms);
  // Writes the pick or the check that waits for more, as it stands.
  void Flush();
  // Ends what is in progress with `verb` (completed or suspended) and its time spent.
  void End(Verb verb, std::optional<Progress>& what, std::uint64_t now_ms);

  LineSink& sink_;
  RecordIdentity identity_;
  std::string lesson_;
  std::optional<Progress> lesson_run_;
  std::optional<Progress> entry_run_;
  // The last pick, until it is judged or something else happens; or the check that runs.
  std::optional<Statement> pending_;
  std::string input_;            // tokens of the input taken since the last line
  std::uint64_t last_input_ms_ = 0;
  bool failed_ = false;
  RunListener* run_listener_;
  std::optional<LessonRun> run_;
  // While a resume point's input is replayed: the point's input as text, and whether it is cut short.
  std::optional<std::string> replaying_;
  bool replay_cut_short_ = false;
};

}  // namespace slate::record
