// Placeholder bodies until this file is written.
#include "vars/conditions.h"

#include "shell/runtime.h"

namespace slate::vars {
const std::array<std::string_view, 7> OperatorTable{};
bool EvalCondition([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view text, [[maybe_unused]] bool& name_term_seen) { return {}; }
bool EvalAllOf([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view text, [[maybe_unused]] bool& name_term_seen) { return {}; }
bool EvalTerm([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view part, [[maybe_unused]] bool& name_term_seen) { return {}; }
bool CompareVariable([[maybe_unused]] const Runtime& rt, [[maybe_unused]] std::string_view u) { return {}; }
bool ShownOrMissing([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view name) { return {}; }
void ForgetShown([[maybe_unused]] Runtime& rt, [[maybe_unused]] std::string_view name) { }
std::string TextBefore([[maybe_unused]] std::string_view s, [[maybe_unused]] std::string_view word) { return {}; }
std::string TextAfter([[maybe_unused]] std::string_view s, [[maybe_unused]] std::string_view word) { return {}; }

}  // namespace slate::vars
