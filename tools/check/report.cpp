// Which findings the checker reports, and in what order.
#include "check/report.h"

#include <algorithm>

namespace slate::check {

void Report::NoteFile(const std::string& file) {
  // The right side is evaluated before order_[file] inserts, so the first file gets 0 and the next
  // 1. A file noted again keeps its place.
  if (!order_.count(file)) order_[file] = static_cast<int>(order_.size());
}

std::vector<Finding> Report::Final() const {
  std::vector<Finding> out;
  for (const auto& [finding, lessons] : seen_) {
    const bool keep = lessons.count(kAlways) || finding.severity == Severity::kError || Covers(lessons, finding.file);
    if (keep) out.push_back(finding);
  }
  std::stable_sort(out.begin(), out.end(), [&](const Finding& a, const Finding& b) {
    const int fa = Order(a.file), fb = Order(b.file);
    if (fa != fb) return fa < fb;
    if (a.line != b.line) return a.line < b.line;
    if (a.column != b.column) return a.column < b.column;
    return a.severity < b.severity;
  });
  return out;
}

void Report::Add(Finding f, int lesson) {
  // This has to read f.file before the next line moves f away.
  NoteFile(f.file);
  seen_[std::move(f)].insert(lesson);
}

bool Report::Covers(const std::set<int>& lessons, const std::string& file) const {
  const auto it = loaded_.find(file);
  if (it == loaded_.end()) return true;
  // With a file loaded by lessons 1, 2 and 3, a warning seen in 1 and 3 only is dropped.
  return std::includes(lessons.begin(), lessons.end(), it->second.begin(), it->second.end());
}

int Report::Order(const std::string& file) const {
  const auto it = order_.find(file);
  return it == order_.end() ? static_cast<int>(order_.size()) : it->second;
}

std::string FormatFinding(const Finding& f) {
  const std::string column = f.column > 0 ? ":" + std::to_string(f.column) : "";
  // The severity's word stays as written in every language: editors find findings by it, as
  // they find a compiler's, and only the message that follows is translated.
  const char* severity = f.severity == Severity::kError ? "error" : "warning";
  return f.file + ":" + std::to_string(f.line) + column + ": " + severity + ": " + f.message;
}

}  // namespace slate::check
