// The player's own words in the run's language: every message the player and the tools say,
// and every word of their own screens, is written in English in the sources inside Tr() (or
// TrN() where a count chooses the form, TrMark() where a message is kept to be said later),
// which xgettext extracts into the template of the catalogs in po/.
#pragma once

#include <string>
#include <string_view>

#include "lang/language.h"
#include "lang/message_format.h"

namespace slate::lang {

// Speaks `language` from now on. The language is the one fact of the run that every message
// reads wherever it is formed, so it is set once, before the first message, and kept for the
// run (a program's only other global is its stop-signal flag).
void UseLanguage(Language language);
// The language the run speaks: English until UseLanguage says otherwise.
Language CurrentLanguage();

// The translation of `msgid` in the run's language, the msgid itself when it has none.
std::string_view Translate(std::string_view msgid);
// The form for count n of a message, in the run's language; without a translation, `singular`
// for one and `plural` for any other count.
std::string_view TranslatePlural(std::string_view singular, std::string_view plural, unsigned long n);

// The message `msgid` in the run's language, its directives filled in with `args`.
template <typename... Args>
std::string Tr(std::string_view msgid, const Args&... args) {
  return FormatMessage(Translate(msgid), {ArgText(args)...});
}

// The form of a message for the count n, its first directive filled in with n, the rest with
// `args`: TrN("%d lesson", "%d lessons", n).
template <typename... Args>
std::string TrN(std::string_view singular, std::string_view plural, unsigned long n, const Args&... args) {
  return FormatMessage(TranslatePlural(singular, plural, n), {ArgText(n), ArgText(args)...});
}

// Marks a message for the catalogs where it is kept before it is said: Tr(kMessage) says it.
constexpr std::string_view TrMark(std::string_view msgid) { return msgid; }

}  // namespace slate::lang
