// A small JSON reader and the writing of JSON strings, for the learner record: the player writes
// its lines with these and the record reader reads them back, without a library under either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace slate::record {

// The deepest nesting of arrays and objects a line may have: a statement needs five levels, so
// more is no record of ours, and a reader must not recurse without bound on a stranger's bytes.
inline constexpr int kMaxJsonDepth = 16;

// One JSON value. Numbers are kept as doubles; strings as UTF-8.
class JsonValue {
 public:
  using Array = std::vector<JsonValue>;
  using Object = std::map<std::string, JsonValue, std::less<>>;

  JsonValue() = default;
  explicit JsonValue(bool b) : value_(b) {}
  explicit JsonValue(double d) : value_(d) {}
  explicit JsonValue(std::string s) : value_(std::move(s)) {}
  explicit JsonValue(Array a) : value_(std::make_shared<Array>(std::move(a))) {}
  explicit JsonValue(Object o) : value_(std::make_shared<Object>(std::move(o))) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  // The value as a bool, number, string, array or object; nothing when it is of another kind.
  std::optional<bool> Bool() const;
  std::optional<double> Number() const;
  const std::string* String() const { return std::get_if<std::string>(&value_); }
  const Array* AsArray() const;
  const Object* AsObject() const;
  // The member `key` of an object; nothing for a missing member or a value that is no object.
  const JsonValue* Member(std::string_view key) const;
  // The member found by following `keys` from this object down.
  const JsonValue* Path(std::initializer_list<std::string_view> keys) const;

 private:
  std::variant<std::monostate, bool, double, std::string, std::shared_ptr<Array>, std::shared_ptr<Object>> value_;
};

// What reading a JSON text gave: the value, or the reason it is no JSON (and where).
struct JsonRead {
  std::optional<JsonValue> value;
  std::string error;         // "at byte N: problem" when value is empty
  bool ended_early = false;  // the text stops before its value does: the start of one, cut short
};

// Reads one JSON text (RFC 8259): a value with blanks around it and nothing more; strings must be
// UTF-8, nesting at most kMaxJsonDepth deep.
JsonRead ParseJson(std::string_view text);

// Appends `text` (UTF-8) as a JSON string, quotes included; a byte that is no part of UTF-8 is
// written as U+FFFD, so that the line stays valid JSON whatever the text held.
void AppendJsonText(std::string& out, std::string_view text);
// Appends `bytes`, a name as the lessons give it (a lesson file, a window, a key), as a JSON
// string of the characters the lessons' code page gives its bytes, so that Hebrew reads as Hebrew
// and a reader gets the bytes back.
void AppendJsonCodePage(std::string& out, std::string_view bytes);
// The code-page bytes of a string that AppendJsonCodePage wrote; nothing when it holds a
// character the code page has no byte for.
std::optional<std::string> CodePageOfJsonText(std::string_view utf8);

}  // namespace slate::record
