// The text stream's lines, made from the record of what the learner sees by the text unit.
#include "shell/text_stream.h"

#include <vector>

#include "core/runtime.h"
#include "defs/window_table.h"
#include "lang/words.h"
#include "platform/files/exit.h"
#include "text/codepage.h"
#include "text/seen_text.h"

namespace slate::shell {

namespace {

// The field for a text's direction.
const char* DirectionField(text::Direction d) { return d == text::Direction::kRightToLeft ? "rtl" : "ltr"; }

// A field that is the rest of the line: a control character would break the line or move a
// terminal's cursor, so it is written as a blank.
std::string Tail(std::string_view utf8) {
  std::string out;
  for (char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    out += b < 0x20 || b == 0x7F ? ' ' : c;
  }
  return out.empty() ? "-" : out;
}

// "DIR TEXT", the end of a line that carries a text.
std::string TextFields(const text::ReadText& t) { return std::string(DirectionField(t.direction)) + " " + Tail(t.utf8); }

// A window's name as the lessons hold it, in UTF-8 (names keep their order: they are no text).
std::string NameField(const Runtime& rt, std::int16_t window) {
  const defs::WindowDef* w = defs::WindowAt(rt, window);
  return Tail(w == nullptr ? std::string() : text::EncodeUtf8(text::FromCodePage(w->Name)));
}

std::string MarkField(seen::Mark mark) {
  const std::string word = text::MarkWord(mark);
  return word.empty() ? "-" : word;
}

}  // namespace

void StreamSink::WriteLine(std::string_view line) {
  std::string whole(line);
  whole += '\n';
  if (!file_.Write(whole)) {
    throw platform::ProgramExit(platform::ExitStatus::kOutputFailed, lang::Tr("cannot write the text stream %s", file_.Status().reason));
  }
}

void TextStream::Write(const std::string& line) {
  sink_.WriteLine(line);
  last_choices_.clear();
}

void TextStream::WindowDrawn(const Runtime& rt, std::int16_t window) {
  Write("window " + NameField(rt, window));
  block_window_ = window;
}

void TextStream::TextDrawn(const Runtime& rt, std::int16_t window, const seen::DrawnText& drawn) {
  const text::ReadText t = text::ReadDrawn(drawn.bytes);
  if (t.utf8.empty()) return;
  if (window != block_window_) WindowDrawn(rt, window);
  Write(std::string(drawn.kind == seen::DrawnText::Kind::kTitle ? "title " : "text ") + TextFields(t));
}

void TextStream::Waiting(const Runtime& rt, std::int16_t window) {
  std::vector<std::string> lines = {"choices " + NameField(rt, window)};
  for (const text::Choice& c : text::ChoicesOf(rt, window)) {
    lines.push_back("choice " + std::to_string(c.number) + " " + std::to_string(c.x) + " " + std::to_string(c.y) + " " +
                    MarkField(c.mark) + " " + TextFields(c.label));
  }
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  if (all == last_choices_) return;
  for (const std::string& line : lines) sink_.WriteLine(line);
  last_choices_ = all;
  block_window_ = 0;
}

void TextStream::Marked(const Runtime& rt, std::int16_t window, std::uint8_t hot_spot, seen::Mark mark) {
  Write("mark " + NameField(rt, window) + " " + std::to_string(hot_spot) + " " + MarkField(mark) + " " +
        TextFields(text::LabelOf(rt, window, hot_spot)));
}

}  // namespace slate::shell
