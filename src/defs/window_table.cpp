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

const WindowDef* WindowAt(const Runtime& rt, std::int16_t index) {
  if (index < 1 || index > LoadedCount(rt)) return nullptr;
  return &rt.defs.windows[static_cast<std::size_t>(index)];
}

WindowDef* WindowAt(Runtime& rt, std::int16_t index) {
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
  if (w == nullptr || k < 1 || k > kMaxHotSpots) return nullptr;
  return &w->Hot[static_cast<std::size_t>(k)];
}

HotSpot* HotSpotOf(Runtime& rt, std::int16_t window, int k) {
  return const_cast<HotSpot*>(HotSpotOf(static_cast<const Runtime&>(rt), window, k));
}

int HotSpotCount(const WindowDef& w) { return std::min<int>(w.HotCount, kMaxHotSpots); }

// The lesson's first window lies within the table, so its index always fits the start byte.
std::uint8_t SearchStart(const Runtime& rt, std::string_view name) {
  if (name.rfind("XX", 0) == 0) return 1;
  return static_cast<std::uint8_t>(std::clamp<int>(rt.defs.FirstLessonWindow, 0, 255));
}

void StoredLines::Iterator::Read() {
  done_ = counter_ >= w_->LineBytes;
  if (done_) return;
  line_.at = cursor_;
  line_.raw = ReadRawStoredLine(*rt_, cursor_, counter_);
}

std::string FindSeeTarget(const Runtime& rt, std::int16_t index) {
  const WindowDef* w = WindowAt(rt, index);
  if (w == nullptr) return {};
  for (const StoredLine& stored : StoredLines(rt, *w)) {
    const std::string line = ExpandLead(stored.raw);
    const Classified c = ClassifyLine(line, true);
    if (c.index == kSEE) {
      int position = c.equals;
      return Cut(NextField(line, position), kNameLength);
    }
  }
  return {};
}

}  // namespace slate::defs
