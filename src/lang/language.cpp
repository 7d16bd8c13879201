// The languages the player speaks and the choice of one from the locale.
#include "lang/language.h"

namespace slate::lang {

namespace {

// A language's name in the lists of the locale, besides its code.
struct OtherCode {
  std::string_view code;
  Language language;
};
// "iw" is the code Hebrew had before 1989; old systems still set it.
constexpr OtherCode kOtherCodes[] = {{"iw", Language::kHebrew}};

// The part of a locale name before its territory, codeset and modifier.
std::string_view LanguagePart(std::string_view locale) {
  return locale.substr(0, locale.find_first_of("_.@"));
}

}  // namespace

std::string_view Code(Language language) {
  switch (language) {
    case Language::kHebrew: return "he";
    case Language::kEnglish: break;
  }
  return "en";
}

Direction WritingDirection(Language language) {
  return language == Language::kHebrew ? Direction::kRightToLeft : Direction::kLeftToRight;
}

std::optional<Language> ParseLanguage(std::string_view code) {
  for (Language l : kLanguages) {
    if (code == Code(l)) return l;
  }
  return std::nullopt;
}

std::optional<Language> LocaleLanguage(std::string_view locale) {
  const std::string_view part = LanguagePart(locale);
  if (const auto known = ParseLanguage(part)) return known;
  for (const OtherCode& other : kOtherCodes) {
    if (part == other.code) return other.language;
  }
  return std::nullopt;
}

Language LanguageOfLocale(const LocaleVariables& locale) {
  if (!locale.language.empty()) {
    std::string_view list = locale.language;
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      if (const auto known = LocaleLanguage(list.substr(0, colon))) return *known;
      list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return Language::kEnglish;
  }
  for (std::string_view name : {locale.lc_all, locale.lc_messages, locale.lang}) {
    if (!name.empty()) return LocaleLanguage(name).value_or(Language::kEnglish);
  }
  return Language::kEnglish;
}

}  // namespace slate::lang
