// Where the learner record goes and whose it is; the recorder of each course played.
#include "shell/progress.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

#include "core/runtime.h"
#include "lang/system_error.h"
#include "lang/words.h"
#include "platform/files/input_file.h"
#include "platform/files/say.h"
#include "platform/files/user_dirs.h"
#include "shell/chooser.h"
#include "text/codepage.h"

namespace slate::shell {

using lang::Tr;

namespace {

constexpr std::string_view kRecordExtension = ".jsonl";
// The most of a record read back for the chooser: far more than years of a learner's lessons.
constexpr std::size_t kMaxRecordBytes = std::size_t{256} << 20;
constexpr mode_t kPrivateFolder = 0700;

// FNV-1a over the bytes: a short, stable key of a course folder's place.
std::uint32_t Fnv1a(std::string_view bytes) {
  // The hash becomes part of a folder name, so a change to its constants or steps would leave
  // existing records under names no longer looked up. The multiplication wraps at 32 bits, as
  // unsigned arithmetic does.
  std::uint32_t h = 2166136261U;
  for (char c : bytes) {
    // Where char is signed, a byte above 0x7F would otherwise spread its sign over the upper bits
    // and give another key.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619U;
  }
  return h;
}

// The learner's name as a file name: what a file system could misread written %XX.
std::string FileNameOf(std::string_view learner) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name;
  for (std::size_t i = 0; i < learner.size(); ++i) {
    const auto b = static_cast<unsigned char>(learner[i]);
    // The percent sign is escaped too, so two different names cannot meet in one file name. A dot
    // counts only in front: ".a/b.c" becomes "%2Ea%2Fb.c". Bytes above 0x7F pass unchanged, which
    // leaves UTF-8 letters readable.
    const bool escaped = b == '/' || b == '%' || b == '\\' || b < 0x20 || b == 0x7F || (i == 0 && b == '.');
    if (!escaped) {
      name += static_cast<char>(b);
      continue;
    }
    name += '%';
    name += kHex[b >> 4];
    name += kHex[b & 15];
  }
  return name;
}

// Makes the folders of `folder` that are missing, each private to the learner.
std::error_code MakeFolders(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return {};
  // Parents are made first, by recursion up to the nearest folder that exists. A root is its own
  // parent, and the second test stops there.
  if (folder.has_parent_path() && folder.parent_path() != folder) {
    if (const std::error_code up = MakeFolders(folder.parent_path())) return up;
  }
  // EEXIST is no failure: another process may have made the folder since the check above.
  if (::mkdir(folder.c_str(), kPrivateFolder) != 0 && errno != EEXIST) return {errno, std::generic_category()};
  return {};
}

// Whether the regular file at `path` (no link followed) holds bytes whose last is not a line's end.
bool EndsInsideALine(const std::filesystem::path& path) {
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; fstat then turns away
  // whatever is not a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  // Starting from a line's end makes an empty file or a failed read answer false, so nothing is
  // appended on a guess.
  char last = '\n';
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    if (::pread(fd, &last, 1, st.st_size - 1) != 1) last = '\n';
  }
  ::close(fd);
  return last != '\n';
}

}  // namespace

std::filesystem::path ProgressPath(const std::filesystem::path& state_home, const std::filesystem::path& course_folder,
                                   std::string_view learner) {
  std::error_code ec;
  // The key is taken from the resolved place, so a course reached through a link or a relative
  // path keeps one record, and two courses that share a folder name at different places get
  // separate ones.
  std::filesystem::path place = std::filesystem::weakly_canonical(std::filesystem::absolute(course_folder, ec), ec);
  if (ec) place = course_folder;
  // "demo/" and "demo" are one course.
  place = place.lexically_normal();
  // A trailing slash leaves an empty last part: "/c/demo/" is cut to "/c/demo" before it is
  // hashed.
  if (place.filename().empty() && place.has_parent_path()) place = place.parent_path();
  char key[16];
  std::snprintf(key, sizeof key, "-%08x", Fnv1a(place.string()));
  return state_home / "slate" / "progress" / (FileNameOf(FolderName(course_folder)) + key) /
         (FileNameOf(learner) + std::string(kRecordExtension));
}

