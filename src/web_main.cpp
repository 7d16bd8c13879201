// The browser player's entry: the shell over the page's arguments, the page told the end, and
// what the learner sees kept as the text stream's lines for the page to take (its accessibility
// tree reads them).
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/web_platform.h"
#include "shell/startup.h"
#include "shell/text_stream.h"

namespace {

// The text stream's lines gathered since the page last took them.
class PageLines : public slate::shell::LineSink {
 public:
  void WriteLine(std::string_view line) override {
    pending_.append(line);
    pending_ += '\n';
  }
  // The lines gathered, handed over; the page copies them before it calls again.
  const char* Take() {
    taken_ = std::move(pending_);
    pending_.clear();
    return taken_.c_str();
  }

 private:
  std::string pending_;
  std::string taken_;
};

// The page calls in between the player's waits, so the lines outlive main's frame: they are the
// entry's own, made once.
PageLines& Lines() {
  static PageLines lines;
  return lines;
}

}  // namespace

// The text stream's lines (the format of shell/text_stream.h, UTF-8) written since the last
// call, for the page; an empty string when there are none.
extern "C" const char* slate_take_text() { return Lines().Take(); }

int main(int argc, char** argv) {
  // The page sizes the screen and keeps the mute itself: a page reads no settings file.
  std::vector<std::string> arguments = {"--no-config"};
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  slate::shell::TextStream stream(Lines());
  const int status = slate::shell::Start(arguments, &stream);
  slate::platform::web::TellPageTheRunEnded(status);
  return status;
}
