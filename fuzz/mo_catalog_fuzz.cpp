// Fuzz target: arbitrary bytes as a message catalog, read and every message looked up, its
// plural forms picked for a few counts.
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

#include "lang/mo_catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slate::lang;
  const auto read = ReadMoCatalog(std::span<const std::uint8_t>(data, size));
  if (const MoCatalog* catalog = std::get_if<MoCatalog>(&read)) {
    for (std::string_view msgid : catalog->Msgids()) {
      (void)catalog->Find(msgid);
      for (unsigned long n : {0ul, 1ul, 2ul, 5ul, 11ul, 101ul, ~0ul}) (void)catalog->FindPlural(msgid, n);
    }
  }
  return 0;
}
