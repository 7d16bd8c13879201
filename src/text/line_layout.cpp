// Lays out definitions lines as the loader and the window interpreter read them.
#include "text/line_layout.h"

#include "defs/command_fields.h"
#include "defs/commands.h"

namespace slate::text {
namespace {

// Lines the loader acts on itself instead of storing them in the window.
bool KeptByLoader(int index) { return defs::RowOf(index).phase == defs::Phase::kLoad; }

// A stored line runs with its lead character turned into blanks; `lead_blanks` is how many,
// so that a position in the executed line maps back to position (p - lead_blanks + 1).
std::size_t LeadBlanks(std::string_view line) { return defs::ExpandLead(line.substr(0, 1)).size(); }

std::vector<Range> DrawnText(std::string_view line, int executed_index, std::string_view executed) {
  const std::size_t blanks = LeadBlanks(line);
  if (executed.size() <= blanks) return {};
  if (executed_index == defs::kPlain) return {Range{1, 1 + executed.size() - blanks}};
  if (executed_index != defs::kBAR) return {};
  const int equals = defs::ClassifyLine(executed, true).equals;
  const defs::BarFields bar = defs::ReadBarFields(executed, equals);
  if (bar.title.empty() || bar.title_begin < blanks) return {};
  const std::size_t begin = bar.title_begin - blanks + 1;
  return {Range{begin, begin + bar.title.size()}};
}

}  // namespace

bool LineLayout::SameMeaning(const LineLayout& other) const {
  return loader.index == other.loader.index && loader.equals == other.loader.equals && executed == other.executed &&
         stored == other.stored && text == other.text && in_window_after == other.in_window_after;
}

LineLayout LayOutLine(std::string_view line, bool in_window) {
  LineLayout out;
  out.loader = defs::ClassifyLine(line, in_window);
  out.in_window_after = in_window;
  if (out.loader.index == defs::kWIN) out.in_window_after = true;
  if (out.loader.index == defs::kEND) out.in_window_after = false;
  out.stored = in_window && !KeptByLoader(out.loader.index);
  if (out.stored) {
    const std::string executed = defs::ExpandLead(line);
    out.executed = defs::ClassifyLine(executed, true).index;
    out.text = DrawnText(line, out.executed, executed);
  }
  return out;
}

}  // namespace slate::text
