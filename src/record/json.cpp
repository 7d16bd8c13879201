// Reading JSON and writing JSON strings.
#include "record/json.h"

#include <charconv>
#include <cstdio>

namespace slate::record {

std::optional<bool> JsonValue::Bool() const {
  if (const bool* b = std::get_if<bool>(&value_)) return *b;
  return std::nullopt;
}

std::optional<double> JsonValue::Number() const {
  if (const double* d = std::get_if<double>(&value_)) return *d;
  return std::nullopt;
}

const JsonValue::Array* JsonValue::AsArray() const {
  const auto* a = std::get_if<std::shared_ptr<Array>>(&value_);
  return a != nullptr ? a->get() : nullptr;
}

const JsonValue::Object* JsonValue::AsObject() const {
  const auto* o = std::get_if<std::shared_ptr<Object>>(&value_);
  return o != nullptr ? o->get() : nullptr;
}

const JsonValue* JsonValue::Member(std::string_view key) const {
  const Object* o = AsObject();
  if (o == nullptr) return nullptr;
  const auto it = o->find(key);
  return it == o->end() ? nullptr : &it->second;
}

const JsonValue* JsonValue::Path(std::initializer_list<std::string_view> keys) const {
  const JsonValue* at = this;
  for (std::string_view key : keys) {
    at = at->Member(key);
    if (at == nullptr) return nullptr;
  }
  return at;
}

namespace {

// Appends the UTF-8 form of code point `cp`.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The code point of the UTF-8 sequence at text[i] and its length; nothing for a byte that
// begins no well-formed sequence (overlong forms and surrogates included).
std::optional<std::pair<std::uint32_t, std::size_t>> DecodeUtf8(std::string_view text, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) return std::pair{std::uint32_t{b0}, std::size_t{1}};
  std::size_t length = 0;
  std::uint32_t cp = 0;
  std::uint32_t least = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, cp = b0 & 0x1F, least = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, cp = b0 & 0x0F, least = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, cp = b0 & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (i + length > text.size()) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return std::pair{cp, length};
}

// Appends one code point as a JSON string holds it: the quote, the backslash and controls escaped.
void AppendEscaped(std::string& out, std::uint32_t cp) {
  switch (cp) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  if (cp < 0x20 || cp == 0x7F) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(cp));
    out += escape;
    return;
  }
  AppendUtf8(out, cp);
}

