// Placeholder bodies until this file is written.
#include "shell/lesson_path.h"

#include "shell/runtime.h"

namespace slate::shell {
const std::array<std::string_view, 14> EntryKindTable{};
int TakePathEntry([[maybe_unused]] std::string& path, [[maybe_unused]] std::string& argument) { return {}; }
void RunLessonPath([[maybe_unused]] Runtime& rt) { }
std::string ChooseLessonName([[maybe_unused]] std::string_view argument, [[maybe_unused]] std::string_view next_name) { return {}; }

}  // namespace slate::shell
