// The fields of the commands, read the one way the player reads them.
#include "defs/command_fields.h"

#include <algorithm>

#include "defs/lines.h"
#include "defs/window_table.h"

namespace slate::defs {

namespace {

// The raw rest of the line from `position` on (positions are 1-based: this is what follows the
// separator that ended the last field read).
std::string_view RestFrom(std::string_view line, int position) {
  const std::size_t from = static_cast<std::size_t>(std::max(position, 0));
  return from < line.size() ? line.substr(from) : std::string_view();
}

}  // namespace

BarFields ReadBarFields(std::string_view line, int position) {
  BarFields out;
  out.fill = Low8(NextNumber(line, position, 0));
  out.outline = Low8(NextNumber(line, position, 0));
  NextNumber(line, position, 1);  // read so that the title keeps its place; it has no effect
  // The title is everything after the delimiter that ended the third field.
  const std::string_view rest = RestFrom(line, position);
  std::string_view title = rest.substr(0, std::min(rest.size(), kTitleLength));
  const std::size_t comma = title.find(',');
  if (comma != std::string_view::npos) {
    title = title.substr(0, comma);
    out.cut = TitleCut::kAtComma;
  } else if (rest.size() > kTitleLength) {
    out.cut = TitleCut::kAtLength;
  }
  out.title = title;
  out.title_begin = std::min(static_cast<std::size_t>(std::max(position, 0)), line.size());
  return out;
}

TexFields ReadTexFields(std::string_view line, int position) {
  TexFields out;
  out.colour = Low8(NextNumber(line, position, 0));
  NextNumber(line, position, 0);  // the text size: no text of the player uses it
  out.grid = NextNumber(line, position, 0);
  return out;
}

PicFields ReadPicFields(std::string_view line, int position) {
  NextNumber(line, position, 0);  // x and y are read and not used
  NextNumber(line, position, 0);
  return PicFields{Cut(NextField(line, position), kFileNameLength)};
}

SprFields ReadSprFields(std::string_view line, int position) {
  SprFields out;
  out.x = NextNumber(line, position, 0);
  out.y = NextNumber(line, position, 0);
  NextNumber(line, position, 0);  // two numbers read and not used
  NextNumber(line, position, 0);
  out.library = Cut(RemoveBlanks(NextField(line, position)), kFileNameLength);
  out.image = NextNumber(line, position, 0);
  out.hide = NextNumber(line, position, 0);
  return out;
}

AssFields ReadAssFields(std::string_view line, int position) {
  AssFields out;
  out.variable = static_cast<std::uint16_t>(NextNumber(line, position, 1)) & 0xFF;
  out.value = NextNumber(line, position, 0);
  return out;
}

std::string ReadWindowName(std::string_view line, int position) {
  return Cut(NextField(line, position), kNameLength);
}

ChaFields ReadChaFields(std::string_view line, int position) {
  const std::string key = NextField(line, position);
  return ChaFields{key.empty() ? std::uint8_t{0} : static_cast<std::uint8_t>(key[0]),
                   Cut(NextField(line, position), kNameLength)};
}

std::optional<std::string> ReadChaLessonMark(std::string_view line) {
  constexpr std::string_view kMarker = "0,@";
  const std::size_t at = line.find(kMarker);
  if (at == std::string_view::npos) return std::nullopt;
  return Cut(line.substr(at + kMarker.size()), kNameLength);
}

ConditionFields ReadConditionFields(std::string_view line, int position) {
  ConditionFields out;
  out.field1 = NextField(line, position);
  out.after_field1 = position;
  out.key = NextField(line, position);
  out.target = Cut(NextField(line, position), kNameLength);
  out.condition = std::string(RestFrom(line, position));
  return out;
}

std::uint8_t KeyOf(const ConditionFields& fields, std::uint8_t empty_key) {
  return fields.key.empty() ? empty_key : static_cast<std::uint8_t>(fields.key[0]);
}

ConditionFields ReadWindowIfiFields(std::string_view line) {
  const std::size_t eq = line.find('=');
  return ReadConditionFields(line, eq == std::string_view::npos ? static_cast<int>(line.size()) : static_cast<int>(eq) + 1);
}

std::int32_t IfiHotSpot(std::string_view field1) {
  std::int32_t n = 0;
  return ParseNumber(field1, n) && n >= 1 ? n : 0;
}

}  // namespace slate::defs
