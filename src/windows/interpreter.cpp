// The window interpreter: draw test, slot box, body lines, hot spots and the modal wait.
#include "windows/interpreter.h"

#include <algorithm>
#include <string>

#include "defs/lines.h"
#include "gfx/font.h"
#include "gfx/pointer.h"
#include "gfx/surface.h"
#include "core/runtime.h"
#include "gfx/sound.h"
#include "vars/iflines.h"
#include "vars/variables.h"
#include "windows/commands.h"
#include "windows/slots.h"

namespace slate::windows {

namespace {

constexpr std::size_t kNameLength = 10;
constexpr int kModalChoicePauseMs = 60;
constexpr int kSlotFlashMs = 200;
constexpr std::uint8_t kFlashColour = 8;

// Counts one interpreter call in progress for as long as it runs.
class NestingLevel {
 public:
  explicit NestingLevel(WindowsState& state) : state_(state) { ++state_.nesting; }
  ~NestingLevel() { --state_.nesting; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

 private:
  WindowsState& state_;
};

bool ValidWindow(const Runtime& rt, std::int16_t index) {
  return index >= 1 && index <= std::min<int>(rt.defs.WindowCount, defs::kMaxWindows);
}

bool ValidSlot(std::uint8_t slot) { return slot >= 1 && slot <= defs::kSlotCount; }

bool EndsModalWait(std::uint8_t key) {
  return key == 'Z' || key == 'X' || key == 'x' || key == 'H';
}

enum class LineOutcome { kNext, kJumped };

// Runs one body line; kJumped when an IFI line has run another window in this one's place.
LineOutcome RunBodyLine(Runtime& rt, WindowRun& run, std::int16_t& index, std::string_view line) {
  const defs::Classified c = defs::ClassifyLine(line, true, '#');
  switch (c.index) {
    case defs::kPlain:
      PlainTextLine(rt, run, line);
      break;
    case defs::kIFI: {
      std::uint8_t key = 0;
      std::string target;
      if (vars::EvalIfLine(rt, run.index, 0, line, key, target)) {
        index = LookupWindow(rt, target, 1);
        RunWindow(rt, index);
        return LineOutcome::kJumped;
      }
      const std::uint8_t slot = rt.defs.windows[static_cast<std::size_t>(run.index)].SlotNo;
      if (ValidSlot(slot)) rt.defs.slots[slot].CondFailed = 1;
      break;
    }
    case defs::kCLE:
      CommandCLE(rt, run, c.equals, line);
      break;
    case defs::kPAI:
      CommandPAI(rt, run, c.equals, line);
      break;
    case defs::kBAR:
      CommandBAR(rt, run, c.equals, line);
      break;
    case defs::kTEX:
      CommandTEX(rt, run, c.equals, line);
      break;
    case defs::kPIC:
      CommandPIC(rt, run, c.equals, line);
      break;
    case defs::kSPR:
      CommandSPR(rt, run, c.equals, line);
      break;
    case defs::kPAL:
      CommandPAL(rt, run, c.equals, line);
      break;
    case defs::kASS:
      vars::SetVariable(rt, line, c.equals);
      break;
    case defs::kSHO:
      CommandSHO(rt, run, c.equals, line);
      break;
    case defs::kCHA:
      CommandCHA(rt, run, c.equals, line);
      break;
    default:
      // The other keywords are read by the loader, the condition readers and the engines.
      break;
  }
  return LineOutcome::kNext;
}

// Waits for the click that ends a modal window, then puts back the area under its slot.
void ModalWait(Runtime& rt, WindowRun& run, std::int16_t& index) {
  const defs::WindowDef& w = rt.defs.windows[static_cast<std::size_t>(run.index)];
  std::uint8_t hs = 0;
  for (;;) {
    gfx::MouseShow(rt);
    std::int16_t buttons = 0, x = 0, y = 0;
    gfx::MouseRead(rt, buttons, x, y);
    rt.win.runs_without_input = 0;  // the learner was asked: the windows after this are new work
    if ((buttons & 3) == 0) continue;
    // The press is not waited out: a button held over a hot spot that does not end the wait
    // beeps on every poll.
    gfx::ToneBeep(rt);
    hs = HotSpotAt(rt, w, x, y);
    if (hs > 0) gfx::ToneBeep(rt);
    if (w.HotCount == 0) break;
    if (hs > 0 && EndsModalWait(w.Hot[hs].Key)) break;
  }
  RestoreUnderSlot(rt, w.SlotNo, run.saved);
  run.saved.clear();
  index = run.index;
  rt.win.ChosenKey = hs > 0 ? w.Hot[hs].Key : 0;
  rt.plat.PauseMs(kModalChoicePauseMs);
  rt.win.ChosenHotSpot = hs;
}

}  // namespace

void RunWindow(Runtime& rt, std::int16_t& index) {
  // A window that runs itself through SHO or IFI lines would otherwise nest without end.
  if (rt.win.nesting >= kMaxNesting) return;
  if (rt.win.nesting == 0) {
    rt.win.runs_without_input = 0;
  } else if (++rt.win.runs_without_input > kMaxRunsWithoutInput) {
    return;
  }
  NestingLevel level(rt.win);

  WindowRun run;
  run.index = ValidWindow(rt, index) ? index : 0;
  defs::WindowDef& w = rt.defs.windows[static_cast<std::size_t>(run.index)];
  run.modal = run.index != 0 && w.Kind == 20;
  if (run.modal) run.saved = SaveUnderSlot(rt, w.SlotNo);
  rt.win.ChosenKey = 0;
  rt.input.immediate_h_returns = 0;

  if (run.index == 0) return;
  const bool has_slot = ValidSlot(w.SlotNo);
  const bool overlay = w.Kind == 11;
  if (!overlay && !(has_slot && rt.defs.slots[w.SlotNo].ShownWindow != run.index)) {
    w.Shown = 1;  // asked for, though already on screen (or without a slot)
    return;
  }
  rt.trace.Line("window", {w.Name});
  if (!overlay) rt.defs.slots[w.SlotNo].ShownWindow = run.index;
  w.Shown = 1;
  run.cursor = w.Lines;
  run.counter = 0;
  run.text_line_y = 4;
  gfx::MouseHide(rt);

  const defs::FrameSlot& s = SlotOf(rt, w);
  // The outline's colour stays in force: plain lines before any TEX line are drawn in it.
  if (w.Kind != 1 && !overlay) PaintSlotBox(rt, s);
  if (rt.shell.AuthoringMode) {
    gfx::SetColor(rt, 15);
    gfx::DrawSmallText(rt, s.X1 + 5, s.Y1 + 5, w.Name, 3);
  }
  if (has_slot) rt.defs.slots[w.SlotNo].CondFailed = 0;

  while (run.counter < w.LineBytes) {
    const std::uint16_t before = run.counter;
    const std::string line = defs::ReadStoredLine(rt, run.cursor, run.counter);
    // A jump returns at once: no more lines, no hot spots, no wait; a saved area is dropped.
    if (RunBodyLine(rt, run, index, line) == LineOutcome::kJumped) return;
    if (run.counter <= before) break;  // a reader that cannot advance ends the lines
  }

  const int hot_count = std::min<int>(w.HotCount, defs::kMaxHotSpots);
  for (int k = 1; k <= hot_count; ++k) DrawHotSpot(rt, run.index, static_cast<std::uint8_t>(k));
  gfx::SetColor(rt, 0);
  if (run.modal) ModalWait(rt, run, index);
}

void RunNamedWindow(Runtime& rt, std::string_view name) {
  const std::string wanted = defs::Cut(name, kNameLength);
  const bool shared_first = wanted.rfind("XX", 0) == 0;
  const int start = shared_first ? 1 : std::clamp<int>(rt.defs.FirstLessonWindow, 0, 255);
  std::int16_t i = LookupWindow(rt, wanted, static_cast<std::uint8_t>(start));
  if (i != 0) {
    const defs::WindowDef& w = rt.defs.windows[static_cast<std::size_t>(i)];
    if (w.Kind != 20 && ValidSlot(w.SlotNo)) {
      defs::FrameSlot& s = rt.defs.slots[w.SlotNo];
      gfx::MouseHide(rt);
      s.ShownWindow = 0;  // so that the window is drawn again even when it is on screen
      const std::uint8_t before = gfx::GetPixel(rt, s.X1 + 3, s.Y1 + 3);
      gfx::FillBox(rt, s.X1, s.Y1, s.X2, s.Y2, kFlashColour);
      rt.plat.PauseMs(kSlotFlashMs);
      gfx::FillBox(rt, s.X1, s.Y1, s.X2, s.Y2, before);
    }
  }
  RunWindow(rt, i);
}

}  // namespace slate::windows
