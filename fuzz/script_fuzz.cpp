// Fuzz target: any bytes as an input script, read whole and in pieces. The two readings agree,
// and a script that is read writes back as text that reads as the same events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/files/script.h"

namespace {

bool SameEvents(const slate::platform::Script& a, const slate::platform::Script& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto& x = a[i];
    const auto& y = b[i];
    const bool same_shot = x.kind != y.kind || x.kind != slate::platform::ScriptEvent::Kind::kShot ||
                           a.ShotFile(x) == b.ShotFile(y);
    if (x.kind != y.kind || x.x != y.x || x.y != y.y || x.wait_ms != y.wait_ms || !same_shot ||
        std::string_view(reinterpret_cast<const char*>(x.Keys().data()), x.Keys().size()) !=
            std::string_view(reinterpret_cast<const char*>(y.Keys().data()), y.Keys().size()))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate::platform;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto whole = ParseScript(text, &error);
  // The same bytes given in pieces of 1 to 7 bytes, as a file or a pipe gives them.
  ScriptParser parser;
  for (std::size_t at = 0, piece = 1; at < text.size(); at += piece, piece = piece % 7 + 1) parser.Feed(text.substr(at, piece));
  const auto pieces = parser.Finish();
  if (whole.has_value() != pieces.has_value()) std::abort();
  if (!whole) return 0;
  if (!SameEvents(*whole, *pieces)) std::abort();
  const auto again = ParseScript(FormatScript(*whole), &error);
  if (!again || !SameEvents(*whole, *again)) std::abort();
  return 0;
}
