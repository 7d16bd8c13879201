// The window table's accessors: one bound for a window, one answer for the slot of a window.
#include "defs/window_table.h"

#include <algorithm>

#include "core/runtime.h"
#include "defs/lines.h"

namespace slate::defs {

namespace {

// The windows loaded so far; the table never holds more than kMaxWindows.
int LoadedCount(const Runtime& rt) { return std::min<int>(rt.defs.WindowCount, kMaxWindows); }

}  // namespace

std::span<const WindowDef> LoadedWindows(const Runtime& rt) {
  return std::span<const WindowDef>(rt.defs.windows).subspan(1, static_cast<std::size_t>(std::max(LoadedCount(rt), 0)));
}

const WindowDef* WindowAt(const Runtime& rt, std::int16_t index) {
  // Index 0 gives nullptr, which fits LookupWindow's 0 for a window not found.
  if (index < 1 || index > LoadedCount(rt)) return nullptr;
  return &rt.defs.windows[static_cast<std::size_t>(index)];
}

WindowDef* WindowAt(Runtime& rt, std::int16_t index) {
  // The cast to const selects the other overload; without it this function would call itself
  // endlessly. Removing const is sound because the caller's `rt` is not const.
  return const_cast<WindowDef*>(WindowAt(static_cast<const Runtime&>(rt), index));
}

std::string NameOf(const Runtime& rt, std::int16_t index) {
  const WindowDef* w = WindowAt(rt, index);
  return w != nullptr ? w->Name : std::string();
}

const FrameSlot* SlotAt(const Runtime& rt, int slot) {
  if (slot < 1 || slot > kSlotCount) return nullptr;
  return &rt.defs.slots[static_cast<std::size_t>(slot)];
}

FrameSlot* SlotAt(Runtime& rt, int slot) {
  return const_cast<FrameSlot*>(SlotAt(static_cast<const Runtime&>(rt), slot));
}

const FrameSlot* FindSlot(const Runtime& rt, const WindowDef& w) { return SlotAt(rt, w.SlotNo); }

const FrameSlot& SlotOf(const Runtime& rt, const WindowDef& w) {
  // Static, so the returned reference outlives the call. Callers that must tell a missing slot
  // from one at the origin use FindSlot.
  static constexpr FrameSlot kOrigin{};
  const FrameSlot* s = FindSlot(rt, w);
  return s != nullptr ? *s : kOrigin;
}

CornerBox ScreenBoxOf(const Runtime& rt, const WindowDef& w, const HotSpot& h) {
  const FrameSlot& s = SlotOf(rt, w);
  return CornerBox{static_cast<std::int16_t>(s.X1 + h.X1), static_cast<std::int16_t>(s.Y1 + h.Y1),
                   static_cast<std::int16_t>(s.X1 + h.X2), static_cast<std::int16_t>(s.Y1 + h.Y2)};
}

const HotSpot* HotSpotOf(const Runtime& rt, std::int16_t window, int k) {
  const WindowDef* w = WindowAt(rt, window);
  // `k` is checked against the table size, not the window's HotCount, so an entry no ICO line
  // filled can be returned.
  if (w == nullptr || k < 1 || k > kMaxHotSpots) return nullptr;
  return &w->Hot[static_cast<std::size_t>(k)];
}

HotSpot* HotSpotOf(Runtime& rt, std::int16_t window, int k) {
  return const_cast<HotSpot*>(HotSpotOf(static_cast<const Runtime&>(rt), window, k));
}

int HotSpotCount(const WindowDef& w) { return std::min<int>(w.HotCount, kMaxHotSpots); }

// The lesson's first window lies within the table, so its index always fits the start byte.
std::uint8_t SearchStart(const Runtime& rt, std::string_view name) {
  // Matches only at the beginning of the name. SearchWindows begins after the start value, so 1
  // tries window 2 first and window 1 last.
  if (name.rfind("XX", 0) == 0) return 1;
  return static_cast<std::uint8_t>(std::clamp<int>(rt.defs.FirstLessonWindow, 0, 255));
}

StoredLines::Iterator::Iterator(const Runtime* rt, const WindowDef* w, ExpandedLine* room)
    : rt_(rt), w_(w), room_(room), cursor_(w->Lines) {
  const std::size_t block = static_cast<std::size_t>(cursor_.block);
  if (block < rt_->defs.stores.size()) {
    facts_ = &rt_->defs.stores[block].facts;
    const auto first = std::lower_bound(facts_->begin(), facts_->end(), cursor_.offset,
                                        [](const StoredLineFacts& f, std::uint32_t offset) { return f.offset < offset; });
    next_fact_ = static_cast<std::size_t>(first - facts_->begin());
  }
  Read();
}

// The loader's facts of the line when it has them (a window's lines lie one after another in its
// block, as their facts do); the line is classified now when it has none.
void StoredLines::Iterator::Read() {
  done_ = counter_ >= w_->LineBytes;
  if (done_) return;
  line_.at = cursor_;
  line_.raw = ViewRawStoredLine(*rt_, cursor_, counter_);
  line_.room = room_;
  if (facts_ != nullptr && next_fact_ < facts_->size() && (*facts_)[next_fact_].offset == line_.at.offset) {
    const StoredLineFacts& f = (*facts_)[next_fact_++];
    line_.command = f.command;
    line_.equals = f.equals;
    return;
  }
  const Classified c = ClassifyLine(line_.text(), true);
  line_.command = c.index;
  line_.equals = c.equals;
}

std::string FindSeeTarget(const Runtime& rt, std::int16_t index) {
  const WindowDef* w = WindowAt(rt, index);
  if (w == nullptr) return {};
  for (const StoredLine& stored : StoredLines(rt, *w)) {
    if (stored.command == kSEE) {
      int position = stored.equals;
      return Cut(NextField(stored.text(), position), kNameLength);
    }
  }
  return {};
}

}  // namespace slate::defs
