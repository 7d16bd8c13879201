// Fuzz target: any bytes as the reading of a course file that the browser's course file
// reader hands to its player. A handover the player takes writes back as the same bytes, and
// the course it holds, whatever names its files have ("", "..", a NUL), is listed, looked up
// and read without a fault;
// a course file's own reading hands over and back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/files/archive.h"
#include "platform/files/course_dir.h"
#include "platform/web/archive_handover.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate::platform;
  const std::span<const std::uint8_t> bytes(data, size);
  const std::optional<ArchiveRead> handed = web::DecodeArchiveRead(bytes);
  if (handed) {
    const std::vector<std::uint8_t> again = web::EncodeArchiveRead(*handed);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();
    if (handed->archive) {
      const CourseDir dir("course.slate", std::make_shared<const Archive>(*handed->archive));
      for (const std::string& name : dir.FileNames()) {
        try {
          (void)dir.Read(name);
        } catch (const CourseFileTooLarge&) {
        }
      }
      for (const ArchiveFile& f : handed->archive->files) {
        (void)dir.Exists(f.name);
        (void)dir.Resolve(f.name + "/x");
      }
    }
  }
  // The course file reader's own answer for the same bytes, handed over.
  const ArchiveRead read = ReadArchive(bytes);
  const std::optional<ArchiveRead> back = web::DecodeArchiveRead(web::EncodeArchiveRead(read));
  if (!back || back->problem != read.problem || back->archive.has_value() != read.archive.has_value()) std::abort();
  return 0;
}
