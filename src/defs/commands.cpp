// Looking a keyword up in the command table.
#include "defs/commands.h"

namespace slate::defs {

Command FindKeyword(std::string_view keyword) {
  for (int k = 1; k < kCommandCount; ++k) {
    if (CommandTable[static_cast<std::size_t>(k)].keyword.find(keyword) != std::string_view::npos) {
      return static_cast<Command>(k);
    }
  }
  return kPlain;
}

}  // namespace slate::defs
