// IFI lines that redirect a window or a hot spot, and CON lines that gate hot spots.
#include "vars/iflines.h"

#include <algorithm>
#include <vector>

#include "core/runtime.h"
#include "defs/command_fields.h"
#include "defs/lines.h"
#include "defs/window_table.h"
#include "vars/conditions.h"

namespace slate::vars {

namespace {

// There are nine digits, so a chain that has not left them after nine steps goes round for ever.
constexpr int kMaxChainSteps = 9;

bool IsChainDigit(std::uint8_t c) { return c >= '1' && c <= '9'; }

// One of the window's lines that matched, with what MarkLineUsed needs to find it again.
struct Match {
  defs::ConditionFields fields;  // as read, lead expanded
  defs::StoreCursor stored;      // the stored copy: its length byte
  std::size_t stored_length = 0;
  std::size_t field1_at = 0;     // where field 1's first character stands in the expanded line
};

bool IsFieldSeparator(char c) { return c == ',' || c == '='; }

// Where the first character of the field read from `equals` (the position of the first "=", 0
// for none) stands in the line: separators before it are skipped, blanks inside it dropped,
// as the field reader does. The line's length when the field is empty.
std::size_t FieldOneStart(std::string_view line, int equals) {
  std::size_t i = static_cast<std::size_t>(std::max(equals, 0));
  while (i < line.size() && IsFieldSeparator(line[i])) ++i;
  while (i < line.size() && line[i] == ' ') ++i;
  return i < line.size() && !IsFieldSeparator(line[i]) ? i : line.size();
}

bool FieldOneMatches(int kind, std::string_view field, std::uint8_t hot_spot, std::uint8_t letter) {
  if (kind == defs::kCON) return field.size() == 1 && static_cast<std::uint8_t>(field[0]) == letter;
  return hot_spot >= 1 && defs::IfiHotSpot(field) == hot_spot;
}

// The first line of the window's own lines of `kind` whose field 1 matches.
bool FindLine(const Runtime& rt, const defs::WindowDef& w, int kind, std::uint8_t hot_spot, std::uint8_t letter,
              Match& match) {
  for (const defs::StoredLine& stored : defs::StoredLines(rt, w)) {
    if (stored.command != kind) continue;
    const std::string_view line = stored.text();
    defs::ConditionFields fields = defs::ReadConditionFields(line, stored.equals);
    if (!FieldOneMatches(kind, fields.field1, hot_spot, letter)) continue;
    match = Match{std::move(fields), stored.at, stored.raw.size(), FieldOneStart(line, stored.equals)};
    return true;
  }
  return false;
}

}  // namespace

std::string FindHotSpotLine(const Runtime& rt, int kind, std::int16_t window, std::uint8_t hot_spot,
                            std::uint8_t letter, std::uint8_t& key, std::string& target) {
  key = 0;
  target.clear();
  const defs::WindowDef* w = defs::WindowAt(rt, window);
  if (w == nullptr) return {};
  if (const defs::HotSpot* h = defs::HotSpotOf(rt, window, hot_spot); letter == 0 && h != nullptr) letter = h->MarkLetter;
  Match m;
  if (!FindLine(rt, *w, kind, hot_spot, letter, m)) return {};
  key = defs::KeyOf(m.fields, 'D');
  target = m.fields.target;
  return defs::Cut(m.fields.condition, defs::kHotConditionLength);
}

// The window-level form reads its own line; the hot-spot form takes the first unused IFI line of
// that hot spot and uses it up when it holds, so that several lines act as a queue.
bool EvalIfLine(Runtime& rt, std::int16_t window, std::uint8_t hot_spot, std::string_view line, std::uint8_t& key,
                std::string& target) {
  key = 0;
  target.clear();
  std::string condition;
  if (hot_spot == 0) {
    const defs::ConditionFields fields = defs::ReadWindowIfiFields(line);
    if (fields.field1 != defs::kWindowLevelIfi) return false;
    key = defs::KeyOf(fields, 0);
    target = fields.target;
    condition = defs::Cut(fields.condition, defs::kWindowConditionLength);
  } else {
    condition = FindHotSpotLine(rt, defs::kIFI, window, hot_spot, 0, key, target);
  }
  if (condition.empty()) return false;
  bool name_term_seen = false;
  const bool holds = EvalCondition(rt, condition, name_term_seen);
  if (holds && hot_spot > 0) MarkLineUsed(rt, window, hot_spot);
  return holds;
}

// Writes "~" over the first character of field 1 in the stored copy, so that field 1 is no
// number and the line never matches again, while it stays an IFI line whatever its lead
// character: a line changed in its command word would be drawn as text when its window runs
// again. The first "=" stays where it was, so no field of the condition becomes field 1.
void MarkLineUsed(Runtime& rt, std::int16_t window, std::uint8_t hot_spot) {
  const defs::WindowDef* w = defs::WindowAt(rt, window);
  if (w == nullptr) return;
  Match m;
  if (!FindLine(rt, *w, defs::kIFI, hot_spot, 0, m) || m.stored_length == 0) return;
  std::vector<std::uint8_t>& bytes = rt.defs.stores[static_cast<std::size_t>(m.stored.block)].bytes;
  const std::size_t base = m.stored.offset;  // the length byte; the lead character follows it
  const std::size_t blanks = static_cast<std::size_t>(std::max(0, bytes[base + 1] - defs::kLeadBase));
  // Position i of the expanded line beyond the indentation is stored byte i - blanks + 2.
  if (m.field1_at < blanks) return;
  const std::size_t at = m.field1_at - blanks + 2;
  if (at > m.stored_length) return;
  bytes[base + at] = '~';
  defs::ReclassifyStoredLine(rt, m.stored);
}

// Follows the chain while its conditions hold, writing each new letter into the hot spot.
bool EvalConChain(Runtime& rt, std::int16_t window, std::uint8_t hot_spot, std::string& condition,
                  std::string& target) {
  condition.clear();
  target.clear();
  defs::HotSpot* spot = defs::HotSpotOf(rt, window, hot_spot);
  if (spot == nullptr) return true;
  defs::HotSpot& h = *spot;
  for (int step = 0; IsChainDigit(h.MarkLetter); ++step) {
    if (step == kMaxChainSteps) {
      target.clear();
      return false;
    }
    std::uint8_t letter = 0;
    condition = FindHotSpotLine(rt, defs::kCON, window, hot_spot, h.MarkLetter, letter, target);
    if (condition.empty()) return false;
    bool name_term_seen = false;
    if (!EvalCondition(rt, condition, name_term_seen)) return false;
    h.MarkLetter = letter;
  }
  return true;
}

std::uint8_t ResolvedMark(const Runtime& rt, std::int16_t window, std::uint8_t hot_spot) {
  const defs::HotSpot* h = defs::HotSpotOf(rt, window, hot_spot);
  if (h == nullptr) return 0;
  std::uint8_t m = h->MarkLetter;
  std::string target;
  for (int step = 0; step < kMaxChainSteps && IsChainDigit(m); ++step) {
    std::uint8_t next = 0;
    FindHotSpotLine(rt, defs::kCON, window, hot_spot, m, next, target);
    m = next;
  }
  return m;
}

// Counts hot spots of the current window by resolved letter and mark, up to `needed`.
std::uint8_t CountMarked(const Runtime& rt, std::uint8_t letter, std::uint8_t marked_value, std::uint8_t needed) {
  const std::int16_t window = rt.input.CurrentWindow;
  const defs::WindowDef* w = defs::WindowAt(rt, window);
  if (w == nullptr) return 0;
  const int last = defs::HotSpotCount(*w);
  int count = 0;
  int k = 0;
  do {
    ++k;
    const std::uint8_t m = ResolvedMark(rt, window, static_cast<std::uint8_t>(k));
    const bool accepted = letter == 'N' ? (m == 'N' || m == 'S') : m == letter;
    if (accepted && w->Hot[static_cast<std::size_t>(k)].Marked == marked_value) ++count;
  } while (k < last && count < needed);
  if (count >= needed) return w->Hot[static_cast<std::size_t>(k)].Key;
  return 0;
}

}  // namespace slate::vars
