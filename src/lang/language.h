// The languages the player speaks its own words in, and how a run chooses one: the command
// line, then the settings file, then the locale as gettext reads it.
#pragma once

#include <optional>
#include <string_view>

namespace slate::lang {

// A language the player has a catalog for. English is also the words as the sources hold them.
enum class Language { kEnglish, kHebrew };

// Which way a language's lines run on the screen.
enum class Direction { kLeftToRight, kRightToLeft };

// The language's code, as `--lang`, the settings file and the catalogs' file names write it.
std::string_view Code(Language language);

// The way the language is written.
Direction WritingDirection(Language language);

// Every language the player speaks, in the order `--lang` lists them.
inline constexpr Language kLanguages[] = {Language::kEnglish, Language::kHebrew};

// The language a `--lang` value or a settings line names ("he", "en"), nothing for any other.
std::optional<Language> ParseLanguage(std::string_view code);

// The language a locale name speaks: its part before "_", "." or "@" ("he_IL.UTF-8" is Hebrew,
// "iw" its old code); nothing for a locale of another language, "C" and "POSIX" among them.
std::optional<Language> LocaleLanguage(std::string_view locale);

// The locale's say in the matter, in gettext's order.
struct LocaleVariables {
  std::string_view language;     // LANGUAGE: a list such as "he:en", its first known entry wins
  std::string_view lc_all;       // LC_ALL
  std::string_view lc_messages;  // LC_MESSAGES
  std::string_view lang;         // LANG
};

// The language the locale asks for: LANGUAGE when it is set (its first entry the player speaks,
// else English), else the first of LC_ALL, LC_MESSAGES and LANG that is set. Unlike gettext,
// LANGUAGE counts in the "C" locale too: the player draws its own letters and needs no codeset.
Language LanguageOfLocale(const LocaleVariables& locale);

}  // namespace slate::lang
