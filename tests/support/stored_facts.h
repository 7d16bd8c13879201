// A check shared by the loader's and the condition lines' tests: the facts the loader keeps of
// each stored line are what classifying the line as it runs gives.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/runtime.h"
#include "defs/lines.h"

namespace slate::testing {

// Every line of every store has its facts, in store order, and each is ClassifyLine's answer for
// the line with its lead expanded.
inline void ExpectEveryStoredLinesFactsAreItsText(const Runtime& rt) {
  for (std::size_t block = 0; block < rt.defs.stores.size(); ++block) {
    const defs::LineStore& store = rt.defs.stores[block];
    std::size_t k = 0;
    for (std::size_t at = 0; at < store.bytes.size(); at += std::size_t{store.bytes[at]} + 1, ++k) {
      ASSERT_LT(k, store.facts.size()) << "block " << block << ": no facts for the line at " << at;
      const std::string raw(reinterpret_cast<const char*>(store.bytes.data()) + at + 1,
                            std::min<std::size_t>(store.bytes[at], store.bytes.size() - at - 1));
      const defs::Classified c = defs::ClassifyLine(defs::ExpandLead(raw), true);
      const defs::StoredLineFacts& f = store.facts[k];
      EXPECT_EQ(f.offset, at) << raw;
      EXPECT_EQ(f.command, c.index) << raw;
      EXPECT_EQ(f.equals, c.equals) << raw;
    }
    EXPECT_EQ(k, store.facts.size()) << "block " << block;
  }
}

}  // namespace slate::testing