namespace {

// What is wrong with a learner's name, without the words that say it (which a caller that only
// asks whether a name will do does not need, and which read the message catalog).
enum class NameProblem { kNone, kEmpty, kTooLong, kNotUtf8, kControlCharacter };

NameProblem ProblemOf(std::string_view name) {
  if (name.empty()) return NameProblem::kEmpty;
  // Length is tested before decoding, so an overlong name is refused without being decoded.
  if (name.size() > kMaxLearnerNameBytes) return NameProblem::kTooLong;
  const text::Utf8Result decoded = text::DecodeUtf8(name);
  if (decoded.bad_at) return NameProblem::kNotUtf8;
  for (char32_t c : decoded.text) {
    if (c < 0x20 || c == 0x7F) return NameProblem::kControlCharacter;
  }
  return NameProblem::kNone;
}

}  // namespace

std::optional<std::string> BadLearnerName(std::string_view name) {
  switch (ProblemOf(name)) {
    case NameProblem::kEmpty: return Tr("the learner's name is empty");
    case NameProblem::kTooLong: return Tr("the learner's name is longer than %d bytes", kMaxLearnerNameBytes);
    case NameProblem::kNotUtf8: return Tr("the learner's name is not UTF-8 text");
    case NameProblem::kControlCharacter: return Tr("the learner's name holds a control character");
    case NameProblem::kNone: break;
  }
  return std::nullopt;
}

std::string DefaultLearner() {
  // USER is tried before LOGNAME, and a value that would be refused as a name is passed over, not
  // reported.
  for (const char* variable : {"USER", "LOGNAME"}) {
    const std::string_view name = platform::EnvironmentValue(variable);
    if (ProblemOf(name) == NameProblem::kNone) return std::string(name);
  }
  return "learner";
}

