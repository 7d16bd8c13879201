// What the learner sees, as a voice reads it: the texts of the record of what the learner sees in
// reading order, parted into runs of one language each, so that a Hebrew word is read by a Hebrew
// voice and an English one by an English voice.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/runtime_fwd.h"
#include "core/seen_state.h"
#include "platform/machine/voice.h"
#include "text/seen_text.h"

namespace slate::shell {

// The language tags a run is read in: the lessons' Hebrew, and English, the language of their
// Latin letters.
inline constexpr std::string_view kHebrewTag = "he";
inline constexpr std::string_view kEnglishTag = "en";

// A text in runs of one language each, in reading order: a run begins at a letter of the other
// script; the blanks, digits and signs between two runs go with the run before, those before the
// first letter with the first run, and a text without letters is in the language of its
// direction (right to left is Hebrew). The runs' blanks at their ends and the direction marks are
// left out, and so are runs with nothing else.
platform::Utterance RunsOf(const text::ReadText& text);

// The words of a window's latest drawing: its title, then its text lines, in reading order.
platform::Utterance WindowWords(const Runtime& rt, std::int16_t window);
// A choice of a wait as the learner hears it: its label, then its mark when it has one.
platform::Utterance ChoiceWords(const text::Choice& choice);
// A mark a pick gave: the label of hot spot `hot_spot` of `window`, then the mark.
platform::Utterance MarkWords(const Runtime& rt, std::int16_t window, std::uint8_t hot_spot, seen::Mark mark);
// The window the player waits on as the learner hears it: its words, then its choices; nothing
// when it waits on none.
platform::Utterance WaitedWindowWords(const Runtime& rt);

// Appends the runs of `more` to `words`.
void Append(platform::Utterance& words, const platform::Utterance& more);

}  // namespace slate::shell
