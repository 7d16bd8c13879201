// The window table: the one way to reach a window by index, its frame slot, its hot spots and its
// stored lines, and where a search for a name starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/defs_state.h"
#include "core/runtime_fwd.h"
#include "defs/lines.h"

namespace slate::defs {

// The longest name the definitions give a window, a path field or a lesson to chain to; a
// longer name is cut to it.
inline constexpr std::size_t kNameLength = 10;

// The loaded windows, window 1 first: element i is window i + 1.
std::span<const WindowDef> LoadedWindows(const Runtime& rt);
// Window `index` when it is one of the loaded windows (1..WindowCount), else nullptr; the second
// form lets the caller change it.
const WindowDef* WindowAt(const Runtime& rt, std::int16_t index);
WindowDef* WindowAt(Runtime& rt, std::int16_t index);
// The name of window `index`, or empty when there is no such window.
std::string NameOf(const Runtime& rt, std::int16_t index);

// Frame slot `slot` (1..15), or nullptr for any other number; the second form lets the caller
// change it.
const FrameSlot* SlotAt(const Runtime& rt, int slot);
FrameSlot* SlotAt(Runtime& rt, int slot);
// The slot record of the window's slot, or nullptr when the window has none (slot 0 or a number
// out of range).
const FrameSlot* FindSlot(const Runtime& rt, const WindowDef& w);
// The frame slot a window is drawn in; a window without a slot (an overlay of slot 0) is placed
// at the screen origin.
const FrameSlot& SlotOf(const Runtime& rt, const WindowDef& w);

// Hot spot k (1..13) of window `window`, or nullptr when either is out of range; the second form
// lets the caller change it.
const HotSpot* HotSpotOf(const Runtime& rt, std::int16_t window, int k);
HotSpot* HotSpotOf(Runtime& rt, std::int16_t window, int k);
// The hot spots of the window that count: 1 to this (its ICO lines, at most 13).
int HotSpotCount(const WindowDef& w);
// A hot spot's box on the screen: its corners moved by its window's slot (SlotOf).
CornerBox ScreenBoxOf(const Runtime& rt, const WindowDef& w, const HotSpot& h);

// Whether the window's kind makes it modal: it waits for a click that ends it.
inline bool IsModal(const WindowDef& w) { return w.Kind == kKindModal; }
// Whether the window is an overlay: always drawn, never its slot's owner.
inline bool IsOverlay(const WindowDef& w) { return w.Kind == kKindOverlay; }
// Whether the interpreter paints the window's slot box before its lines.
inline bool PaintsSlotBox(const WindowDef& w) { return w.Kind != kKindNoBox && w.Kind != kKindOverlay; }

// Where a search for `name` starts: a name beginning with "XX" is a shared window's and is
// searched from the table's first window, every other name from the lesson's first window.
std::uint8_t SearchStart(const Runtime& rt, std::string_view name);

// One stored line of a window: where its length byte lies in the store, its text as stored, and
// what the loader found in it.
struct StoredLine {
  StoreCursor at;
  std::string_view raw;  // as stored: the lead character not yet expanded
  int command = 0;       // its command in a window (a Command)
  int equals = 0;        // where its first "=" stands in text() (1 for the first character), 0 for none
  ExpandedLine* room = nullptr;

  // The line as it runs, its lead expanded: made when asked for, since most readers look only
  // for a command, and valid until the next line is read.
  std::string_view text() const { return ExpandLeadInto(raw, *room); }
};

// A window's stored lines in order, for a range-for. Every line read moves on at least one byte,
// so the walk always ends; a line outside its block reads as empty. The views of a line are of
// the store and of the range, valid until the next line is read; the range is read once, by one
// iterator at a time.
class StoredLines {
 public:
  // The stored lines of window `w` of the runtime's table.
  StoredLines(const Runtime& rt, const WindowDef& w) : rt_(rt), w_(w) {}

  class Iterator {
   public:
    using value_type = StoredLine;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    // Reads the window's first line.
    Iterator(const Runtime* rt, const WindowDef* w, ExpandedLine* room);
    const StoredLine& operator*() const { return line_; }
    const StoredLine* operator->() const { return &line_; }
    Iterator& operator++() {
      Read();
      return *this;
    }
    void operator++(int) { Read(); }
    bool operator==(std::default_sentinel_t) const { return done_; }

   private:
    void Read();
    const Runtime* rt_ = nullptr;
    const WindowDef* w_ = nullptr;
    ExpandedLine* room_ = nullptr;
    const std::vector<StoredLineFacts>* facts_ = nullptr;  // of the window's block, when it has one
    std::size_t next_fact_ = 0;
    StoreCursor cursor_;
    std::uint16_t counter_ = 0;
    StoredLine line_;
    bool done_ = true;
  };

  Iterator begin() const { return Iterator(&rt_, &w_, &room_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  const Runtime& rt_;
  const WindowDef& w_;
  mutable ExpandedLine room_;  // the line being read, as it runs
};

// The name on the window's first SEE line (cut to 10 characters), or empty.
std::string FindSeeTarget(const Runtime& rt, std::int16_t index);

}  // namespace slate::defs
