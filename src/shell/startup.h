// The program entry: the command line, the backend it asks for, the courses played, the exit.
#pragma once

#include <string>
#include <vector>

namespace slate::seen {
class Observer;
}  // namespace slate::seen

namespace slate::record {
class LineSink;
class RunListener;
}  // namespace slate::record

namespace slate::shell {

// What a page around the player takes from a run, where the page has no files.
struct PageOutputs {
  seen::Observer* observer = nullptr;   // told of what the learner sees, unless --text asks for a stream
  record::LineSink* progress = nullptr;  // takes the learner record's lines, unless --record-progress names a file
  record::RunListener* run = nullptr;     // told of the lesson run as the record goes (a learning platform's)
};

// The program entry: parses the command line, runs, returns the exit status.
int Start(int argc, char** argv);
// The same over the arguments after the program's name, with what a page takes from the run
// (the browser player's page reads what the learner sees and keeps the learner record).
int Start(const std::vector<std::string>& arguments, const PageOutputs& page = {});

}  // namespace slate::shell
