// Reading JSON and writing JSON strings.
#include "record/json.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "lang/words.h"
#include "text/codepage.h"

namespace slate::record {

// Nothing is converted: a number or a string gives no value here, not a truth value.
std::optional<bool> JsonValue::Bool() const {
  if (const bool* b = std::get_if<bool>(&value_)) return *b;
  return std::nullopt;
}

std::optional<double> JsonValue::Number() const {
  if (const double* d = std::get_if<double>(&value_)) return *d;
  return std::nullopt;
}

// The array stays owned by the value, so the pointer must not be used after the value lets go of
// it. Null means another kind; an empty array gives a pointer.
const JsonValue::Array* JsonValue::AsArray() const {
  const auto* a = std::get_if<std::shared_ptr<Array>>(&value_);
  return a != nullptr ? a->get() : nullptr;
}

const JsonValue::Object* JsonValue::AsObject() const {
  const auto* o = std::get_if<std::shared_ptr<Object>>(&value_);
  return o != nullptr ? o->get() : nullptr;
}

// A null pointer means that this is no object or has no such member. A member written as JSON null
// is still found and gives a pointer.
const JsonValue* JsonValue::Member(std::string_view key) const {
  const Object* o = AsObject();
  if (o == nullptr) return nullptr;
  const auto it = o->find(key);
  return it == o->end() ? nullptr : &it->second;
}

// Stops at the first name that is missing or is asked of something other than an object. With no
// names it gives this value itself.
const JsonValue* JsonValue::Path(std::initializer_list<std::string_view> keys) const {
  const JsonValue* at = this;
  for (std::string_view key : keys) {
    at = at->Member(key);
    if (at == nullptr) return nullptr;
  }
  return at;
}

namespace {

// What stands for a byte that is no part of UTF-8.
constexpr char32_t kReplacement = 0xFFFD;

// Appends one code point as a JSON string holds it: the quote, the backslash and controls escaped.
void AppendEscaped(std::string& out, char32_t cp) {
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
  text::AppendUtf8(out, cp);
}

// A recursive-descent reader over one text; every step checks the end of the text.
class Reader {
 public:
  // Holds a view and not a copy, so the text must outlive the reader; ParseJson uses the reader
  // within one expression.
  explicit Reader(std::string_view text) : text_(text) {}

  JsonRead ReadWhole() {
    SkipBlanks();
    std::optional<JsonValue> v = Value(0);
    if (v) {
      SkipBlanks();
      // A complete value was read and something follows it, so the result does not count as ended
      // early.
      if (pos_ != text_.size()) return Fail(lang::TrMark("text after the value"));
    }
    if (!v) return JsonRead{std::nullopt, error_, ended_early_};
    return JsonRead{std::move(v), {}, false};
  }

