// Fuzz target: any bytes as lesson text, both ways. Neither direction may crash; whatever
// encode accepts, decode gives back so exactly that encoding it again gives the same bytes,
// and gives back the very text when it came with LF line ends, no byte-order mark and no
// direction mark (decode writes marks only where they are needed).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/lesson_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using slate::text::Direction;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)slate::text::DecodeLessonText(bytes, Direction::kAuto);
  for (Direction d : {Direction::kAuto, Direction::kLeftToRight, Direction::kRightToLeft}) {
    const slate::text::Conversion encoded = slate::text::EncodeLessonText(bytes, d);
    if (!encoded.ok()) continue;
    const slate::text::Conversion decoded = slate::text::DecodeLessonText(encoded.bytes, d);
    if (!decoded.ok() || !decoded.notes.empty()) std::abort();
    const bool plain = bytes.find('\r') == std::string_view::npos && bytes.substr(0, 3) != "\xEF\xBB\xBF" &&
                       bytes.find("\u200E") == std::string_view::npos && bytes.find("\u200F") == std::string_view::npos;
    if (plain && decoded.bytes != bytes) std::abort();
    const slate::text::Conversion again = slate::text::EncodeLessonText(decoded.bytes, d);
    if (!again.ok() || again.bytes != encoded.bytes) std::abort();
  }
  (void)slate::text::EncodeLessonText(bytes, Direction::kAuto, slate::text::SourceEncoding::kWindows1255);
  return 0;
}
