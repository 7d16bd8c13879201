// The record of what the learner sees, kept as the player draws and waits.
#include "core/seen_state.h"

#include <algorithm>

#include "core/runtime.h"

namespace slate::seen {

namespace {

// The loaded window of that index, or none (the record reads the table itself: it lies below
// the table's accessors).
const defs::WindowDef* LoadedWindow(const Runtime& rt, std::int16_t window) {
  if (window < 1 || window > rt.defs.WindowCount) return nullptr;
  return &rt.defs.windows[static_cast<std::size_t>(window)];
}

// Hot spots count from 1. The count is held to the array's bound, so a window with a HotCount of
// 20 still yields nothing past kMaxHotSpots.
const defs::HotSpot* CountedHotSpot(const Runtime& rt, std::int16_t window, std::uint8_t hot_spot) {
  const defs::WindowDef* w = LoadedWindow(rt, window);
  if (w == nullptr || hot_spot < 1 || hot_spot > std::min<int>(w->HotCount, defs::kMaxHotSpots)) return nullptr;
  return &w->Hot[hot_spot];
}

bool IsMatched(const Runtime& rt, std::int16_t window, std::uint8_t hot_spot) {
  const auto& m = rt.seen.matched;
  return std::find(m.begin(), m.end(), std::pair{window, hot_spot}) != m.end();
}

}  // namespace

void NoteWindowDrawn(Runtime& rt, std::int16_t window) {
  const defs::WindowDef* w = LoadedWindow(rt, window);
  if (w == nullptr) return;
  WindowTexts& t = rt.seen.windows[static_cast<std::size_t>(window)];
  t.name = w->Name;
  // Only the count goes back to 0: the old entries stay for NoteText to overwrite, and TextsOf
  // shows none of them meanwhile.
  t.drawn = 0;
  if (rt.seen.observer != nullptr) rt.seen.observer->WindowDrawn(rt, window);
}

void NoteText(Runtime& rt, std::int16_t window, DrawnText::Kind kind, std::string_view bytes, int x, int y) {
  if (LoadedWindow(rt, window) == nullptr) return;
  WindowTexts& t = rt.seen.windows[static_cast<std::size_t>(window)];
  // The list grows only once every old entry is reused: after a drawing of 5 texts, one of 3
  // leaves 5 entries with drawn at 3. Growing may move the entries, so the reference below is
  // taken afterwards.
  if (t.drawn == t.texts.size()) t.texts.emplace_back();
  // An entry of an earlier drawing keeps its room for the bytes.
  DrawnText& entry = t.texts[t.drawn++];
  entry.kind = kind;
  entry.bytes.assign(bytes);
  entry.x = static_cast<std::int16_t>(x);
  entry.y = static_cast<std::int16_t>(y);
  if (rt.seen.observer != nullptr) rt.seen.observer->TextDrawn(rt, window, entry);
}

void NoteMarkShown(Runtime& rt, std::int16_t window, std::uint8_t hot_spot) {
  const Mark mark = MarkOf(rt, window, hot_spot);
  if (mark != Mark::kNone && rt.seen.observer != nullptr) rt.seen.observer->Marked(rt, window, hot_spot, mark);
}

void NoteMatched(Runtime& rt, std::int16_t window, std::uint8_t hot_spot) {
  if (CountedHotSpot(rt, window, hot_spot) == nullptr) return;
  // The pair goes in before the mark is asked for, since MarkOf looks it up to answer kMatched. A
  // repeated pair is stored once, yet the observer is told again.
  if (!IsMatched(rt, window, hot_spot)) rt.seen.matched.emplace_back(window, hot_spot);
  NoteMarkShown(rt, window, hot_spot);
}

void ForgetMatches(Runtime& rt) { rt.seen.matched.clear(); }

Mark MarkOf(const Runtime& rt, std::int16_t window, std::uint8_t hot_spot) {
  const defs::HotSpot* h = CountedHotSpot(rt, window, hot_spot);
  // Tested before the pairs, so a paired hot spot that has lost its mark shows none although its
  // pair is still listed.
  if (h == nullptr || h->Marked == 0) return Mark::kNone;
  if (IsMatched(rt, window, hot_spot)) return Mark::kMatched;
  switch (h->MarkLetter) {
    case 'C': return Mark::kRight;
    case 'N':
    case 'S': return Mark::kWrong;
    default: return Mark::kNone;
  }
}

std::span<const DrawnText> TextsOf(const Runtime& rt, std::int16_t window) {
  const defs::WindowDef* w = LoadedWindow(rt, window);
  if (w == nullptr) return {};
  const WindowTexts& t = rt.seen.windows[static_cast<std::size_t>(window)];
  if (t.name != w->Name) return {};
  // The span looks into the window's own list, so it holds only until the next NoteText for that
  // window, which may move or overwrite the entries.
  return std::span<const DrawnText>(t.texts).first(t.drawn);
}

// The initialisers copy the outer wait before the body overwrites it, and the observer is told
// last, when the new state is complete.
WaitingOn::WaitingOn(Runtime& rt, std::int16_t window, const BoxList& boxes)
    : rt_(rt), before_(rt.seen.waiting), before_boxes_(rt.seen.waiting_boxes), before_tabbed_(rt.seen.tabbed) {
  rt_.seen.waiting = window;
  rt_.seen.last_waited = window;
  rt_.seen.waiting_boxes = boxes;
  rt_.seen.tabbed = -1;
  if (rt_.seen.observer != nullptr) rt_.seen.observer->Waiting(rt_, window);
}

// Waits must end in the reverse order of their start. With window 7 waiting inside window 4,
// waiting goes 4, 7, 4, while last_waited stays 7.
WaitingOn::~WaitingOn() {
  rt_.seen.waiting = before_;
  rt_.seen.waiting_boxes = before_boxes_;
  rt_.seen.tabbed = before_tabbed_;
}

}  // namespace slate::seen
