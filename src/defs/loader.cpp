// The loader: one pass over a definitions file into the window table and the line store.
#include "defs/loader.h"

#include <algorithm>
#include <string>

#include "core/runtime.h"
#include "defs/command_fields.h"
#include "defs/lines.h"
#include "defs/window_table.h"
#include "lang/words.h"
#include "platform/files/exit.h"

namespace slate::defs {

using lang::Tr;

namespace {

constexpr std::size_t kLetterFieldMax = 3;
// LineBytes is a 16-bit count, so this is the most a window's lines may take before the sum kept
// in StoreLine would wrap.
constexpr std::size_t kMaxWindowLineBytes = 0xFFFF;

// A fixed capacity would be exceeded: the run ends with status 5 and one line that says where.
[[noreturn]] void CapacityExceeded(const Runtime& rt, const std::string& what, std::size_t limit) {
  throw platform::ProgramExit{platform::ExitStatus::kCapacityExceeded,
                              CapacityMessage(rt.defs.loading.file, rt.defs.loading.line, CapacityWords(what, limit))};
}

}  // namespace

std::string CapacityWords(std::string_view what, std::size_t limit) { return Tr("%s (limit %d)", what, limit); }

std::string CapacityMessage(std::string_view file, int line, std::string_view words) {
  return Tr("%s: line %d: %s", file, line, words);
}

namespace {

// The index is used unchecked: HandleWin bounds it before storing it, and StoreLine tests it
// before calling here.
WindowDef& Current(Runtime& rt) { return rt.defs.windows[static_cast<std::size_t>(rt.defs.loading.window)]; }

void HandleWin(Runtime& rt, std::string_view line, int position) {
  const int index = rt.defs.loading.window + 1;
  // Tested before the index is stored, so Current below always lands inside the table.
  if (index < 1 || index > kMaxWindows) CapacityExceeded(rt, Tr("too many windows"), kMaxWindows);
  rt.defs.loading.window = static_cast<std::int16_t>(index);
  (void)NextNumber(line, position, 0);  // a window always takes the next free index
  WindowDef& w = Current(rt);
  // Clears what an earlier load left at this index; HotCount and LineBytes are running counts and
  // must start afresh.
  w = WindowDef{};
  w.Lines = rt.defs.store_cursor;
  w.HotFillColor = 8;
  w.HotFrameColor = 14;
  w.HotExtra = 1;
  rt.defs.sources[static_cast<std::size_t>(index)] = WindowSource{rt.defs.loading.file, rt.defs.loading.line, {}, {}};
  // The count only grows here: with 40 windows counted and a start of 10, the first WIN line
  // refills window 11 and the count stays 40.
  if (rt.defs.WindowCount < index) rt.defs.WindowCount = static_cast<std::int16_t>(index);
  w.Name = Cut(RemoveBlanks(NextField(line, position)), kNameLength);
  w.SlotNo = Low8(NextNumber(line, position, 0));
  w.Kind = Low8(NextNumber(line, position, w.Kind));
  w.Lines = rt.defs.store_cursor;
}

void HandleFra(Runtime& rt, std::string_view line, int position) {
  // A slot number outside 1 to 15 gives no slot, and the whole line is ignored.
  FrameSlot* slot = SlotAt(rt, NextNumber(line, position, 1));
  if (slot == nullptr) return;
  FrameSlot& s = *slot;
  // Each field falls back on the slot's present value, so a short line changes only the fields it
  // gives.
  s.X1 = NextNumber(line, position, s.X1);
  s.Y1 = NextNumber(line, position, s.Y1);
  s.X2 = NextNumber(line, position, s.X2);
  s.Y2 = NextNumber(line, position, s.Y2);
  s.FillColor = Low8(NextNumber(line, position, s.FillColor));
  s.FrameColor = Low8(NextNumber(line, position, s.FrameColor));
}

// The first of at most three characters of a field, when it is above the blank.
bool LetterField(std::string_view line, int& position, std::uint8_t& letter) {
  // The field is consumed before it is judged, so the next one is read from the right place even
  // when this one is blank.
  const std::string f = Cut(NextField(line, position), kLetterFieldMax);
  // Compared unsigned: where char is signed, a character above 127 would otherwise count as below
  // the blank.
  if (f.empty() || static_cast<std::uint8_t>(f[0]) <= ' ') return false;
  letter = static_cast<std::uint8_t>(f[0]);
  return true;
}

void HandleIco(Runtime& rt, std::string_view line, int position) {
  WindowDef& w = Current(rt);
  if (w.HotCount >= kMaxHotSpots) CapacityExceeded(rt, Tr("too many hot spots in window %s", w.Name), kMaxHotSpots);
  ++w.HotCount;
  // HotCount counts ICO lines and supplies the default number: the third line without a number
  // fills spot 3. A number given on the line picks the spot but leaves the count as it is.
  const int n = NextNumber(line, position, w.HotCount);
  // The number comes from the file and indexes Hot directly, so it is bounded first.
  if (n < 1 || n > kMaxHotSpots) {
    CapacityExceeded(rt, Tr("hot spot number %d outside 1 to %d", n, kMaxHotSpots), kMaxHotSpots);
  }
  rt.defs.sources[static_cast<std::size_t>(rt.defs.loading.window)].ico_lines.push_back(IcoLine{n, rt.defs.loading.line});
  HotSpot& h = w.Hot[static_cast<std::size_t>(n)];
  h.X1 = NextNumber(line, position, 1);
  h.Y1 = NextNumber(line, position, 1);
  h.X2 = NextNumber(line, position, 4);
  h.Y2 = NextNumber(line, position, 3);
  h.Look = Low8(NextNumber(line, position, 0));
  if (!LetterField(line, position, h.MarkLetter)) h.MarkLetter = 'D';
  // Spots 1 to 9 get their digit as key; 10 to 13 run on into the characters after '9', from ':'
  // to '='.
  if (!LetterField(line, position, h.Key)) h.Key = static_cast<std::uint8_t>('0' + n);
}

void HandleGic(Runtime& rt, std::string_view line, int position) {
  WindowDef& w = Current(rt);
  w.HotFillColor = Low8(NextNumber(line, position, w.HotFillColor));
  w.HotFrameColor = Low8(NextNumber(line, position, w.HotFrameColor));
  w.HotExtra = Low8(NextNumber(line, position, w.HotExtra));
  w.MarkImageC = NextNumber(line, position, w.MarkImageC);
  w.MarkImageS = NextNumber(line, position, w.MarkImageS);
  w.MarkImageN = NextNumber(line, position, w.MarkImageN);
  w.MarkImageQ = NextNumber(line, position, w.MarkImageQ);
}

}  // namespace

// Reads the file to its end; the window index and in-window flag live only for this call.
void LoadDefinitions(Runtime& rt, std::span<const std::uint8_t> bytes, std::int16_t start, char marker,
                     std::string_view file_name) {
  rt.defs.loading = LoadContext{start, std::string(file_name), 0};
  bool in_window = false;
  LineReader reader(bytes);
  while (!reader.AtEnd()) {
    // Taken before the read, because a joined line can span several file lines: when 6 are read
    // and the next joins 7 and 8, messages and sources name 7.
    const int line_number = reader.LineNumber() + 1;
    const std::string_view line = reader.NextJoinedLine();
    // Set before any handler runs, since CapacityExceeded and the WindowSource records read it
    // from here.
    rt.defs.loading.line = line_number;
    const Classified c = ClassifyLine(line, in_window, marker);
    switch (c.index) {
      case kWIN:
        HandleWin(rt, line, c.equals);
        in_window = true;
        break;
      case kEND:
        // Only the flag is cleared; loading.window stays, because the next WIN line counts on from
        // it.
        in_window = false;
        break;
      case kFRA:
        HandleFra(rt, line, c.equals);
        break;
      case kICO:
        HandleIco(rt, line, c.equals);
        break;
      case kGIC:
        HandleGic(rt, line, c.equals);
        break;
      case kPAT:
        // The position of "=" counts from 1, so used as an offset from 0 it points just past it:
        // in "PAT=AB" it is 4 and the path is "AB". Blanks are kept.
        rt.defs.LessonPath = Cut(std::string_view(line).substr(static_cast<std::size_t>(c.equals)), kPathLength);
        break;
      case kASS:
        // Inside a window the assignment is stored as one of its lines; outside it is carried out
        // at once, during loading.
        if (in_window) {
          StoreLine(rt, line);
        } else {
          const AssFields ass = ReadAssFields(line, c.equals);
          vars::StoreVariable(rt.vars, ass.variable, ass.value);
        }
        break;
      default:
        if (in_window) StoreLine(rt, line);
        break;
    }
  }
}

// Appends at the store cursor; a line that does not fit ends the run rather than overrun the block.
void StoreLine(Runtime& rt, std::string_view line) {
  // The length is stored in a single byte, so the text is cut before anything is measured or
  // written.
  const std::string_view text = line.substr(0, std::min(line.size(), kMaxLine));
  const std::size_t need = text.size() + 1;
  StoreCursor& cursor = rt.defs.store_cursor;
  LineStore& store = rt.defs.stores[static_cast<std::size_t>(cursor.block)];
  // Checked before the store is changed. A released block has capacity 0, so even an empty line,
  // which needs 1 byte, is refused.
  if (cursor.offset + need > store.capacity) CapacityExceeded(rt, Tr("line store full"), store.capacity);
  const std::int16_t index = rt.defs.loading.window;
  // With no window begun the line is still stored, but no window's size or source record changes.
  const bool counted = index >= 1 && index <= kMaxWindows;
  if (counted && Current(rt).LineBytes + need > kMaxWindowLineBytes) {
    CapacityExceeded(rt, Tr("window %s too long", Current(rt).Name), kMaxWindowLineBytes);
  }
  // Drops whatever lies past the cursor, bytes and facts alike, in case it was set back. Facts
  // must stay in rising offset order, because the StoredLines iterator finds its first one by
  // binary search.
  store.bytes.resize(cursor.offset);
  while (!store.facts.empty() && store.facts.back().offset >= cursor.offset) store.facts.pop_back();
  const Classified c = ClassifyStoredLine(text);
  store.facts.push_back(StoredLineFacts{cursor.offset, static_cast<std::uint8_t>(c.index), static_cast<std::uint8_t>(c.equals)});
  store.bytes.push_back(static_cast<std::uint8_t>(text.size()));
  store.bytes.insert(store.bytes.end(), text.begin(), text.end());
  // The next line starts here: a 5-character text stored at offset 100 takes 6 bytes and leaves
  // the cursor at 106.
  cursor.offset = static_cast<std::uint32_t>(store.bytes.size());
  if (!counted) return;
  Current(rt).LineBytes = static_cast<std::uint16_t>(Current(rt).LineBytes + need);
  rt.defs.sources[static_cast<std::size_t>(index)].stored_lines.push_back(rt.defs.loading.line);
}

// Looks at most five lines into the file; the first line holding "#INC" decides.
IncludeLine ReadIncludeName(std::span<const std::uint8_t> bytes) {
  IncludeLine out;
  LineReader reader(bytes);
  for (int i = 0; i < kIncludeSearchLines && !reader.AtEnd(); ++i) {
    const std::string_view line = reader.NextLine();
    if (line.find(kIncludeMark) == std::string::npos) continue;
    // Read after NextLine, so it already names the line just read. It is kept even when no "="
    // follows and the name stays empty.
    out.line = reader.LineNumber();
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) out.name = Cut(RemoveBlanks(std::string_view(line).substr(eq + 1)), kFileNameLength);
    break;
  }
  return out;
}

void ReserveStore(Runtime& rt, Block block, std::size_t capacity) {
  LineStore& store = rt.defs.stores[static_cast<std::size_t>(block)];
  store.bytes.clear();
  store.bytes.shrink_to_fit();
  // StoreLine never fills past this capacity, so appending does not move the bytes and views of
  // earlier lines stay valid.
  store.bytes.reserve(capacity);
  store.facts.clear();
  store.capacity = capacity;
  store.reserved = true;
  rt.defs.store_cursor = StoreCursor{block, 0};
}

// The store cursor is left alone; if it points into this block, ReserveStore must run before
// another line can be stored.
void ReleaseStore(Runtime& rt, Block block) {
  LineStore& store = rt.defs.stores[static_cast<std::size_t>(block)];
  store.bytes.clear();
  store.bytes.shrink_to_fit();
  store.facts.clear();
  store.facts.shrink_to_fit();
  store.capacity = 0;
  store.reserved = false;
}

}  // namespace slate::defs
