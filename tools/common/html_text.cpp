// Text put into the tools' HTML pages and XML files.
#include "common/html_text.h"

#include "text/codepage.h"
#include "text/seen_text.h"

namespace slate::tools {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Whether XML 1.0 takes the character (HTML takes the same here).
bool Allowed(char32_t c) { return c == '\t' || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF); }

}  // namespace

std::string EscapeHtml(std::string_view utf8) {
  std::string out;
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Utf8(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto [c, length] = text::DecodeUtf8At(bytes, i);
    const bool valid = length > 0 && Allowed(c);
    out += valid ? bytes.substr(i, length) : kReplacement;
    i += length > 0 ? length : 1;
  }
  return out;
}

std::string LessonText(std::string_view player_bytes) { return Utf8(text::ReadDrawn(player_bytes).utf8); }

}  // namespace slate::tools