// A recursive-descent reader over one text; every step checks the end of the text.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  JsonRead ReadWhole() {
    SkipBlanks();
    std::optional<JsonValue> v = Value(0);
    if (v) {
      SkipBlanks();
      if (pos_ != text_.size()) return Fail("text after the value");
    }
    if (!v) return JsonRead{std::nullopt, error_};
    return JsonRead{std::move(v), {}};
  }

 private:
  JsonRead Fail(const char* problem) {
    SetError(problem);
    return JsonRead{std::nullopt, error_};
  }
  void SetError(const char* problem) {
    if (error_.empty()) error_ = "at byte " + std::to_string(pos_ + 1) + ": " + problem;
  }
  std::optional<JsonValue> Error(const char* problem) {
    SetError(problem);
    return std::nullopt;
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return text_[pos_]; }
  void SkipBlanks() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++pos_;
  }
  bool Take(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  std::optional<JsonValue> Value(int depth) {
    if (AtEnd()) return Error("a value was expected");
    const char c = Peek();
    if (c == '{' || c == '[') {
      if (depth >= kMaxJsonDepth) return Error("nested too deeply");
      return c == '{' ? ObjectValue(depth + 1) : ArrayValue(depth + 1);
    }
    if (c == '"') {
      std::optional<std::string> s = StringValue();
      if (!s) return std::nullopt;
      return JsonValue(std::move(*s));
    }
    if (Take("true")) return JsonValue(true);
    if (Take("false")) return JsonValue(false);
    if (Take("null")) return JsonValue();
    return NumberValue();
  }

  std::optional<JsonValue> ObjectValue(int depth) {
    ++pos_;
    JsonValue::Object members;
    SkipBlanks();
    if (!AtEnd() && Peek() == '}') {
      ++pos_;
      return JsonValue(std::move(members));
    }
    for (;;) {
      SkipBlanks();
      if (AtEnd() || Peek() != '"') return Error("a member name was expected");
      std::optional<std::string> key = StringValue();
      if (!key) return std::nullopt;
      SkipBlanks();
      if (AtEnd() || Peek() != ':') return Error("':' was expected");
      ++pos_;
      SkipBlanks();
      std::optional<JsonValue> v = Value(depth);
      if (!v) return std::nullopt;
      // A name given twice is ambiguous: readers differ on which one counts.
      if (!members.emplace(std::move(*key), std::move(*v)).second) return Error("a member name given twice");
      SkipBlanks();
      if (AtEnd()) return Error("'}' was expected");
      if (Peek() == '}') {
        ++pos_;
        return JsonValue(std::move(members));
      }
      if (Peek() != ',') return Error("',' or '}' was expected");
      ++pos_;
    }
  }

  std::optional<JsonValue> ArrayValue(int depth) {
    ++pos_;
    JsonValue::Array items;
    SkipBlanks();
    if (!AtEnd() && Peek() == ']') {
      ++pos_;
      return JsonValue(std::move(items));
    }
    for (;;) {
      SkipBlanks();
      std::optional<JsonValue> v = Value(depth);
      if (!v) return std::nullopt;
      items.push_back(std::move(*v));
      SkipBlanks();
      if (AtEnd()) return Error("']' was expected");
      if (Peek() == ']') {
        ++pos_;
        return JsonValue(std::move(items));
      }
      if (Peek() != ',') return Error("',' or ']' was expected");
      ++pos_;
    }
  }

  bool Digits() {
    const std::size_t start = pos_;
    while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++pos_;
    return pos_ > start;
  }

  std::optional<JsonValue> NumberValue() {
    const std::size_t start = pos_;
    if (!AtEnd() && Peek() == '-') ++pos_;
    if (AtEnd()) return Error("a value was expected");
    if (Peek() == '0') {
      ++pos_;
    } else if (!Digits()) {
      return Error("a value was expected");
    }
    if (!AtEnd() && Peek() == '.') {
      ++pos_;
      if (!Digits()) return Error("digits were expected after '.'");
    }
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
      ++pos_;
      if (!AtEnd() && (Peek() == '+' || Peek() == '-')) ++pos_;
      if (!Digits()) return Error("digits were expected in the exponent");
    }
    double d = 0;
    const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, d);
    if (ec != std::errc() || end != text_.data() + pos_) return Error("a number out of range");
    return JsonValue(d);
  }

  std::optional<std::uint32_t> Hex4() {
    if (pos_ + 4 > text_.size()) return std::nullopt;
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text_[pos_++];
      v <<= 4;
      if (c >= '0' && c <= '9') {
        v |= static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        v |= static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        v |= static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        return std::nullopt;
      }
    }
    return v;
  }

  // A \u escape, with the second half of a surrogate pair when the first stands for one.
  bool UnicodeEscape(std::string& out) {
    std::optional<std::uint32_t> cp = Hex4();
    if (!cp) return false;
    if (*cp >= 0xDC00 && *cp <= 0xDFFF) return false;
    if (*cp >= 0xD800 && *cp <= 0xDBFF) {
      if (!Take("\\u")) return false;
      const std::optional<std::uint32_t> low = Hex4();
      if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
      *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
    }
    AppendUtf8(out, *cp);
    return true;
  }

  bool Escape(std::string& out) {
    if (AtEnd()) return false;
    const char c = text_[pos_++];
    switch (c) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': return UnicodeEscape(out);
      default: return false;
    }
  }

  std::optional<std::string> StringValue() {
    ++pos_;
    std::string out;
    for (;;) {
      if (AtEnd()) {
        SetError("the string does not end");
        return std::nullopt;
      }
      const auto c = static_cast<unsigned char>(Peek());
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (c == '\\') {
        ++pos_;
        if (!Escape(out)) {
          SetError("a bad escape in a string");
          return std::nullopt;
        }
        continue;
      }
      if (c < 0x20) {
        SetError("a control character in a string");
        return std::nullopt;
      }
      const auto decoded = DecodeUtf8(text_, pos_);
      if (!decoded) {
        SetError("a string that is not UTF-8");
        return std::nullopt;
      }
      out.append(text_.substr(pos_, decoded->second));
      pos_ += decoded->second;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

JsonRead ParseJson(std::string_view text) { return Reader(text).ReadWhole(); }

void AppendJsonText(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const auto decoded = DecodeUtf8(text, i);
    if (!decoded) {
      AppendUtf8(out, 0xFFFD);
      ++i;
      continue;
    }
    AppendEscaped(out, decoded->first);
    i += decoded->second;
  }
  out += '"';
}

void AppendJsonBytes(std::string& out, std::string_view bytes) {
  out += '"';
  for (char c : bytes) AppendEscaped(out, static_cast<unsigned char>(c));
  out += '"';
}

std::optional<std::string> BytesOfJsonText(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size();) {
    const auto decoded = DecodeUtf8(text, i);
    if (!decoded || decoded->first > 0xFF) return std::nullopt;
    bytes += static_cast<char>(decoded->first);
    i += decoded->second;
  }
  return bytes;
}

}  // namespace slate::record
