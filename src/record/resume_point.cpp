// Resume points and their text.
#include "record/resume_point.h"

#include <charconv>

#include "platform/files/display_memory.h"
#include "platform/files/keys.h"
#include "record/json.h"

namespace slate::record {

namespace {

// The point "X,Y" in mouse units as a screen pixel; nothing when it is no point on the screen.
std::optional<platform::ScriptEvent> MoveTo(std::string_view pointer) {
  const std::size_t comma = pointer.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  int x = -1, y = -1;
  const std::string_view xs = pointer.substr(0, comma), ys = pointer.substr(comma + 1);
  // Each number must use up its whole part: "240,80 " is refused for the blank that is left over.
  if (std::from_chars(xs.data(), xs.data() + xs.size(), x).ptr != xs.data() + xs.size() ||
      std::from_chars(ys.data(), ys.data() + ys.size(), y).ptr != ys.data() + ys.size())
    return std::nullopt;
  // Mouse units are twice the screen's pixels across.
  x /= 2;
  // The bounds are in pixels, so they are tested after the halving: "240,80" becomes the pixel
  // 120,80.
  if (x < 0 || x >= platform::kScreenWidth || y < 0 || y >= platform::kScreenHeight) return std::nullopt;
  platform::ScriptEvent move;
  move.kind = platform::ScriptEvent::Kind::kMove;
  move.x = static_cast<std::int16_t>(x);
  move.y = static_cast<std::int16_t>(y);
  return move;
}

}  // namespace

std::string FormatResumePoint(const ResumePoint& point) {
  std::string out = "{\"lesson\":";
  // The lesson's name is code-page bytes and goes through the converting writer; ReadResumePoint
  // turns it back with CodePageOfJsonText.
  AppendJsonCodePage(out, point.lesson);
  out += ",\"input\":";
  AppendJsonText(out, EncodeInput(point.input));
  if (point.cut_short) out += ",\"cutShort\":true";
  out += '}';
  return out;
}

ResumePointRead ReadResumePoint(std::string_view text) {
  // The size is tested before parsing, so an oversized text costs no parse.
  if (text.size() > kMaxResumePointBytes) return {std::nullopt, "larger than a resume point can be"};
  const JsonRead json = ParseJson(text);
  if (!json.value) return {std::nullopt, "no JSON (" + json.error + ")"};
  const JsonValue* lesson = json.value->Member("lesson");
  const JsonValue* input = json.value->Member("input");
  const JsonValue* cut = json.value->Member("cutShort");
  // A missing member, one that is no string and a text the code page can't hold all end as no
  // bytes, and so in the one refusal below.
  std::optional<std::string> bytes = lesson != nullptr && lesson->String() ? CodePageOfJsonText(*lesson->String())
                                                                           : std::nullopt;
  if (!bytes || bytes->empty()) return {std::nullopt, "no lesson named"};
  if (input == nullptr || input->String() == nullptr) return {std::nullopt, "no input"};
  // An absent cutShort is accepted and read as false, matching FormatResumePoint, which leaves it
  // out then. A present one must be a boolean, which the dereference in the last return relies on.
  if (cut != nullptr && !cut->Bool()) return {std::nullopt, "cutShort is no true or false"};
  InputRead read = DecodeInput(*input->String());
  if (!read.error.empty()) return {std::nullopt, "the input " + read.error};
  return {ResumePoint{std::move(*bytes), std::move(read.events), cut != nullptr && *cut->Bool()}, {}};
}

std::vector<TakenInput> PassTheOpening(std::string_view pointer) {
  std::vector<TakenInput> input;
  // A pointer that gives no point costs only the move; the key presses are still made. The move
  // comes first so that the pointer is in place before the lesson starts.
  if (const auto move = MoveTo(pointer)) input.push_back({*move, 0});
  platform::ScriptEvent enter;
  enter.kind = platform::ScriptEvent::Kind::kKey;
  // Enter passes a picture that waits for the learner, with a mouse or without.
  const std::uint8_t code = platform::kEnterKey;
  enter.SetKeys(std::span(&code, 1));
  // Two presses, one for the opening picture and one for the credits.
  input.push_back({enter, 0});
  input.push_back({enter, 0});
  return input;
}

}  // namespace slate::record
