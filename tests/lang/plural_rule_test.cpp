// The plural expressions of catalog headers: what they give, and what is refused.
#include "lang/plural_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace slate::lang {
namespace {

TEST(PluralRuleTest, EvaluatesTheCOperatorsByTheirPrecedence) {
  struct Case {
    const char* rule;
    unsigned long n;
    unsigned long form;
  };
  // Most rows declare nplurals=9 so that the expression's own value comes through as the form:
  // 1+2*3 gives 7, which is below 9. With too few forms the result falls back to 0, as for n=5
  // under nplurals=2. The 0-1 row ends there too, since the unsigned difference wraps to a huge
  // number, far beyond 3.
  const Case cases[] = {
      {"nplurals=2; plural=(n != 1);", 1, 0},
      {"nplurals=2; plural=(n != 1);", 0, 1},
      {"nplurals=2; plural=n>1;", 1, 0},
      {"nplurals=9; plural=1+2*3;", 0, 7},          // * binds tighter than +
      {"nplurals=9; plural=(1+2)*2;", 0, 6},
      {"nplurals=9; plural=8-3-2;", 0, 3},          // grouped to the left
      {"nplurals=9; plural=n%3==0 && n>0;", 6, 1},
      {"nplurals=9; plural=!n;", 0, 1},
      {"nplurals=9; plural=!!n;", 5, 1},
      {"nplurals=9; plural=n==1 ? 0 : n==2 ? 1 : 2;", 2, 1},  // ?: groups to the right
      {"nplurals=9; plural=n==1 ? 0 : n==2 ? 1 : 2;", 9, 2},
      {"nplurals=9; plural=n<=2 || n>=7;", 8, 1},
      {"nplurals=9; plural=n/0;", 5, 0},            // no crash: division by zero is 0
      {"nplurals=9; plural=n%0;", 5, 0},
      {"nplurals=2; plural=n;", 5, 0},              // beyond the forms: the first
      {"nplurals=3; plural=0-1;", 0, 0},            // unsigned, as gettext computes
      {" nplurals = 3 ; plural = n ;", 2, 2},       // blanks around the fields
  };
  for (const Case& c : cases) {
    const auto rule = PluralRule::Parse(c.rule);
    // Stops the test on a refused rule, because the next line dereferences the result.
    ASSERT_TRUE(rule) << c.rule;
    EXPECT_EQ(rule->FormFor(c.n), c.form) << c.rule << " n=" << c.n;
  }
}

TEST(PluralRuleTest, RefusesWhatIsNoRule) {
  // The 200 parentheses are balanced and the expression is well formed, so only its depth of
  // nesting can be the reason for refusal.
  std::string deep(200, '(');
  deep = "nplurals=2; plural=" + deep + "n" + std::string(200, ')') + ";";
  // A thousand additions without any nesting: valid grammar again, refused for its length alone.
  std::string long_chain = "nplurals=2; plural=n";
  for (int i = 0; i < 1000; ++i) long_chain += "+n";
  for (const std::string& text :
       {std::string("plural=n;"), std::string("nplurals=2;"), std::string("nplurals=0; plural=0;"),
        std::string("nplurals=99; plural=0;"), std::string("nplurals=x; plural=0;"),
        std::string("nplurals=2; plural=n +;"), std::string("nplurals=2; plural=(n;"), std::string("nplurals=2; plural=n ? 1;"),
        std::string("nplurals=2; plural=m;"), std::string("nplurals=2; plural=n n;"), deep, long_chain}) {
    EXPECT_FALSE(PluralRule::Parse(text)) << text.substr(0, 60);
  }
}

TEST(PluralRuleTest, TheDefaultRuleIsEnglishs) {
  // Built without Parse, so this is the rule in force when no header supplies one; it matches
  // plural=(n != 1), where 0 takes the plural form.
  const PluralRule rule;
  EXPECT_EQ(rule.Forms(), 2u);
  EXPECT_EQ(rule.FormFor(1), 0u);
  EXPECT_EQ(rule.FormFor(0), 1u);
  EXPECT_EQ(rule.FormFor(2), 1u);
}

}  // namespace
}  // namespace slate::lang
