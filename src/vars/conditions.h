// The condition language of IFI and CON lines.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace slate {
struct Runtime;
}

namespace slate::vars {

extern const std::array<std::string_view, 7> OperatorTable;  // 1..6; index 0 unused

bool EvalCondition(Runtime& rt, std::string_view text, bool& name_term_seen);
bool EvalAllOf(Runtime& rt, std::string_view text, bool& name_term_seen);
bool EvalTerm(Runtime& rt, std::string_view part, bool& name_term_seen);
bool CompareVariable(const Runtime& rt, std::string_view u);
bool ShownOrMissing(Runtime& rt, std::string_view name);
void ForgetShown(Runtime& rt, std::string_view name);
std::string TextBefore(std::string_view s, std::string_view word);
std::string TextAfter(std::string_view s, std::string_view word);

}  // namespace slate::vars