// `error` is written only when nothing is returned, and must not be null then.
std::optional<record::ResumePoint> ReadResumeFile(const std::filesystem::path& path, std::string* error) {
  const platform::InputResult file = platform::ReadInputFile(path, record::kMaxResumePointBytes);
  if (!file.ok()) {
    *error = Tr("cannot read the resume point %s", file.reason);
    return std::nullopt;
  }
  const record::ResumePointRead read =
      record::ReadResumePoint(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  if (!read.point) *error = Tr("%s: no resume point: %s", path.string(), read.problem);
  return read.point;
}

ProgressFile::ProgressFile(std::filesystem::path path, Folders folders) : path_(std::move(path)), folders_(folders) {
  // With kMustExist the file is opened here, so a refusal is known before the first line. With
  // kMake nothing is made or opened until WriteLine needs it.
  if (folders_ == Folders::kMustExist) Open();
}

void ProgressFile::Open() {
  if (folders_ == Folders::kMake && path_.has_parent_path()) {
    if (const std::error_code ec = MakeFolders(path_.parent_path())) {
      // `file_` stays empty and the refusal is kept, which stops WriteLine from trying to open
      // again for each line.
      refusal_ = platform::WriteResult{platform::WriteFailure::kIoError,
                                       path_.parent_path().string() + ": " + lang::SystemErrorText(ec.value())};
      return;
    }
  }
  // The file's end is looked at before `file_` opens the path; "-" is not looked up as a file.
  const bool mend = path_ != "-" && EndsInsideALine(path_);
  file_.emplace(path_);
  // A player stopped while it wrote left the last line without its end: the next line must
  // not be read as the rest of it.
  if (mend && file_->Status().ok()) file_->Write("\n");
}

bool ProgressFile::WriteLine(std::string_view line) {
  if (!file_ && refusal_.ok()) Open();
  if (Status().ok()) {
    // The line and its end go out in one Write, not two.
    std::string whole(line);
    whole += '\n';
    if (file_->Write(whole)) return true;
  }
  // A failure is said once for this object; later lines just return false.
  if (!said_) platform::Say(Tr("cannot write the learner record %s", Status().reason));
  said_ = true;
  return false;
}

CourseRecord::CourseRecord(Runtime& rt, ProgressRequest* request) : rt_(rt), request_(request) { Open(); }

void CourseRecord::Open() {
  if (request_ == nullptr) return;
  record::LineSink* sink = request_->sink;
  path_ = request_->file;
  // A sink given in the request wins over the per-course file.
  if (sink == nullptr && request_->per_course) {
    const auto home = platform::StateHome(platform::EnvironmentValue("XDG_STATE_HOME"), platform::EnvironmentValue("HOME"));
    if (!home) {
      platform::Say(Tr("no folder for the learner record (neither XDG_STATE_HOME nor HOME is set); this run keeps none"));
      request_->failed = true;
      return;
    }
    path_ = ProgressPath(*home, rt_.dir.Root(), request_->learner);
    sink = &file_.emplace(path_, ProgressFile::Folders::kMake);
  }
  if (sink == nullptr) return;
  std::int64_t origin = 0;
  if (!request_->virtual_clock) {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // The origin is the wall time at which NowMs was zero: at 1000500 ms with NowMs at 500 it is
    // 1000000. Under a virtual clock it stays 0, so the time of day does not enter the record.
    origin = now.count() - static_cast<std::int64_t>(rt_.plat.NowMs());
  }
  recorder_.emplace(*sink, record::RecordIdentity{request_->learner, FolderName(rt_.dir.Root()), origin},
                    request_->run_listener);
  // From here the runtime, the platform and the observer chain hold pointers into this object.
  // Close has to take them back before the recorder goes.
  rt_.recorder = &*recorder_;
  rt_.plat.ListenToInput(&*recorder_);
  rt_.seen.observer = &seen_.emplace(*recorder_, rt_.seen.observer);
}

// Ends the run in the record while the recorder is still in place, so it must come before Close.
// The destructor calls only Close and writes no end of its own.
void CourseRecord::Leave() {
  if (!recorder_) return;
  recorder_->RunEnded(rt_);
  if (recorder_->Failed()) request_->failed = true;
}

void CourseRecord::Close() {
  if (!recorder_) return;
  // The pointers are taken back first, then the objects go in reverse order of their making:
  // `seen_` refers to the recorder, and the recorder to the sink that `file_` may be. A second
  // call finds no recorder and does nothing.
  rt_.plat.ListenToInput(nullptr);
  rt_.recorder = nullptr;
  rt_.seen.observer = seen_->Before();
  seen_.reset();
  recorder_.reset();
  file_.reset();
}

CourseRecord::~CourseRecord() { Close(); }

std::string CourseRecord::ReadBack() const {
  // Without a file to read there is an empty text, the same answer as for a file that is missing,
  // fails to read or is over the limit.
  if (!recorder_ || path_.empty() || path_ == "-") return {};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path_, ec)) return {};
  const platform::InputResult read = platform::ReadInputFile(path_, kMaxRecordBytes);
  return read.ok() ? std::string(read.bytes.begin(), read.bytes.end()) : std::string();
}

void CourseRecord::ChangeLearner(const std::string& learner) {
  if (!recorder_ || learner == request_->learner) return;
  // The old learner's run is ended and its file closed while the request still holds the old name.
  // The new name must be set before Open, which builds the path and the record's identity from it.
  Leave();
  Close();
  request_->learner = learner;
  Open();
}

void SeenByTheRecord::WindowDrawn(const Runtime& rt, std::int16_t window) {
  // The record is told first, then the call goes on along the chain.
  recorder_.WindowDrawn(rt, window);
  ChainedObserver::WindowDrawn(rt, window);
}

}  // namespace slate::shell
