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

// The messages of the template xgettext extracted from the sources at build time: msgen gives
// each its own text as translation, so that msgfmt keeps them all.
std::set<std::string> SourceMessages() {
  const TempDir dir;
  const std::string mo = (dir.Path() / "template.mo").string();
  EXPECT_TRUE(Shell(std::string("'") + SLATE_MSGEN + "' '" + SLATE_POT + "' | '" + SLATE_MSGFMT + "' -o '" + mo + "' -"));
  const MoCatalog catalog = Read(FileBytes(mo));
  std::set<std::string> out;
  for (std::string_view id : catalog.Msgids()) out.emplace(id);
  return out;
}

TEST(CatalogsTest, EveryMessageOfTheSourcesHasAnEntryInEveryLanguage) {
  const std::set<std::string> sources = SourceMessages();
  ASSERT_GT(sources.size(), 20u);
  for (Language language : kLanguages) {
    const MoCatalog catalog = Read(BuiltInCatalog(language));
    std::set<std::string> translated;
    for (std::string_view id : catalog.Msgids()) translated.emplace(id);
    for (const std::string& id : sources) {
      EXPECT_TRUE(translated.count(id)) << "po/" << Code(language) << ".po has no translation of \"" << id << "\"";
    }
    for (const std::string& id : translated) {
      EXPECT_TRUE(sources.count(id)) << "po/" << Code(language) << ".po keeps \"" << id
                                     << "\", which no source says (make po-update)";
    }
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
