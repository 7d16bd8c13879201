// The blanks of a message filled in: the player's messages are C format strings, so that msgfmt
// checks that every translation keeps their directives, and the words around a file name or a
// number may stand in whatever order a language needs.
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace slate::lang {

// `pattern` with its directives replaced by `args`: "%s" and "%d" take the next argument,
// "%2$s" the second, "%%" is one "%"; a directive beyond the arguments, and any other, is left
// as it stands.
std::string FormatMessage(std::string_view pattern, std::initializer_list<std::string_view> args);

// An argument of a message as its text.
inline std::string_view ArgText(std::string_view s) { return s; }
inline std::string ArgText(const std::string& s) { return s; }
inline std::string_view ArgText(const char* s) { return s; }
inline std::string ArgText(char c) { return std::string(1, c); }
template <std::integral T>
  requires(!std::same_as<T, char> && !std::same_as<T, bool>)
std::string ArgText(T n) {
  return std::to_string(n);
}

}  // namespace slate::lang
