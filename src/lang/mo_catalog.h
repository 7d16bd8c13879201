// A message catalog in the form msgfmt writes (".mo"): the translation of each message and the
// plural rule of the language. The reader takes bytes, so that the player can carry its
// catalogs inside the program, in the desktop build and in the browser build alike.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "lang/plural_rule.h"

namespace slate::lang {

class MoCatalog {
 public:
  // The translation of `msgid`, or nothing when the catalog has none.
  std::optional<std::string_view> Find(std::string_view msgid) const;
  // The form for count n of the message whose singular is `msgid`, as ngettext picks it: the
  // plural rule's form, the first when the catalog holds fewer; nothing when it has no entry.
  std::optional<std::string_view> FindPlural(std::string_view msgid, unsigned long n) const;
  // How many messages the catalog translates (its header not counted).
  std::size_t Size() const { return translations_.size(); }
  // The messages the catalog translates (their singular msgids), sorted.
  std::vector<std::string_view> Msgids() const;
  const PluralRule& Plural() const { return plural_; }

 private:
  friend std::variant<MoCatalog, std::string> ReadMoCatalog(std::span<const std::uint8_t> bytes);
  // Keyed by the singular msgid (the text before the first NUL), as gettext compares them.
  std::unordered_map<std::string, std::string> translations_;
  PluralRule plural_;
};

// Reads a catalog: either byte order, format revisions 0 and 1 (whose system-dependent strings
// are not read). The reason, one line, when the bytes are not a catalog: too short, a wrong
// magic number or revision, or a table or string that lies outside the bytes.
std::variant<MoCatalog, std::string> ReadMoCatalog(std::span<const std::uint8_t> bytes);

}  // namespace slate::lang
