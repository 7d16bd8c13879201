// Fields and keywords as the player reads them, read with the command table and the line readers.
#include "check/fields.h"

#include <algorithm>
#include <cctype>

#include "check/columns.h"
#include "check/quote.h"
#include "defs/commands.h"
#include "defs/course_files.h"
#include "defs/loader.h"
#include "lang/words.h"

namespace slate::check {

using lang::Tr;

namespace {

// The keyword the include search looks for; it is not in the command table.
constexpr std::string_view kIncludeKeyword = defs::kIncludeMark.substr(1);
// The field name an unused field has in the table's meanings.
constexpr std::string_view kUnnamedField = "-";

// The names the command table's meaning gives the fields ("slot,x1,y1,...: ..."), one a field.
std::vector<std::string> FieldNames(int command) {
  const std::string_view meaning = defs::RowOf(command).meaning;
  const std::string_view list = meaning.substr(0, meaning.find(':'));
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    names.emplace_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return names;
}

// Separators in a row count as one, so an empty field written as ",," moves every later field
// up by one place; the column (from 1) of the separator that doubles one, when a field follows
// such a run within the command's fields, else 0.
int FieldsMoveUp(std::string_view line, int equals, int command) {
  const int wanted = static_cast<int>(defs::RowOf(command).fields.size());
  if (equals <= 0 || wanted == 0) return 0;
  int fields = 0;
  bool after_separator = true;  // just after the "="
  int doubled = 0;
  for (std::size_t i = static_cast<std::size_t>(equals); i < line.size(); ++i) {
    if (line[i] == ',' || line[i] == '=') {
      if (after_separator) {
        if (doubled == 0) doubled = static_cast<int>(i) + 1;
      } else if (++fields == wanted) {
        return 0;
      }
      after_separator = true;
    } else {
      if (doubled != 0) return doubled;
      after_separator = false;
    }
  }
  return 0;
}

// Whether anything but blanks follows the keyword: fields the author wrote.
bool TextAfterKeyword(std::string_view line) {
  const std::size_t marker = line.find(defs::kCommandMarker);
  const std::size_t after = marker + 1 + kKeywordLength;
  return marker != std::string_view::npos && after < line.size() &&
         line.find_first_not_of(' ', after) != std::string_view::npos;
}

std::string Command(int command) { return "#" + std::string(defs::Keyword(command)); }

// The fields read as numbers that are none.
std::vector<FieldProblem> NonNumbers(std::string_view line, int position, int command) {
  const std::string_view kinds = defs::RowOf(command).fields;
  const std::vector<std::string> names = FieldNames(command);
  std::vector<FieldProblem> problems;
  for (std::size_t i = 0; i < kinds.size() && static_cast<std::size_t>(position) < line.size(); ++i) {
    const int column = FieldColumn(line, position);
    const std::string field = defs::NextField(line, position);
    std::int32_t value = 0;
    // An empty field (one of blanks) takes the default by design.
    if (kinds[i] != defs::kNumberField || field.empty() || defs::ParseNumber(field, value)) continue;
    const bool named = i < names.size() && !names[i].empty() && names[i] != kUnnamedField;
    const std::string which = named ? Tr("field %d (%s)", i + 1, names[i]) : Tr("field %d", i + 1);
    problems.push_back({Tr("%s of the %s line is %s, which is not a number: the player takes the field's default, as "
                           "for an empty field",
                           which, Command(command), Quote(field)),
                        column});
  }
  return problems;
}

}  // namespace

std::vector<FieldProblem> FieldProblems(std::string_view line, const defs::Classified& c) {
  if (defs::RowOf(c.index).fields.empty()) return {};
  if (c.equals == 0) {
    if (!TextAfterKeyword(line)) return {};
    return {{Tr("%s line has no \"=\", so the player reads its fields from the start of the line, the keyword with "
                "them",
                Command(c.index)),
             0}};
  }
  if (const int doubled = FieldsMoveUp(line, c.equals, c.index)) {
    // Every later field is out of place, so the shift is the one problem worth naming.
    return {{Tr("%s line has separators in a row, which count as one: the fields after them move up a place (write "
                "a blank between two commas for an empty field)",
                Command(c.index)),
             doubled}};
  }
  return NonNumbers(line, c.equals, c.index);
}

bool AllLetters(std::string_view word) {
  return std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

std::optional<std::string> UnknownKeyword(std::string_view line) {
  const std::size_t p = line.find(defs::kCommandMarker);
  if (p == std::string_view::npos || line.size() < p + 1 + kKeywordLength) return std::nullopt;
  const std::string_view word = line.substr(p + 1, kKeywordLength);
  if (!AllLetters(word)) return std::nullopt;
  if (word == kIncludeKeyword || defs::FindKeyword(word) != defs::kPlain) return std::nullopt;
  return std::string(word);
}

int CommandInOtherCase(std::string_view word) {
  if (word.size() != kKeywordLength) return defs::kPlain;
  std::string upper(word);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == word) return defs::kPlain;
  for (int k = 1; k < defs::kCommandCount; ++k) {
    if (defs::Keyword(k) == upper) return k;
  }
  return defs::kPlain;
}

std::string NotACommand(std::string_view word) {
  const int command = CommandInOtherCase(word);
  if (command == defs::kPlain) return Tr("#%s is not a command (commands are upper case)", word);
  return Tr("#%s is %s in lower case, which the player does not know (keywords are upper case: write #%s)", word,
            defs::Keyword(command), defs::Keyword(command));
}

}  // namespace slate::check
