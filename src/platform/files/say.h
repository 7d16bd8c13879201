// The player's messages to the learner on standard error, and what it reads of its environment.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lang/language.h"

namespace slate::platform {

// The first printable ASCII character, and the control character above the printable ones.
inline constexpr unsigned char kFirstPrintable = 32;
inline constexpr unsigned char kDelete = 127;

// Appends `byte` as messages show a byte they do not print: \xNN.
inline void AppendHexByte(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

// `text` as one line of a message: a NUL as \0 and every other control character as \xNN, so
// that a name from a lesson or a script can neither cut the line short nor send the terminal
// commands. Bytes above 127 (Hebrew names) stay as they are.
inline std::string PrintableLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= kFirstPrintable && byte != kDelete) {
      out += c;
    } else if (byte == 0) {
      out += "\\0";
    } else {
      AppendHexByte(out, byte);
    }
  }
  return out;
}

// Writes one line for the learner on standard error, behind the program's name.
inline void Say(std::string_view message) {
  const std::string line = "slate: " + PrintableLine(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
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
