// The player's messages to the learner on standard error, and what it reads of its environment.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "lang/language.h"

namespace slate::platform {

// Writes one line for the learner on standard error, behind the program's name.
inline void Say(std::string_view message) {
  std::fprintf(stderr, "slate: %.*s\n", static_cast<int>(message.size()), message.data());
}

// The value of environment variable `name`; empty when it is not set.
inline std::string_view EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

// What the locale's variables say of the language, as gettext reads them.
inline lang::LocaleVariables LocaleOfEnvironment() {
  return {EnvironmentValue("LANGUAGE"), EnvironmentValue("LC_ALL"), EnvironmentValue("LC_MESSAGES"),
          EnvironmentValue("LANG")};
}

}  // namespace slate::platform
