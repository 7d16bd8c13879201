// The standard input, output and error of a program: one that was closed when the program
// started stays closed to it (no file it opens takes its number), and what the program prints
// on standard output is known to have been written.
#pragma once

#include <optional>
#include <string>

namespace slate::platform {

// Holds each standard descriptor (0, 1, 2) that is closed with one on which every read and write
// fails as on a closed one, so that no file opened later takes its number and gets what was
// meant for the stream (a bell, a message).
void HoldClosedStandardStreams();

// Flushes the standard output; the one line that says it could not be written (closed, full),
// or nothing when all of it was since the last time this was asked.
std::optional<std::string> StandardOutputFailure();

}  // namespace slate::platform
