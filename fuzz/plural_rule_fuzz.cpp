// Fuzz target: any bytes as a catalog's Plural-Forms value. A rule that parses picks, for every
// count, a form below its number of forms, and never divides by zero or overflows doing so.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lang/plural_rule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using slate::lang::PluralRule;
  const auto rule = PluralRule::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!rule) return 0;
  if (rule->Forms() < 1 || rule->Forms() > slate::lang::kMaxForms) std::abort();
  for (unsigned long n : {0ul, 1ul, 2ul, 3ul, 5ul, 11ul, 21ul, 101ul, 1000001ul, ~0ul, ~0ul / 2 + 1}) {
    if (rule->FormFor(n) >= rule->Forms()) std::abort();
  }
  return 0;
}
