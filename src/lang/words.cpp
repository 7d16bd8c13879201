// The run's language and the catalogs it reads, each read once from the program's own bytes.
#include "lang/words.h"

#include <optional>
#include <variant>

#include "lang/catalogs.h"
#include "lang/mo_catalog.h"

namespace slate::lang {

namespace {

// The language of the run: the one global of the words (see UseLanguage).
Language g_language = Language::kEnglish;

// The catalog of a language, read on first use; an empty one when the build's bytes are not a
// catalog (the sources' English is then said).
const MoCatalog& CatalogOf(Language language) {
  static std::optional<MoCatalog> catalogs[std::size(kLanguages)];
  std::optional<MoCatalog>& slot = catalogs[static_cast<std::size_t>(language)];
  if (!slot) {
    auto read = ReadMoCatalog(BuiltInCatalog(language));
    slot = std::holds_alternative<MoCatalog>(read) ? std::get<MoCatalog>(std::move(read)) : MoCatalog();
  }
  return *slot;
}

}  // namespace

void UseLanguage(Language language) { g_language = language; }

Language CurrentLanguage() { return g_language; }

std::string_view Translate(std::string_view msgid) {
  return CatalogOf(g_language).Find(msgid).value_or(msgid);
}

std::string_view TranslatePlural(std::string_view singular, std::string_view plural, unsigned long n) {
  if (const auto found = CatalogOf(g_language).FindPlural(singular, n)) return *found;
  return n == 1 ? singular : plural;
}

}  // namespace slate::lang
