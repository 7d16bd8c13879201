// How a run's language comes from the locale, and the names of the languages.
#include "lang/language.h"

#include <gtest/gtest.h>

namespace slate::lang {
namespace {

TEST(LanguageTest, TheLocaleIsReadInGettextsOrder) {
  struct Case {
    LocaleVariables locale;
    Language language;
  };
  const Case cases[] = {
      {{"", "", "", ""}, Language::kEnglish},
      {{"", "", "", "he_IL.UTF-8"}, Language::kHebrew},
      {{"", "", "he_IL.UTF-8", "en_US.UTF-8"}, Language::kHebrew},
      {{"", "C", "he_IL.UTF-8", "he_IL.UTF-8"}, Language::kEnglish},  // LC_ALL first
      {{"he", "C", "", ""}, Language::kHebrew},                       // LANGUAGE before all, in C too
      {{"fr:he:en", "", "", ""}, Language::kHebrew},                  // its first language the player speaks
      {{"en_GB:he", "", "", "he_IL"}, Language::kEnglish},
      {{"fr", "", "", "he_IL.UTF-8"}, Language::kEnglish},             // none spoken: the sources' English
      {{"", "", "", "iw_IL"}, Language::kHebrew},                      // Hebrew's old code
      {{"", "", "", "he@modifier"}, Language::kHebrew},
      {{"", "", "", "C.UTF-8"}, Language::kEnglish},
      {{"", "", "", "POSIX"}, Language::kEnglish},
      {{"", "", "", "hebrew"}, Language::kEnglish},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageOfLocale(c.locale), c.language)
        << c.locale.language << "|" << c.locale.lc_all << "|" << c.locale.lc_messages << "|" << c.locale.lang;
  }
}

TEST(LanguageTest, CodesNameEachLanguageOnce) {
  for (Language l : kLanguages) EXPECT_EQ(ParseLanguage(Code(l)), l);
  EXPECT_EQ(ParseLanguage("HE"), std::nullopt);
  EXPECT_EQ(ParseLanguage("he_IL"), std::nullopt);  // --lang takes a code, not a locale
  EXPECT_EQ(ParseLanguage(""), std::nullopt);
  EXPECT_EQ(WritingDirection(Language::kHebrew), Direction::kRightToLeft);
  EXPECT_EQ(WritingDirection(Language::kEnglish), Direction::kLeftToRight);
}

}  // namespace
}  // namespace slate::lang