 private:
  // The problems are messages of the catalogs, said in the run's language.
  JsonRead Fail(std::string_view problem) {
    SetError(problem);
    return JsonRead{std::nullopt, error_, false};
  }
  void SetError(std::string_view problem) {
    // The first problem stands, with its place; a later one does not overwrite it.
    if (!error_.empty()) return;
    // Callers only mark their message with TrMark, and it is translated here. Bytes are counted
    // from 1 for the reader of the message.
    error_ = lang::Tr("at byte %d: %s", pos_ + 1, lang::Translate(problem));
    // A problem met at the text's end means that the text was cut short, which the result reports
    // apart from text that is malformed.
    ended_early_ = pos_ >= text_.size();
  }
  std::optional<JsonValue> Error(std::string_view problem) {
    SetError(problem);
    return std::nullopt;
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  // Must be called only when AtEnd is false, as it reads the byte without a check of its own.
  char Peek() const { return text_[pos_]; }
  void SkipBlanks() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++pos_;
  }
  bool Take(std::string_view word) {
    // Near the end substr gives fewer characters, so a word cut short compares unequal and pos_
    // stays put.
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  // The depth is the number of objects and arrays open around this value, 0 for the outermost.
  std::optional<JsonValue> Value(int depth) {
    if (AtEnd()) return Error(lang::TrMark("a value was expected"));
    const char c = Peek();
    if (c == '{' || c == '[') {
      // Each level is a further recursive call, so this limit bounds the stack that a text of many
      // opening brackets can use.
      if (depth >= kMaxJsonDepth) return Error(lang::TrMark("nested too deeply"));
      return c == '{' ? ObjectValue(depth + 1) : ArrayValue(depth + 1);
    }
    if (c == '"') {
      std::optional<std::string> s = StringValue();
      if (!s) return std::nullopt;
      return JsonValue(std::move(*s));
    }
    // What follows the word is not looked at here: in "truex" the x is left for the caller, which
    // finds no comma, bracket or end there.
    if (Take("true")) return JsonValue(true);
    if (Take("false")) return JsonValue(false);
    if (Take("null")) return JsonValue();
    for (std::string_view word : {"true", "false", "null"}) {
      // The start of a word, and then the text's end: a value cut short.
      if (word.substr(0, text_.size() - pos_) == text_.substr(pos_)) {
        // Moving to the end makes SetError report the text as ended early: "tr" as the last two
        // bytes is a start of "true", while "tx" goes on to fail as a number.
        pos_ = text_.size();
        return Error(lang::TrMark("a value was expected"));
      }
    }
    return NumberValue();
  }

  std::optional<JsonValue> ObjectValue(int depth) {
    ++pos_;
    JsonValue::Object members;
    SkipBlanks();
    // The empty object is handled apart, so that after a comma a member name is always required
    // and {"a":1,} is refused.
    if (!AtEnd() && Peek() == '}') {
      ++pos_;
      return JsonValue(std::move(members));
    }
    for (;;) {
      SkipBlanks();
      if (AtEnd() || Peek() != '"') return Error(lang::TrMark("a member name was expected"));
      std::optional<std::string> key = StringValue();
      if (!key) return std::nullopt;
      SkipBlanks();
      if (AtEnd() || Peek() != ':') return Error(lang::TrMark("':' was expected"));
      ++pos_;
      SkipBlanks();
      // Value has already counted this object in the depth it passed, so the depth goes on
      // unchanged.
      std::optional<JsonValue> v = Value(depth);
      if (!v) return std::nullopt;
      // A name given twice is ambiguous: readers differ on which one counts.
      if (!members.emplace(std::move(*key), std::move(*v)).second) return Error(lang::TrMark("a member name given twice"));
      SkipBlanks();
      if (AtEnd()) return Error(lang::TrMark("'}' was expected"));
      if (Peek() == '}') {
        ++pos_;
        return JsonValue(std::move(members));
      }
      if (Peek() != ',') return Error(lang::TrMark("',' or '}' was expected"));
      ++pos_;
    }
  }

  std::optional<JsonValue> ArrayValue(int depth) {
    ++pos_;
    JsonValue::Array items;
    SkipBlanks();
    // Only an array with nothing in it may close here. In [1,] the bracket after the comma is read
    // as a value and refused.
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
      if (AtEnd()) return Error(lang::TrMark("']' was expected"));
      if (Peek() == ']') {
        ++pos_;
        return JsonValue(std::move(items));
      }
      if (Peek() != ',') return Error(lang::TrMark("',' or ']' was expected"));
      ++pos_;
    }
  }

  // Tells whether at least one digit was there, which JSON asks for before the point, after it and
  // in the exponent.
  bool Digits() {
    const std::size_t start = pos_;
    while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++pos_;
    return pos_ > start;
  }

  std::optional<JsonValue> NumberValue() {
    const std::size_t start = pos_;
    if (!AtEnd() && Peek() == '-') ++pos_;
    if (AtEnd()) return Error(lang::TrMark("a value was expected"));
    // A leading 0 is the whole integer part: in "01" the number ends after the 0, and the 1 is
    // refused as text out of place.
    if (Peek() == '0') {
      ++pos_;
    } else if (!Digits()) {
      return Error(lang::TrMark("a value was expected"));
    }
    if (!AtEnd() && Peek() == '.') {
      ++pos_;
      if (!Digits()) return Error(lang::TrMark("digits were expected after '.'"));
    }
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
      ++pos_;
      if (!AtEnd() && (Peek() == '+' || Peek() == '-')) ++pos_;
      if (!Digits()) return Error(lang::TrMark("digits were expected in the exponent"));
    }
    // Read in the C locale, whatever the program's: a JSON number's point is a point. (Not
    // through a string stream, whose locales would make the browser's player a tenth larger.)
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    // strtod_l needs a text that ends in a zero byte, which a view into a larger text does not
    // promise.
    const std::string number(text_.substr(start, pos_ - start));
    char* end = nullptr;
    const double d = strtod_l(number.c_str(), &end, c_locale);
    // An exponent too large, as in 1e999, reads as infinity and is refused here.
    if (end != number.c_str() + number.size() || !std::isfinite(d)) return Error(lang::TrMark("a number out of range"));
    return JsonValue(d);
  }

