// A chooser screen drawn in a language and held against its reference picture in
// tests/data/chooser/, for the chooser's tests in every language.
#pragma once

#include <string>

#include "lang/words.h"
#include "shell/chooser.h"
#include "shell/chooser_font.h"
#include "gfx/font.h"
#include "support/golden.h"
#include "support/rig.h"

namespace slate::testing {

// Draws the menu that `make_menu` makes in `language` (as the shell makes it, in the language it
// is drawn in) with row `selected` highlighted, and compares it with the picture NAME.
template <typename MakeMenu>
void ExpectChooserScreen(const std::string& name, lang::Language language, MakeMenu make_menu, int selected) {
  lang::UseLanguage(language);
  Rig rig;
  gfx::UseSmallFont(rig.rt, shell::kChooserFont);
  shell::DrawChooser(rig.rt, make_menu(), selected);
  lang::UseLanguage(lang::Language::kEnglish);
  ExpectScreenMatches(rig.plat.DisplayMemory(), rig.plat.BackgroundColour(), "chooser", name);
}

}  // namespace slate::testing
