// Lays out definitions lines as the loader and the window interpreter read them.
#include "common/line_layout.h"

#include "windows/commands.h"

namespace slate::text {
namespace {

constexpr char kMarker = '#';

// Lines the loader acts on itself instead of storing them in the window.
bool KeptByLoader(int index) {
  return index == defs::kWIN || index == defs::kEND || index == defs::kFRA || index == defs::kICO ||
         index == defs::kGIC || index == defs::kPAT;
}

// A stored line runs with its lead character turned into blanks; `lead_blanks` is how many,
// so that a position in the executed line maps back to position (p - lead_blanks + 1).
std::size_t LeadBlanks(std::string_view line) { return defs::ExpandLead(line.substr(0, 1)).size(); }

std::vector<Range> DrawnText(std::string_view line, int executed_index, std::string_view executed) {
  const std::size_t blanks = LeadBlanks(line);
  if (executed.size() <= blanks) return {};
  if (executed_index == defs::kPlain) return {Range{1, 1 + executed.size() - blanks}};
  if (executed_index != defs::kBAR) return {};
  const int equals = defs::ClassifyLine(executed, true, kMarker).equals;
  const windows::TextSpan title = windows::BarTitleSpan(executed, equals);
  if (title.length == 0 || title.begin < blanks) return {};
  const std::size_t begin = title.begin - blanks + 1;
  return {Range{begin, begin + title.length}};
}

}  // namespace

bool LineLayout::SameMeaning(const LineLayout& other) const {
  return loader.index == other.loader.index && loader.equals == other.loader.equals && executed == other.executed &&
         stored == other.stored && text == other.text && in_window_after == other.in_window_after;
}

LineLayout LayOutLine(std::string_view line, bool in_window) {
  LineLayout out;
  out.loader = defs::ClassifyLine(line, in_window, kMarker);
  out.in_window_after = in_window;
  if (out.loader.index == defs::kWIN) out.in_window_after = true;
  if (out.loader.index == defs::kEND) out.in_window_after = false;
  out.stored = in_window && !KeptByLoader(out.loader.index);
  if (out.stored) {
    const std::string executed = defs::ExpandLead(line);
    out.executed = defs::ClassifyLine(executed, true, kMarker).index;
    out.text = DrawnText(line, out.executed, executed);
  } else if (!in_window && out.loader.index == defs::kPlain && line.find(kMarker) == std::string_view::npos &&
             !line.empty()) {
    out.text = {Range{0, line.size()}};
  }
  return out;
}

}  // namespace slate::text
