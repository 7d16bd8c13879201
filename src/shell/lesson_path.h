// The lesson path and its dispatch to the engines.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace slate {
struct Runtime;
}

namespace slate::shell {

extern const std::array<std::string_view, 14> EntryKindTable;  // 1..13; index 0 unused

int TakePathEntry(std::string& path, std::string& argument);
// Runs the path until it is empty.
void RunLessonPath(Runtime& rt);
std::string ChooseLessonName(std::string_view argument, std::string_view next_name);

}  // namespace slate::shell
