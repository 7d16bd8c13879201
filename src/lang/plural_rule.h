// The plural rule of a catalog: the C expression in n of its header's "Plural-Forms" line, which
// picks the form of a message that a count needs.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace slate::lang {

// A parsed "nplurals=N; plural=EXPRESSION;" with its expression ready to evaluate.
class PluralRule {
 public:
  // English's rule (and gettext's when a catalog names none): two forms, the first for one.
  PluralRule();
  // The rule a header's Plural-Forms value states, or nothing when it is not one: no nplurals
  // from 1 to kMaxForms, or an expression gettext would not read (depth kept within bounds).
  static std::optional<PluralRule> Parse(std::string_view plural_forms);

  // How many forms each message of the catalog has.
  unsigned long Forms() const { return forms_; }
  // The form for the count n: the expression's value, or 0 when that is not below Forms().
  // A division by zero gives 0 where the C library would stop the program.
  unsigned long FormFor(unsigned long n) const;

  struct Node;

 private:
  unsigned long forms_ = 2;
  std::shared_ptr<const std::vector<Node>> nodes_;  // the expression, its root last
};

// The most forms a language has (Arabic has six).
inline constexpr unsigned long kMaxForms = 16;

}  // namespace slate::lang
