// The text stream (--text): what the learner sees as UTF-8 lines in reading order, written while
// the run goes, for a terminal screen reader, a braille display, a test or an archive.
//
// One line an event, a word and then fields parted by one blank; the text of a line is its last
// field and may hold blanks; an empty field is written "-". DIR is "ltr" or "rtl", the direction
// the text reads in.
//
//   window NAME                   a window came to the screen; its texts follow
//   title DIR TEXT                the window's title bar
//   text DIR TEXT                 a text line of the window, top to bottom
//   choices NAME                  the player waits for a pick in window NAME; its hot spots follow
//   choice N X Y MARK DIR LABEL   hot spot N: its centre (X, Y), its mark (right, wrong,
//                                 matched or -, one word in the learner's language) and its label
//   mark NAME N MARK DIR LABEL    a pick gave hot spot N of window NAME its mark
//
// A window that draws again after another window drew inside it (a SHO line) gets a new
// "window" line before its next text. A wait on the same window, with nothing drawn since and
// every hot spot as it was, is not listed again.
#pragma once

#include <string>
#include <string_view>

#include "core/seen_state.h"
#include "platform/files/output_file.h"

namespace slate::shell {

// Where the stream's lines go.
class LineSink {
 public:
  virtual ~LineSink() = default;
  // Writes one line and its end; throws platform::ProgramExit when it cannot be written.
  virtual void WriteLine(std::string_view line) = 0;
};

// The lines written to a file appended to, a pipe, a terminal or ("-") the standard output.
class StreamSink : public LineSink {
 public:
  // Opens the stream; Status() says whether it could be.
  explicit StreamSink(const std::string& path) : file_(path) {}
  const platform::WriteResult& Status() const { return file_.Status(); }
  void WriteLine(std::string_view line) override;

 private:
  platform::StreamFile file_;
};

// Writes the text stream's lines as the record of what the learner sees tells of them.
class TextStream : public seen::Observer {
 public:
  explicit TextStream(LineSink& sink) : sink_(sink) {}

  void WindowDrawn(const Runtime& rt, std::int16_t window) override;
  void TextDrawn(const Runtime& rt, std::int16_t window, const seen::DrawnText& text) override;
  void Waiting(const Runtime& rt, std::int16_t window) override;
  void Marked(const Runtime& rt, std::int16_t window, std::uint8_t hot_spot, seen::Mark mark) override;

 private:
  // Writes a line; anything written but a repeated wait makes the next wait worth listing.
  void Write(const std::string& line);

  LineSink& sink_;
  std::int16_t block_window_ = 0;  // the window whose texts the lines now follow
  std::string last_choices_;       // the last wait's lines, while nothing else has been written since
};

}  // namespace slate::shell
