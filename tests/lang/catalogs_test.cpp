// The catalogs against the sources: every message the sources mark has its entry in every
// language, no catalog keeps a message the sources no longer say, and msgfmt finds no fault.
#include "lang/catalogs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "catalog_files.h"
#include "lang/mo_catalog.h"
#include "lang/words.h"

namespace slate::lang {
namespace {

using testing::FileBytes;
using testing::Shell;
using testing::TempDir;

MoCatalog Read(std::span<const std::uint8_t> bytes) {
  auto read = ReadMoCatalog(bytes);
  return std::holds_alternative<MoCatalog>(read) ? std::get<MoCatalog>(std::move(read)) : MoCatalog();
}

// The messages of a catalog file compiled by msgfmt after `filter`, a command the file is given
// to; msgen gives a template's messages their own text as translation, so that msgfmt keeps
// them all.
std::set<std::string> CompiledMessages(const std::string& file, const std::string& filter = "cat") {
  const TempDir dir;
  const std::string mo = (dir.Path() / "catalog.mo").string();
  const std::string command =
      filter + " '" + file + "' | '" + SLATE_MSGEN + "' - | '" + SLATE_MSGFMT + "' -o '" + mo + "' -";
  EXPECT_TRUE(Shell(command)) << command;
  const MoCatalog catalog = Read(FileBytes(mo));
  std::set<std::string> out;
  for (std::string_view id : catalog.Msgids()) out.emplace(id);
  return out;
}

// The messages of the template xgettext extracted from the sources at build time: the player's,
// the tools' and the page's.
std::set<std::string> SourceMessages() { return CompiledMessages(SLATE_POT); }

// The messages the programs say (the page's own words left out), which their catalogs hold.
std::set<std::string> ProgramMessages() {
  return CompiledMessages(SLATE_POT, std::string("'") + SLATE_MSGGREP + "' " + SLATE_PROGRAM_LOCATIONS);
}

// Each of `wanted` is in `have`, and nothing else: the catalog `name` against the sources.
void ExpectSameMessages(const std::set<std::string>& wanted, const std::set<std::string>& have, const std::string& name) {
  for (const std::string& id : wanted) {
    EXPECT_TRUE(have.count(id)) << name << " has no translation of \"" << id << "\"";
  }
  for (const std::string& id : have) {
    EXPECT_TRUE(wanted.count(id)) << name << " keeps \"" << id << "\", which no source says (make po-update)";
  }
}

TEST(CatalogsTest, EveryMessageOfTheSourcesHasAnEntryInEveryLanguage) {
  const std::set<std::string> sources = SourceMessages();
  ASSERT_GT(sources.size(), 20u);
  for (Language language : kLanguages) {
    const std::string po = std::string(SLATE_CATALOG_DIR) + "/" + std::string(Code(language)) + ".po";
    // msgattrib drops the entries without a translation, which msgen would fill in.
    const std::set<std::string> translated = CompiledMessages(po, std::string("'") + SLATE_MSGATTRIB + "' --translated");
    ExpectSameMessages(sources, translated, "po/" + std::string(Code(language)) + ".po");
  }
}

TEST(CatalogsTest, TheProgramsCarryTheirOwnMessagesAndNotThePages) {
  const std::set<std::string> program = ProgramMessages();
  ASSERT_GT(program.size(), 20u);
  ASSERT_LT(program.size(), SourceMessages().size());
  for (Language language : kLanguages) {
    const MoCatalog catalog = Read(BuiltInCatalog(language));
    std::set<std::string> built_in;
    for (std::string_view id : catalog.Msgids()) built_in.emplace(id);
    ExpectSameMessages(program, built_in, "the built-in " + std::string(Code(language)) + " catalog");
  }
}

TEST(CatalogsTest, MsgfmtFindsNoFaultInTheCatalogs) {
  for (Language language : kLanguages) {
    const std::string po = std::string(SLATE_CATALOG_DIR) + "/" + std::string(Code(language)) + ".po";
    EXPECT_TRUE(Shell(std::string("'") + SLATE_MSGFMT + "' --check -o /dev/null '" + po + "'")) << po;
  }
}

TEST(CatalogsTest, EnglishIsTheSourcesOwnWords) {
  // Standard error's lines, which scripts compare, read the same under English as in the C locale.
  const MoCatalog english = Read(BuiltInCatalog(Language::kEnglish));
  for (std::string_view id : english.Msgids()) EXPECT_EQ(english.Find(id), id);
}

TEST(CatalogsTest, TheRunSpeaksTheLanguageItIsGiven) {
  UseLanguage(Language::kHebrew);
  const std::string hebrew = Tr("out of memory");
  UseLanguage(Language::kEnglish);
  EXPECT_EQ(Tr("out of memory"), "out of memory");
  EXPECT_NE(hebrew, "out of memory");
  EXPECT_EQ(Tr("a message no catalog holds %s", "x"), "a message no catalog holds x");
}

}  // namespace
}  // namespace slate::lang
