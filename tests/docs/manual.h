// The course author's manual as its tests read it: the fenced blocks with their marks, the
// headings and the links of docs/authoring.md.
//
// A block's info string names what it is: its kind, then the example it belongs to and the
// file it is, as in "lesson shalom SHALOM.txt". Blocks of one example make one course folder;
// the kinds are listed in kBlockKinds.
#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/rig.h"

namespace slate::docs {

using testing::ReadText;

// What a fenced block of the manual can be.
enum class Kind {
  kLesson,  // a definitions file in reading order (UTF-8): loaded by the tests, written as slate-text writes it
  kScript,  // an input script: parsed, written as it stands
  kFile,    // any other file of a course (a drawing, a font source, lesson text): written as it stands
  kSh,      // commands: run in the example's folder when the block names an example, else only shown
  kTrace,   // a trace: compared with the file it names, or with the run of the example's lesson
  kOutput,  // what the example's last commands printed, standard output then standard error
  kText,    // anything else shown to the reader, checked by nothing
};

struct KindName {
  Kind kind;
  std::string_view word;
};
// The first word of an info string for each kind.
inline constexpr std::array<KindName, 7> kBlockKinds{{
    {Kind::kLesson, "lesson"},
    {Kind::kScript, "script"},
    {Kind::kFile, "file"},
    {Kind::kSh, "sh"},
    {Kind::kTrace, "trace"},
    {Kind::kOutput, "output"},
    {Kind::kText, "text"},
}};

struct Block {
  std::string info;     // the info string as written
  bool known = false;   // its first word is one of kBlockKinds
  Kind kind = Kind::kText;
  std::string example;  // the example (course folder) it belongs to; empty: only shown
  std::string name;     // the file it is or names; may be empty
  std::string text;     // its lines, each ending in a line feed
  int line = 0;         // the line of its opening fence in the manual
};

struct Heading {
  int level = 0;
  std::string text;
  int line = 0;
};

struct Manual {
  std::filesystem::path path;
  std::vector<std::string> lines;
  std::vector<Block> blocks;
  std::vector<Heading> headings;
};

// The manual's path in the source tree.
inline std::filesystem::path ManualPath() { return std::filesystem::path(SLATE_SOURCE_DIR) / "docs" / "authoring.md"; }

// The text split at line feeds, without them.
inline std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The blank-separated words of a text.
inline std::vector<std::string> Words(std::string_view text) {
  std::istringstream in{std::string(text)};
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// A block whose info string is `info`, its kind and names read from it.
inline Block BlockOf(const std::string& info, int line) {
  Block b;
  b.info = info;
  b.line = line;
  const std::vector<std::string> words = Words(info);
  if (words.empty()) return b;
  for (const KindName& k : kBlockKinds) {
    if (words[0] != k.word) continue;
    b.known = true;
    b.kind = k.kind;
  }
  if (words.size() > 1) b.example = words[1];
  if (words.size() > 2) b.name = words[2];
  return b;
}

// The heading a line is, when it is one (a "#" run, a blank, the text).
inline bool ReadHeading(const std::string& line, int number, Heading& out) {
  const std::size_t hashes = line.find_first_not_of('#');
  if (hashes == 0 || hashes == std::string::npos || line[hashes] != ' ') return false;
  out = Heading{static_cast<int>(hashes), line.substr(hashes + 1), number};
  return true;
}

// Reads a Markdown file's fenced blocks (``` at the start of a line) and its headings.
inline Manual ReadManual(const std::filesystem::path& path) {
  Manual m;
  m.path = path;
  m.lines = SplitLines(ReadText(path));
  constexpr std::string_view kFence = "```";
  Block* open = nullptr;
  for (std::size_t i = 0; i < m.lines.size(); ++i) {
    const std::string& line = m.lines[i];
    const int number = static_cast<int>(i) + 1;
    if (open != nullptr) {
      if (line == kFence) {
        open = nullptr;
      } else {
        open->text += line + "\n";
      }
      continue;
    }
    if (line.rfind(kFence, 0) == 0) {
      m.blocks.push_back(BlockOf(line.substr(kFence.size()), number));
      open = &m.blocks.back();
      continue;
    }
    Heading h;
    if (ReadHeading(line, number, h)) m.headings.push_back(h);
  }
  return m;
}

// The manual of this source tree, read once.
inline const Manual& TheManual() {
  static const Manual manual = ReadManual(ManualPath());
  return manual;
}

// The names of the examples, in the order they first appear.
inline std::vector<std::string> ExampleNames(const Manual& m) {
  std::vector<std::string> names;
  for (const Block& b : m.blocks) {
    if (b.example.empty() || std::find(names.begin(), names.end(), b.example) != names.end()) continue;
    names.push_back(b.example);
  }
  return names;
}

// The blocks of one example, in the manual's order.
inline std::vector<const Block*> BlocksOf(const Manual& m, std::string_view example) {
  std::vector<const Block*> out;
  for (const Block& b : m.blocks) {
    if (b.example == example) out.push_back(&b);
  }
  return out;
}

// "docs/authoring.md:LINE", for messages that send the reader to a block.
inline std::string Where(const Block& b) { return "docs/authoring.md:" + std::to_string(b.line); }

}  // namespace slate::docs