  // Takes exactly four digits, in either case. On a wrong character pos_ has already moved, so
  // callers treat a failure as final.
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
    // The second half of a pair cannot come first, since alone it stands for no character.
    if (*cp >= 0xDC00 && *cp <= 0xDFFF) return false;
    // A first half needs its second at once, as another escape. D83D and DE00 give 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600.
    if (*cp >= 0xD800 && *cp <= 0xDBFF) {
      if (!Take("\\u")) return false;
      const std::optional<std::uint32_t> low = Hex4();
      if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
      *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
    }
    text::AppendUtf8(out, *cp);
    return true;
  }

  // Called with the backslash already taken. Only the escapes that JSON defines are accepted, so
  // \x or \' makes the string fail.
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
        SetError(lang::TrMark("the string does not end"));
        return std::nullopt;
      }
      // Unsigned, so that bytes from 0x80 up are not taken for negative numbers and caught by the
      // control check below.
      const auto c = static_cast<unsigned char>(Peek());
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (c == '\\') {
        ++pos_;
        if (!Escape(out)) {
          SetError(lang::TrMark("a bad escape in a string"));
          return std::nullopt;
        }
        continue;
      }
      // A line break or tab inside a string must be written as an escape; the raw byte is refused.
      if (c < 0x20) {
        SetError(lang::TrMark("a control character in a string"));
        return std::nullopt;
      }
      const std::size_t length = text::DecodeUtf8At(text_, pos_).second;
      if (length == 0) {
        // A character whose bytes the text's end cuts short is the end of a line cut short.
        const std::size_t needed = c >= 0xF5 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 1;
        bool continued = true;
        // The text counts as cut short only when every byte left after the first is a continuation
        // byte; anything else makes it malformed.
        for (std::size_t k = pos_ + 1; k < text_.size(); ++k) continued = continued && (text_[k] & 0xC0) == 0x80;
        // With E2 82 as the last two bytes, three are needed and two are there, so pos_ goes to
        // the end and SetError reports an early end.
        if (continued && text_.size() - pos_ < needed) pos_ = text_.size();
        SetError(lang::TrMark("a string that is not UTF-8"));
        return std::nullopt;
      }
      // The bytes have just been decoded as UTF-8, so they are copied as they are.
      out.append(text_.substr(pos_, length));
      pos_ += length;
    }
  }

  std::string_view text_;
  // Never passes the text's end, which the substr calls rely on, as substr throws for a start
  // beyond it.
  std::size_t pos_ = 0;
  // Empty until a problem is found; SetError uses that to keep the first one.
  std::string error_;
  bool ended_early_ = false;
};

}  // namespace

JsonRead ParseJson(std::string_view text) { return Reader(text).ReadWhole(); }

void AppendJsonText(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const auto [c, length] = text::DecodeUtf8At(text, i);
    // A bad byte becomes one replacement character and only that byte is skipped, so reading picks
    // up again at the next good character and the output stays valid UTF-8.
    if (length == 0) {
      text::AppendUtf8(out, kReplacement);
      ++i;
      continue;
    }
    AppendEscaped(out, c);
    i += length;
  }
  out += '"';
}

void AppendJsonCodePage(std::string& out, std::string_view bytes) {
  out += '"';
  // Each byte stands for one character of the code page, so no input is refused. The cast keeps
  // bytes from 0x80 up from turning negative.
  for (char c : bytes) AppendEscaped(out, text::ByteToCodePoint(static_cast<std::uint8_t>(c)));
  out += '"';
}

// Turns text that is already free of JSON escapes back into code page bytes. An empty text gives
// an empty string, not nothing.
std::optional<std::string> CodePageOfJsonText(std::string_view utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto [c, length] = text::DecodeUtf8At(utf8, i);
    const std::optional<std::uint8_t> byte = length > 0 ? text::CodePointToByte(c) : std::nullopt;
    // One character that is bad UTF-8 or has no byte in the code page refuses the whole text, so
    // the caller never gets a string with characters missing.
    if (!byte) return std::nullopt;
    bytes += static_cast<char>(*byte);
    i += length;
  }
  return bytes;
}

}  // namespace slate::record
