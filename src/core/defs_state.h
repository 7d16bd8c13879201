// The window table, frame slots and line stores that definitions files fill.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace slate::defs {

inline constexpr int kMaxWindows = 245;
inline constexpr int kMaxHotSpots = 13;
inline constexpr int kSlotCount = 15;

// The two slots the engines give feedback in: reminders and the menu clear both, and slot 4 is
// cleared even when it records no window, since feedback is drawn there without the interpreter.
inline constexpr std::uint8_t kFeedbackSlot = 4;
inline constexpr std::array<std::uint8_t, 2> kFeedbackSlots = {kFeedbackSlot, 8};

// Window kinds (WindowDef::Kind) that change how the interpreter runs a window; every other
// value, 0 among them, is an ordinary window.
inline constexpr std::uint8_t kKindNoBox = 1;     // no slot box and no outline are drawn
inline constexpr std::uint8_t kKindOverlay = 11;  // always drawn, never the slot's owner, no box
inline constexpr std::uint8_t kKindModal = 20;    // waits for a click that ends it, then puts the screen back

// Which of the shell's three blocks a stored line lives in.
enum class Block : std::uint8_t { kShared = 0, kInclude = 1, kLesson = 2 };

// A place in a line store: the block and the byte offset in it.
struct StoreCursor {
  Block block = Block::kShared;
  std::uint32_t offset = 0;
};

// What the loader found once in a stored line, so that the readers of a window's lines need not
// look again each time its window runs: the line's command in a window and the place of its first
// "=", both of the line as it runs (its lead expanded).
struct StoredLineFacts {
  std::uint32_t offset = 0;  // the line's length byte in its block
  std::uint8_t command = 0;  // a Command
  std::uint8_t equals = 0;   // 1 for the first character, 0 when there is none
};

// Stored lines back to back, each a length byte and that many characters.
struct LineStore {
  std::vector<std::uint8_t> bytes;  // bytes.size() is the used part
  std::size_t capacity = 0;         // 0: not reserved
  bool reserved = false;
  std::vector<StoredLineFacts> facts;  // one for each stored line, in store order
};

// A box given by its corners, in screen pixels or within a slot.
struct CornerBox {
  std::int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// A hot spot of a window: its box within the window's slot, its look, mark and key.
struct HotSpot : CornerBox {
  std::uint8_t Look = 0;
  std::uint8_t Marked = 0;
  std::uint8_t MarkLetter = 0;
  std::uint8_t Key = 0;
};

struct WindowDef {
  std::string Name;  // at most 10 characters
  std::uint8_t Shown = 0;
  std::uint8_t SlotNo = 0;
  std::uint16_t LineBytes = 0;
  StoreCursor Lines;
  std::uint8_t HotCount = 0;
  std::array<HotSpot, kMaxHotSpots + 1> Hot{};  // 1..13; index 0 unused
  std::int16_t MarkImageC = 0;
  std::int16_t MarkImageN = 0;
  std::int16_t MarkImageQ = 0;
  std::int16_t MarkImageS = 0;
  std::uint8_t HotFillColor = 0;
  std::uint8_t HotFrameColor = 0;
  std::uint8_t HotExtra = 0;
  std::uint8_t Kind = 0;
};

// A frame slot: its box on the screen, its colours, the window it shows.
struct FrameSlot : CornerBox {
  std::uint8_t FillColor = 0, FrameColor = 0;  // no fill: the colour found inside; no frame: no outline
  std::int16_t ShownWindow = 0;
  std::uint8_t CondFailed = 0;
};

// Where a loaded window came from, for the authoring tools: its file, its WIN line, the line of
// each of its stored lines in store order, and each ICO line with the hot spot it numbers.
struct IcoLine {
  int hot_spot = 0;
  int line = 0;
};
struct WindowSource {
  std::string file;
  int win_line = 0;
  std::vector<int> stored_lines;
  std::vector<IcoLine> ico_lines;
};

// The load in progress: the window StoreLine counts lines to, and what a capacity message names.
struct LoadContext {
  std::int16_t window = 0;
  std::string file;
  int line = 0;
};

struct DefsState {
  std::array<WindowDef, kMaxWindows + 1> windows{};  // 1..245; index 0 means no window
  std::array<WindowSource, kMaxWindows + 1> sources{};  // by window index
  std::array<FrameSlot, kSlotCount + 1> slots{};     // 1..15; index 0 unused
  std::array<LineStore, 3> stores;                  // by Block
  StoreCursor store_cursor;
  std::int16_t WindowCount = 0;
  std::int16_t FirstLessonWindow = 0;
  std::int16_t IncludeEnd = 0;
  std::string LessonPath;  // at most 255 characters
  LoadContext loading;
};

}  // namespace slate::defs
