// The documents' links lead somewhere: files that exist and headings of the manual; and the
// README still opens with its two commands and leads to the three documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "docs/manual.h"

namespace slate::docs {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = SLATE_SOURCE_DIR;

// The documents whose links are followed.
const std::vector<fs::path> kDocuments = {kSource / "README.md", kSource / "docs" / "authoring.md",
                                          kSource / "docs" / "architecture.md"};

// The targets of the Markdown links "[text](target)" of a document, outside code blocks.
std::vector<std::string> LinkTargets(const Manual& doc) {
  std::vector<std::string> targets;
  bool in_code = false;
  for (const std::string& line : doc.lines) {
    if (line.rfind("```", 0) == 0) in_code = !in_code;
    if (in_code) continue;
    for (std::size_t at = line.find("]("); at != std::string::npos; at = line.find("](", at + 2)) {
      const std::size_t end = line.find(')', at + 2);
      if (end != std::string::npos) targets.push_back(line.substr(at + 2, end - at - 2));
    }
  }
  return targets;
}

// The anchor a heading gets where Markdown is shown: lower case, blanks as hyphens, other
// punctuation dropped.
std::string Anchor(const std::string& heading) {
  std::string anchor;
  for (unsigned char c : heading) {
    if (std::isalnum(c)) anchor.push_back(static_cast<char>(std::tolower(c)));
    if (c == ' ' || c == '-') anchor.push_back('-');
    if (c == '_') anchor.push_back('_');
  }
  return anchor;
}

// Whether a heading of the document has that anchor.
bool HasAnchor(const Manual& doc, const std::string& anchor) {
  for (const Heading& h : doc.headings)
    if (Anchor(h.text) == anchor) return true;
  return false;
}

TEST(DocumentLinksTest, LeadToFilesAndHeadingsThatExist) {
  for (const fs::path& path : kDocuments) {
    const Manual doc = ReadManual(path);
    ASSERT_FALSE(doc.lines.empty()) << path << " cannot be read";
    for (const std::string& target : LinkTargets(doc)) {
      if (target.find("://") != std::string::npos) continue;  // the web is not checked here
      if (target.front() == '#') {
        EXPECT_TRUE(HasAnchor(doc, target.substr(1))) << path.filename() << ": no heading for the link " << target;
        continue;
      }
      const fs::path file = path.parent_path() / target.substr(0, target.find('#'));
      EXPECT_TRUE(fs::exists(file)) << path.filename() << ": the link " << target << " leads to no file";
    }
  }
}

TEST(ReadmeTest, LinksTheManualTheMapAndThePerformanceNotes) {
  const std::vector<std::string> targets = LinkTargets(ReadManual(kSource / "README.md"));
  for (const char* doc : {"docs/authoring.md", "docs/architecture.md", "docs/performance.md"}) {
    EXPECT_TRUE(std::find(targets.begin(), targets.end(), doc) != targets.end()) << "the README does not link " << doc;
  }
}

TEST(ReadmeTest, OpensWithItsTwoCommands) {
  std::vector<std::string> commands;
  for (const std::string& line : ReadManual(kSource / "README.md").lines) {
    if (line.rfind("    make ", 0) == 0) commands.push_back(Words(line)[1]);
  }
  ASSERT_GE(commands.size(), 2u);
  EXPECT_EQ(commands[0], "run");
  EXPECT_EQ(commands[1], "test");
}

}  // namespace
}  // namespace slate::docs
