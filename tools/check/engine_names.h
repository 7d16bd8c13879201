// The window names the engines look for: for each path entry that starts an engine, every name
// it composes from its argument (the prefix) and its fixed suffixes, and the names every run may
// ask for, each with the part it plays, as the manual's tables of the engines give them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace slate::check {

// A window name an engine may look for, and what the window is to it.
struct EngineName {
  std::string name;  // as looked up: cut to the window names' length
  std::string role;  // "the comment on the right answer with the key 1", for messages
};

// The name an engine composes from its prefix and a suffix, as the look-up compares it.
std::string ComposedName(std::string_view prefix, std::string_view suffix);

// The names the engine of a path entry of `kind` (an EntryKind) may look for with `argument`;
// none for the kinds that start no engine.
std::vector<EngineName> EngineNames(int kind, std::string_view argument);

// The names any lesson may ask for whatever its path: the closing window, the course menu and
// the presentations' notices.
std::vector<EngineName> RunNames();

// The engine of a path entry of `kind`, as messages name it: "the numbered exercise Q1".
std::string EngineOf(int kind, std::string_view argument);

}  // namespace slate::check
