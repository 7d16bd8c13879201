// The page's course file reader: the player's own zip reader (platform/files/archive.cpp) in a
// WebAssembly file of its own, which the page fetches only when a course file is opened, so
// that the player, which every visit downloads, carries no zip reader and no inflate. The
// player hands it a course file's bytes through the page and takes its answer back
// (platform/web/archive_handover.h): every check, limit and refusal is the native reader's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <emscripten/emscripten.h>

#include "lang/language.h"
#include "lang/words.h"
#include "platform/files/archive.h"
#include "platform/web/archive_handover.h"

namespace {

// The longest language code the page may write.
constexpr std::size_t kLanguageBytes = 16;

// This program's whole state, between the page's calls: where the page writes the language's
// code and the course file, and the last answer.
struct Reader {
  char language[kLanguageBytes]{};
  std::vector<std::uint8_t> input;
  std::vector<std::uint8_t> answer;
};

Reader& TheReader() {
  static Reader reader;
  return reader;
}

}  // namespace

extern "C" {

// Where the page writes the code of the language the answer is to be in ("he", "en"), at most
// slate_archive_language_bytes() bytes with its closing NUL.
EMSCRIPTEN_KEEPALIVE char* slate_archive_language() { return TheReader().language; }

// How many bytes the language's code may take, its closing NUL with them.
EMSCRIPTEN_KEEPALIVE std::size_t slate_archive_language_bytes() { return kLanguageBytes; }

// Where the page writes the course file's `bytes` bytes (kept until the next call). A course
// file too large for the memory stops the reader, which the page then gives up.
EMSCRIPTEN_KEEPALIVE std::uint8_t* slate_archive_input(std::size_t bytes) {
  Reader& r = TheReader();
  r.answer = {};
  r.input.assign(bytes, 0);
  return r.input.data();
}

// Reads the course file the page wrote and returns the answer (slate_archive_answer_bytes()
// bytes), in the language the page named (English for any other).
EMSCRIPTEN_KEEPALIVE const std::uint8_t* slate_archive_read() {
  Reader& r = TheReader();
  const auto code_end = std::find(r.language, r.language + kLanguageBytes, '\0');
  const std::string_view code(r.language, static_cast<std::size_t>(code_end - r.language));
  slate::lang::UseLanguage(slate::lang::ParseLanguage(code).value_or(slate::lang::Language::kEnglish));
  const slate::platform::ArchiveRead read = slate::platform::ReadArchive(r.input);
  r.input = {};  // before the answer is made: a large course is then in memory twice, not three times
  r.answer = slate::platform::web::EncodeArchiveRead(read);
  return r.answer.data();
}

// How many bytes the last answer has.
EMSCRIPTEN_KEEPALIVE std::size_t slate_archive_answer_bytes() { return TheReader().answer.size(); }

}  // extern "C"
