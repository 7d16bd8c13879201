// The outputs of a run, kept apart from its inputs.
#include "shell/run_outputs.h"

#include <filesystem>
#include <system_error>

#include "lang/words.h"
#include "platform/files/course_dir.h"
#include "platform/files/course_folder.h"
#include "platform/files/exit.h"
#include "platform/files/output_file.h"
#include "platform/files/png.h"
#include "platform/files/say.h"
#include "platform/machine/platform.h"
#include "shell/session.h"

namespace slate::shell {

namespace {

using lang::Tr;
using lang::TrMark;
using platform::ExitStatus;
using platform::Say;

}  // namespace

int WithOutputFailure(int status) {
  const bool went_well = status == platform::Code(ExitStatus::kNormal) ||
                         status == platform::Code(ExitStatus::kScriptUsedUp);
  return went_well ? platform::Code(ExitStatus::kOutputFailed) : status;
}

// The course's other files are noted as the run reads them (CourseDir), and checked again at
// the end; the shared file is read by every run, so an output over it is refused at once.
std::optional<std::string> NoteRunFiles(const Options& o, platform::RunFiles& files) {
  if (!o.script.empty()) files.AddInput(o.script);
  if (!o.resume.empty()) files.AddInput(o.resume);
  if (const auto config = ConfigFileOf(o, !o.headless)) files.AddInput(*config);
  if (const auto shared = platform::CourseDir(o.dir).Resolve(platform::kSharedDefinitions)) files.AddInput(*shared);
  const struct {
    std::string path;
    std::string_view refusal;  // the line that refuses it, for its reason
    platform::DashTarget dash;
  } outputs[] = {
      {o.trace, TrMark("cannot write the trace %s"), platform::DashTarget::kStandardError},
      {o.shot, TrMark("cannot write the shot %s"), platform::DashTarget::kFileNamedDash},
      {o.headless ? std::string() : o.record, TrMark("cannot write the recording %s"),
       platform::DashTarget::kFileNamedDash},
      {o.text, TrMark("cannot write the text stream %s"), platform::DashTarget::kStandardOutput},
      {o.record_progress, TrMark("cannot write the learner record %s"), platform::DashTarget::kStandardOutput},
  };
  for (const auto& output : outputs) {
    if (output.path.empty()) continue;
    const platform::WriteResult noted = files.AddOutput(output.path, output.dash);
    if (!noted.ok()) return Tr(output.refusal, noted.reason);
  }
  return std::nullopt;
}

// Whether the text stream would be appended to a file of the course folder: one the run may not
// have read yet, whose lesson, picture or font the appended lines would change.
bool InTheCourseFolder(const Options& o, const std::string& target) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (target == "-" || !fs::is_regular_file(fs::symlink_status(target, ec))) return false;
  return fs::equivalent(fs::absolute(target, ec).parent_path(), o.dir, ec);
}

// A recording to a stream is not tried: opening a pipe would wait for its reader, and the
// reader would see the trial end.
std::optional<std::string> RefusedOutput(const Options& o, const platform::Script& script,
                                         const platform::RunFiles& files) {
  if (InTheCourseFolder(o, o.text))
    return Tr("cannot write the text stream %s", o.text + ": " + Tr("it is a file of the course folder, which the run reads"));
  if (InTheCourseFolder(o, o.record_progress))
    return Tr("cannot write the learner record %s",
              o.record_progress + ": " + Tr("it is a file of the course folder, which the run reads"));
  if (!o.shot.empty()) {
    const platform::WriteResult shot = platform::CheckOutputTarget(o.shot);
    if (!shot.ok()) return Tr("cannot write the shot %s", shot.reason);
  }
  if (!o.headless && !o.record.empty()) {
    const platform::WriteResult target = platform::CheckOutputTarget(o.record);
    if (!target.ok()) return Tr("cannot write the recording %s", target.reason);
    if (!platform::IsStreamTarget(o.record)) {
      const platform::OutputFile trial(o.record);
      if (!trial.Status().ok()) return Tr("cannot write the recording %s", trial.Status().reason);
    }
  }
  for (const platform::ScriptEvent& event : script) {
    if (event.kind != platform::ScriptEvent::Kind::kShot) continue;
    const platform::WriteResult clash = files.Clash(script.ShotFile(event));
    if (!clash.ok()) return Tr("cannot write the shot %s", clash.reason);
  }
  return std::nullopt;
}

int WriteOutputs(const Options& o, platform::Platform& plat, int status, const platform::RunFiles& files) {
  const platform::WriteResult recorded = plat.FinishRecording();
  if (!recorded.ok()) {
    Say(recorded.reason);
    status = WithOutputFailure(status);
  }
  if (o.shot.empty()) return status;
  if (const platform::WriteResult clash = files.InputClash(o.shot); !clash.ok()) {
    Say(Tr("cannot write the shot %s", clash.reason));
    return WithOutputFailure(status);
  }
  std::string png_error;
  if (!platform::WriteScreenPng(o.shot, plat.DisplayMemory(), plat.BackgroundColour(), &png_error)) {
    Say(Tr("cannot write the shot %s", png_error));
    status = WithOutputFailure(status);
  }
  return status;
}

}  // namespace slate::shell
