// The window interpreter: draw test, slot box, body lines, hot spots and the modal wait.
#include "windows/interpreter.h"

#include <array>
#include <string>

#include "core/runtime.h"
#include "defs/lines.h"
#include "defs/lookup.h"
#include "defs/window_table.h"
#include "gfx/font.h"
#include "gfx/pointer.h"
#include "gfx/sound.h"
#include "gfx/surface.h"
#include "vars/iflines.h"
#include "windows/commands.h"
#include "windows/hot_spots.h"
#include "windows/slots.h"

namespace slate::windows {

namespace {

constexpr int kModalChoicePauseMs = 60;
constexpr int kSlotFlashMs = 200;
constexpr std::uint8_t kFlashColour = 8;
constexpr int kFirstTextLineY = 4;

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

using CommandHandler = void (*)(Runtime& rt, WindowRun& run, int position, std::string_view line);

// The handlers of the commands that act when their window runs. IFI, which can put another
// window in this one's place, is taken apart by the interpreter itself.
struct Handled {
  int command;
  CommandHandler handler;
};
constexpr Handled kHandled[] = {
    {defs::kCLE, CommandCLE}, {defs::kPAI, CommandPAI}, {defs::kBAR, CommandBAR}, {defs::kTEX, CommandTEX},
    {defs::kPIC, CommandPIC}, {defs::kSPR, CommandSPR}, {defs::kPAL, CommandPAL}, {defs::kASS, CommandASS},
    {defs::kSHO, CommandSHO}, {defs::kCHA, CommandCHA},
};

// The handlers by command number.
constexpr std::array<CommandHandler, defs::kCommandCount> kHandlers = [] {
  std::array<CommandHandler, defs::kCommandCount> h{};
  for (const Handled& entry : kHandled) h[static_cast<std::size_t>(entry.command)] = entry.handler;
  return h;
}();

// Every command that the command table says runs has its handler here, and no other has one.
constexpr bool HandlersMatchTheCommandTable() {
  for (int k = 0; k < defs::kCommandCount; ++k) {
    const defs::Phase phase = defs::RowOf(k).phase;
    const bool runs = phase == defs::Phase::kRun || phase == defs::Phase::kLoadAndRun;
    int handlers = k == defs::kIFI ? 1 : 0;
    for (const Handled& entry : kHandled) handlers += entry.command == k ? 1 : 0;
    if (handlers != (runs ? 1 : 0)) return false;
  }
  return true;
}
static_assert(HandlersMatchTheCommandTable());

bool EndsModalWait(std::uint8_t key) { return key == 'Z' || key == 'X' || key == 'x' || key == 'H'; }

// What one body line did: nothing to the window's course, or put another window in its place.
struct LineOutcome {
  bool jumped = false;
  std::int16_t last_run = 0;  // after a jump: the window that ran last
};

// A window-level IFI line whose condition holds runs its target instead of the rest of the
// window; one that does not hold marks the window's slot as having failed a condition.
LineOutcome RunIfiLine(Runtime& rt, const WindowRun& run, std::string_view line) {
  std::uint8_t key = 0;
  std::string target;
  if (vars::EvalIfLine(rt, run.index, 0, line, key, target)) {
    return {true, RunWindow(rt, defs::LookupWindow(rt, target, 1))};
  }
  if (defs::FrameSlot* s = defs::SlotAt(rt, defs::WindowAt(rt, run.index)->SlotNo)) s->CondFailed = 1;
  return {};
}

// Runs a stored line by the command the loader found in it.
LineOutcome RunBodyLine(Runtime& rt, WindowRun& run, const defs::StoredLine& stored) {
  const std::string_view line = stored.text();
  if (stored.command == defs::kPlain) {
    PlainTextLine(rt, run, line);
  } else if (stored.command == defs::kIFI) {
    return RunIfiLine(rt, run, line);
  } else if (const CommandHandler handler = kHandlers[static_cast<std::size_t>(stored.command)]) {
    handler(rt, run, stored.equals, line);
  }
  // The other commands are read by the loader, the condition readers and the engines.
  return {};
}

// Waits for the click that ends a modal window, then puts back the area under its slot.
void ModalWait(Runtime& rt, WindowRun& run) {
  const defs::WindowDef& w = *defs::WindowAt(rt, run.index);
  const seen::WaitingOn waiting(rt, run.index, HotSpotBoxes(rt, run.index));
  std::uint8_t hs = 0;
  for (;;) {
    gfx::MouseShow(rt);
    const gfx::PointerRead read = gfx::MouseRead(rt);
    rt.win.runs_without_input = 0;  // the learner was asked: the windows after this are new work
    if ((read.buttons & 3) == 0) continue;
    // The press is not waited out: a button held over a hot spot that does not end the wait
    // beeps on every poll.
    gfx::ToneBeep(rt);
    hs = HotSpotAt(rt, w, read.x, read.y);
    if (hs > 0) gfx::ToneBeep(rt);
    if (w.HotCount == 0) break;
    if (hs > 0 && EndsModalWait(w.Hot[hs].Key)) break;
  }
  RestoreUnderSlot(rt, w.SlotNo, run.saved);
  run.saved.clear();
  rt.win.ChosenKey = hs > 0 ? w.Hot[hs].Key : 0;
  rt.plat.PauseMs(kModalChoicePauseMs);
  rt.win.ChosenHotSpot = hs;
}

// Whether the window comes to the screen: an overlay always, any other window only into a slot
// that does not show it already.
bool PassesDrawTest(const Runtime& rt, const defs::WindowDef& w, std::int16_t index) {
  if (defs::IsOverlay(w)) return true;
  const defs::FrameSlot* s = defs::FindSlot(rt, w);
  return s != nullptr && s->ShownWindow != index;
}

// The window's slot box (outline and all) and, for authors, its name in the corner.
void DrawFrame(Runtime& rt, const defs::WindowDef& w) {
  const defs::FrameSlot& s = defs::SlotOf(rt, w);
  // The outline's colour stays in force: plain lines before any TEX line are drawn in it.
  if (defs::PaintsSlotBox(w)) PaintSlotBox(rt, s);
  if (rt.shell.AuthoringMode) {
    gfx::SetColor(rt, 15);
    gfx::DrawSmallText(rt, s.X1 + 5, s.Y1 + 5, w.Name, 3);
  }
}

}  // namespace

std::int16_t RunWindow(Runtime& rt, std::int16_t index) {
  // A window that runs itself through SHO or IFI lines would otherwise nest without end.
  if (rt.win.nesting >= kMaxNesting) return index;
  if (rt.win.nesting == 0) {
    rt.win.runs_without_input = 0;
  } else if (++rt.win.runs_without_input > kMaxRunsWithoutInput) {
    return index;
  }
  NestingLevel level(rt.win);

  defs::WindowDef* found = defs::WindowAt(rt, index);
  WindowRun run;
  run.index = found != nullptr ? index : 0;
  run.modal = found != nullptr && defs::IsModal(*found);
  if (run.modal) run.saved = SaveUnderSlot(rt, found->SlotNo);
  rt.win.ChosenKey = 0;
  rt.input.immediate_h_returns = 0;
  if (found == nullptr) return index;

  defs::WindowDef& w = *found;
  if (!PassesDrawTest(rt, w, index)) {
    w.Shown = 1;  // asked for, though already on screen (or without a slot)
    return index;
  }
  rt.trace.Line("window", {w.Name});
  seen::NoteWindowDrawn(rt, index);
  defs::FrameSlot* slot = defs::SlotAt(rt, w.SlotNo);  // there is one unless the window is an overlay
  if (!defs::IsOverlay(w)) slot->ShownWindow = index;
  w.Shown = 1;
  run.text_line_y = kFirstTextLineY;
  gfx::MouseHide(rt);
  DrawFrame(rt, w);
  if (slot != nullptr) slot->CondFailed = 0;

  for (const defs::StoredLine& stored : defs::StoredLines(rt, w)) {
    // A jump returns at once: no more lines, no hot spots, no wait; a saved area is dropped.
    const LineOutcome outcome = RunBodyLine(rt, run, stored);
    if (outcome.jumped) return outcome.last_run;
  }

  for (int k = 1; k <= defs::HotSpotCount(w); ++k) DrawHotSpot(rt, run.index, static_cast<std::uint8_t>(k));
  gfx::SetColor(rt, 0);
  if (run.modal) ModalWait(rt, run);
  return index;
}

void RunNamedWindow(Runtime& rt, std::string_view name) {
  const std::string wanted = defs::Cut(name, defs::kNameLength);
  const std::int16_t i = defs::LookupWindow(rt, wanted, defs::SearchStart(rt, wanted));
  const defs::WindowDef* w = defs::WindowAt(rt, i);
  if (w != nullptr && !defs::IsModal(*w)) {
    if (defs::FrameSlot* s = defs::SlotAt(rt, w->SlotNo)) {
      gfx::MouseHide(rt);
      s->ShownWindow = 0;  // so that the window is drawn again even when it is on screen
      const std::uint8_t before = gfx::GetPixel(rt, s->X1 + 3, s->Y1 + 3);
      gfx::FillBox(rt, s->X1, s->Y1, s->X2, s->Y2, kFlashColour);
      rt.plat.PauseMs(kSlotFlashMs);
      gfx::FillBox(rt, s->X1, s->Y1, s->X2, s->Y2, before);
    }
  }
  RunWindow(rt, i);
}

}  // namespace slate::windows
