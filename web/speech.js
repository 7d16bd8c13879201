// Speech where the browser has it: the screen's words read aloud by the browser's
// speechSynthesis, each run of words in its own language's voice (a Hebrew voice for Hebrew when
// the browser has one; without one the browser reads it as it can, or not at all). The page
// fetches this module only when a learner asks for speech.

// The language tags a voice is asked for, by the page's language of a run of words.
const kVoiceLanguage = {he: 'he-IL', en: 'en-US'};
// Codes a browser may give a Hebrew voice: today's and the one before 1989.
const kHebrewCodes = ['he', 'iw'];

const synth = () => globalThis.speechSynthesis;

// Whether this browser can speak at all.
function speechAvailable() {
  return Boolean(synth()) && typeof SpeechSynthesisUtterance !== 'undefined';
}

// The browser's voice for a language ('he', 'en'), or null when it has none.
function voiceFor(lang) {
  const codes = lang === 'he' ? kHebrewCodes : [lang];
  const voices = synth().getVoices?.() ?? [];
  return voices.find((v) => codes.includes(String(v.lang).toLowerCase().split(/[-_]/)[0])) ?? null;
}

// Reads `pieces` ([{text, lang}]) aloud in order, in place of anything still being read; false
// when the browser cannot speak.
export function speak(pieces) {
  if (!speechAvailable()) return false;
  synth().cancel();
  for (const {text, lang} of pieces) {
    if (!text.trim()) continue;
    const utterance = new SpeechSynthesisUtterance(text.trim());
    utterance.lang = kVoiceLanguage[lang] ?? lang;
    const voice = voiceFor(lang);
    if (voice) utterance.voice = voice;
    synth().speak(utterance);
  }
  return true;
}
