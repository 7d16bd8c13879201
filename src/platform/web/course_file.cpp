// Course files in the page's player: the page reads them with its course file reader
// (slate-archive.wasm, built from the player's own zip reader, platform/files/archive.cpp),
// which it fetches only when a course file is opened, so that the player itself carries no zip
// reader and no inflate. The player hands the reader a course file's bytes and takes back what
// ReadArchive gives: the same course folder, the same names left out and the same refusals in
// the run's language.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "lang/words.h"
#include "platform/files/archive.h"
#include "platform/web/archive_handover.h"

// The page side (backend.js). Whether the page has given the player its reader.
EM_JS(int, slate_web_has_course_file_reader, (), { return slateBackend.hasCourseFileReader() ? 1 : 0; });
// The reader's answer for the course file's `size` bytes at `bytes`, read in the language
// `language` (its code): the bytes of archive_handover.h in memory the page took with malloc,
// their number at `answer_size`; null when the reader failed.
EM_JS(std::uint8_t*, slate_web_read_course_file,
      (const std::uint8_t* bytes, std::size_t size, const char* language, std::size_t* answer_size),
      { return slateBackend.readCourseFile(bytes, size, UTF8ToString(language), answer_size); });

namespace slate::platform {

namespace {

using lang::Tr;

struct FreeAnswer {
  void operator()(std::uint8_t* answer) const { std::free(answer); }
};

}  // namespace

ArchiveRead ReadArchive(std::span<const std::uint8_t> bytes) {
  if (slate_web_has_course_file_reader() == 0)
    return {std::nullopt, Tr("cannot be read: the page has not loaded its course file reader")};
  const std::string language(lang::Code(lang::CurrentLanguage()));
  std::size_t size = 0;
  const std::unique_ptr<std::uint8_t, FreeAnswer> answer(
      slate_web_read_course_file(bytes.data(), bytes.size(), language.c_str(), &size));
  std::optional<ArchiveRead> read;
  if (answer) read = web::DecodeArchiveRead({answer.get(), size});
  if (!read) return {std::nullopt, Tr("cannot be read: the page's course file reader failed")};
  return std::move(*read);
}

}  // namespace slate::platform
