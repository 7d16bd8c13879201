// The learner record of one course played, written as the run goes.
#include "record/recorder.h"

#include <algorithm>

#include "core/runtime.h"
#include "defs/window_table.h"
#include "record/input_log.h"

namespace slate::record {

namespace {

// A mark letter's judgement: C is right, N and S are wrong; the others judge nothing.
std::optional<bool> Judged(std::uint8_t mark) {
  if (mark == 'C') return true;
  if (mark == 'N' || mark == 'S') return false;
  return std::nullopt;
}

std::string Byte(std::uint8_t b) { return b == 0 ? std::string() : std::string(1, static_cast<char>(b)); }

// Appends an input text's tokens to another's.
void AppendTokens(std::string& to, std::string_view tokens) {
  if (tokens.empty()) return;
  if (!to.empty()) to += ' ';
  to += tokens;
}

}  // namespace

Recorder::Recorder(LineSink& sink, RecordIdentity identity, RunListener* run_listener)
    : sink_(sink), identity_(std::move(identity)), run_listener_(run_listener) {
  if (run_listener_ != nullptr) run_listener_->Watch(this);
}

Recorder::~Recorder() {
  if (run_listener_ != nullptr) run_listener_->Watch(nullptr);
}

std::optional<LessonRun> Recorder::CurrentRun() const {
  std::optional<LessonRun> run = run_;
  if (run && !replaying_) AppendTokens(run->input, input_);
  return run;
}

void Recorder::InputTaken(const platform::ScriptEvent& event, std::uint64_t now_ms) {
  // A check's feedback may wait for a click; the check's line waits for its end.
  if (pending_ && pending_->verb != Verb::kAsked) Flush();
  const std::uint64_t after = now_ms > last_input_ms_ ? now_ms - last_input_ms_ : 0;
  last_input_ms_ = std::max(last_input_ms_, now_ms);
  // A replay's input is the resume point's, which its "resumed" line carries whole.
  if (!replaying_) AppendInput(input_, TakenInput{event, after});
}

void Recorder::ReplayEnded(std::uint64_t now_ms) { EndReplay(now_ms); }

void Recorder::InputAside(const Runtime& rt) {
  input_.clear();
  last_input_ms_ = rt.plat.NowMs();
}

void Recorder::Resuming(const ResumePoint& point) {
  replaying_ = EncodeInput(point.input);
  replay_cut_short_ = point.cut_short;
}

void Recorder::EndReplay(std::uint64_t now_ms) {
  if (!replaying_) return;
  // What the replay left waiting (a check it was in) was written by the run it replays.
  pending_.reset();
  input_ = std::move(*replaying_);
  replaying_.reset();
  last_input_ms_ = now_ms;
  if (!lesson_run_) {
    input_.clear();
    return;
  }
  if (run_) run_->cuts.push_back(run_->input.size());
  Statement s = About(Verb::kResumed, *lesson_run_, now_ms);
  s.cut_short = replay_cut_short_;
  Write(std::move(s), false);
}


Statement Recorder::About(Verb verb, const Progress& about, std::uint64_t now_ms) const {
  Statement s;
  s.verb = verb;
  s.time_ms = identity_.clock_origin_ms + static_cast<std::int64_t>(now_ms);
  s.learner = identity_.learner;
  s.course = identity_.course;
  s.lesson = lesson_;
  s.entry = about.entry;
  s.exercise = about.exercise;
  s.kind = about.kind;
  s.argument = about.argument;
  return s;
}

void Recorder::Flush() {
  if (!pending_) return;
  Statement s = std::move(*pending_);
  pending_.reset();
  Write(std::move(s));
}

void Recorder::Write(Statement s, bool into_run) {
  s.input = std::move(input_);
  input_.clear();
  if (run_) {
    if (const std::optional<bool> judged = CountedJudgement(s)) ++(*judged ? run_->right : run_->wrong);
    if (into_run && !replaying_) AppendTokens(run_->input, s.input);
  }
  if (replaying_) return;
  if (!failed_ && !sink_.WriteLine(FormatStatement(s))) failed_ = true;
}

void Recorder::End(Verb verb, std::optional<Progress>& what, std::uint64_t now_ms) {
  Flush();
  if (!what) return;
  Statement s = About(verb, *what, now_ms);
  s.duration_ms = now_ms > what->started_ms ? now_ms - what->started_ms : 0;
  what.reset();
  Write(std::move(s));
}

void Recorder::LessonStarted(const Runtime& rt) {
  Flush();
  const std::uint64_t now = rt.plat.NowMs();
  // A lesson chained or named next starts where the one before it ended.
  End(Verb::kSuspended, entry_run_, now);
  End(Verb::kSuspended, lesson_run_, now);
  lesson_ = rt.shell.current_lesson;
  lesson_run_ = Progress{0, Exercise::kNone, {}, {}, now};
  run_.emplace();
  run_->lesson = lesson_;
  // The input before the lesson (its opening, the chooser) goes with this line; the lesson's own
  // input is measured from here.
  last_input_ms_ = now;
  Statement s = About(Verb::kAttempted, *lesson_run_, now);
  const platform::MouseState pointer = rt.plat.MouseReadState();
  s.pointer = std::to_string(pointer.x) + "," + std::to_string(pointer.y);
  // The lesson is continued, from a fresh run of the course, through the input that led to it.
  if (replaying_) {
    run_->input = *replaying_;
  } else if (input_.empty()) {
    run_->input = EncodeInput(PassTheOpening(s.pointer));
  }
  Write(std::move(s));
}

void Recorder::LessonEnded(const Runtime& rt) {
  const std::uint64_t now = rt.plat.NowMs();
  End(Verb::kSuspended, entry_run_, now);
  if (run_ && lesson_run_) run_->completed = true;
  End(Verb::kCompleted, lesson_run_, now);
}

void Recorder::EntryStarted(const Runtime& rt, int number, Exercise exercise, std::string_view kind,
                            std::string_view argument) {
  Flush();
  if (!lesson_run_) return;
  const std::uint64_t now = rt.plat.NowMs();
  End(Verb::kSuspended, entry_run_, now);
  entry_run_ = Progress{number, exercise, std::string(kind), std::string(argument), now};
  Write(About(Verb::kAttempted, *entry_run_, now));
  // A replay may end inside the entry; its start is in the replayed input, where it cannot be told.
  if (run_ && !replaying_) run_->cuts.push_back(run_->input.size());
}

void Recorder::EntryEnded(const Runtime& rt) { End(Verb::kCompleted, entry_run_, rt.plat.NowMs()); }

void Recorder::HotSpotPicked(const Runtime& rt, const defs::WindowDef& window, std::uint8_t hot_spot, std::uint8_t key,
                             std::optional<std::uint8_t> prev_marked) {
  Flush();
  if (!lesson_run_) return;
  const Progress& about = entry_run_ ? *entry_run_ : *lesson_run_;
  const bool presentation = rt.input.InPresentation || about.exercise == Exercise::kPresentation;
  Statement s = About(presentation ? Verb::kInteracted : Verb::kAnswered, about, rt.plat.NowMs());
  const defs::HotSpot& h = window.Hot[hot_spot];
  s.window = window.Name;
  s.hot_spot = hot_spot;
  s.key = Byte(h.Key);
  s.mark = Byte(h.MarkLetter);
  s.repeated = prev_marked.value_or(0) != 0;
  // A pick that a gate, a jump or a redirection took elsewhere gave no key of its own.
  if (key == h.Key) s.response = s.key;
  // Only a numbered exercise judges its answers, right after the pick; any other pick is
  // written at once.
  if (about.exercise != Exercise::kNumbered || presentation) {
    Write(std::move(s));
    return;
  }
  pending_ = std::move(s);
}

void Recorder::AnswerJudged(std::uint8_t mark) {
  if (!pending_ || pending_->verb != Verb::kAnswered) return;
  pending_->success = Judged(mark);
  Flush();
}

void Recorder::PairTried(const Runtime& rt, std::string_view dest_window, std::uint8_t dest_hot_spot,
                         std::string_view pair, bool correct) {
  Flush();
  if (!lesson_run_ || pair.size() != 2) return;
  const Progress& about = entry_run_ ? *entry_run_ : *lesson_run_;
  Statement s = About(Verb::kAnswered, about, rt.plat.NowMs());
  s.window = std::string(dest_window);
  s.hot_spot = dest_hot_spot;
  s.key = std::string(1, pair[0]);
  // xAPI's matching response: the source, "[.]", the target.
  s.response = std::string(1, pair[1]) + "[.]" + pair[0];
  s.success = correct;
  Write(std::move(s));
}

void Recorder::CheckAsked(const Runtime& rt) {
  Flush();
  if (!lesson_run_) return;
  Progress& about = entry_run_ ? *entry_run_ : *lesson_run_;
  pending_ = About(Verb::kAsked, about, rt.plat.NowMs());
  pending_->check = ++about.checks;
}

void Recorder::CheckEnded() {
  if (pending_ && pending_->verb == Verb::kAsked) Flush();
}

void Recorder::WindowDrawn(const Runtime& rt, std::int16_t window) {
  if (!pending_ || pending_->verb != Verb::kAsked) return;
  const defs::WindowDef* shown = defs::WindowAt(rt, window);
  if (shown == nullptr) return;
  // xAPI's separator of the parts of one response.
  if (!pending_->response.empty()) pending_->response += "[,]";
  pending_->response += shown->Name;
}

void Recorder::RunEnded(const Runtime& rt) {
  const std::uint64_t now = rt.plat.NowMs();
  // A run that ends before its replay has: the lesson was resumed all the same.
  EndReplay(now);
  End(Verb::kSuspended, entry_run_, now);
  End(Verb::kSuspended, lesson_run_, now);
}

}  // namespace slate::record
