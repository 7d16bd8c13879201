// The learner record of a run: whose it is, where it goes (the file the command line names, the
// page, or in a window the learner's state folder, one file per course and learner), and the
// recorder of each course played.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/runtime_fwd.h"
#include "core/seen_state.h"
#include "platform/files/output_file.h"
#include "record/recorder.h"
#include "record/resume_point.h"

namespace slate::shell {

// The longest learner's name, in bytes of UTF-8: it names a file.
inline constexpr std::size_t kMaxLearnerNameBytes = 100;

// The record file of the course in `course_folder` and the learner `learner`, under the learner's
// state folder: STATE/slate/progress/COURSE-KEY/LEARNER.jsonl, where KEY tells apart courses of
// one name in different places and LEARNER keeps the name with '/', '%', '.' at the start and
// controls written %XX.
std::filesystem::path ProgressPath(const std::filesystem::path& state_home, const std::filesystem::path& course_folder,
                                   std::string_view learner);

// Why `name` cannot be a learner's name (empty, not UTF-8, a control character, too long), if so.
std::optional<std::string> BadLearnerName(std::string_view name);
// The learner a run records when --learner names none: the login name ($USER, $LOGNAME), else
// "learner".
std::string DefaultLearner();

// The resume point of --resume FILE; nothing, with `error` set to one line that names the file,
// when it cannot be read or is no resume point.
std::optional<record::ResumePoint> ReadResumeFile(const std::filesystem::path& path, std::string* error);

// A record appended to line by line, each line written whole the moment it is given: a file
// (made with its folders when asked, private to the learner), a pipe, or "-" for the standard
// output. A file whose last line was cut short by a stopped player gets its end first, so that
// the next line stands on its own. The first line that cannot be written is said on standard
// error, and nothing is written after it.
class ProgressFile final : public record::LineSink {
 public:
  // kMustExist: the folder is there, and the file is opened now (Status() says whether it
  // could be); kMake: the folders are made and the file opened with the first line, so that a
  // course left before any lesson leaves nothing behind.
  enum class Folders : std::uint8_t { kMustExist, kMake };
  ProgressFile(std::filesystem::path path, Folders folders);

  // Whether the record could be opened and every line so far went in.
  const platform::WriteResult& Status() const { return file_ ? file_->Status() : refusal_; }
  bool WriteLine(std::string_view line) override;

 private:
  // Opens the file (its folders made first when asked).
  void Open();

  std::filesystem::path path_;
  Folders folders_;
  std::optional<platform::StreamFile> file_;
  platform::WriteResult refusal_;
  bool said_ = false;
};

// What a run asks of the learner record.
struct ProgressRequest {
  record::LineSink* sink = nullptr;  // every course's lines go here (--record-progress, the page)
  std::filesystem::path file;        // the file `sink` appends to, when it is one (--record-progress)
  record::RunListener* run_listener = nullptr;  // told of the lesson run as it goes (the page)
  bool per_course = false;           // a window: each course's lines into the learner's state folder
  std::string learner;
  bool learner_named = false;        // --learner named the learner, who is no one's to change
  bool virtual_clock = false;        // headless: the record's clock is the run's, from 1970
  bool failed = false;               // set when a line could not be written, or a file opened
};

// Tells the learner record of the windows drawn, and whoever was told of what the learner sees
// before (the text stream, the page) of everything, as before.
class SeenByTheRecord final : public seen::ChainedObserver {
 public:
  SeenByTheRecord(record::Recorder& recorder, seen::Observer* before) : ChainedObserver(before), recorder_(recorder) {}
  void WindowDrawn(const Runtime& rt, std::int16_t window) override;

 private:
  record::Recorder& recorder_;
};

// The record of one course played, for as long as it lives: its recorder in the context, told of
// the input the backend takes and of the windows drawn. Nothing when the request keeps no record.
class CourseRecord {
 public:
  CourseRecord(Runtime& rt, ProgressRequest* request);
  ~CourseRecord();
  CourseRecord(const CourseRecord&) = delete;
  CourseRecord& operator=(const CourseRecord&) = delete;

  // The course is left (its end, the run's, or another course opened): a lesson in progress is
  // suspended.
  void Leave();
  // The course's recorder, when the run keeps a record.
  record::Recorder* Recorder() { return recorder_ ? &*recorder_ : nullptr; }
  // Whose record it is; empty when the run keeps none.
  std::string Learner() const { return recorder_ ? request_->learner : std::string(); }
  // Whether the learner may be changed on the chooser: a record is kept, and --learner named no one.
  bool LearnerChangeable() const { return recorder_ && !request_->learner_named; }
  // The record's lines so far, when it is a file the run can read back (the learner's own in a
  // window, --record-progress FILE, the page's); empty when there is none.
  std::string ReadBack() const;
  // From now on the record is `learner`'s: the course is left for the learner before, and the
  // record goes on in the new learner's file.
  void ChangeLearner(const std::string& learner);

 private:
  // Opens the record of the request's learner, and tells the context of it.
  void Open();
  // Takes the record out of the context.
  void Close();

  Runtime& rt_;
  ProgressRequest* request_;
  std::filesystem::path path_;  // the file the record is appended to, when it is one
  std::optional<ProgressFile> file_;
  std::optional<record::Recorder> recorder_;
  std::optional<SeenByTheRecord> seen_;
};

}  // namespace slate::shell
