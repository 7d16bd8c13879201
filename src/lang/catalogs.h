// The catalogs built into the program: msgfmt's output of po/LANGUAGE.po for each language, as
// the build embeds it (the browser has no files to load catalogs from, so neither build does).
#pragma once

#include <cstdint>
#include <span>

#include "lang/language.h"

namespace slate::lang {

// The .mo bytes of the language's catalog; empty when the build holds none for it.
std::span<const std::uint8_t> BuiltInCatalog(Language language);

}  // namespace slate::lang
