// The .mo reader against glibc's gettext on the same files, and on bytes that are no catalog.
#include "lang/mo_catalog.h"

#include <gtest/gtest.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <variant>

#include "catalog_files.h"
#include "lang/catalogs.h"

namespace slate::lang {
namespace {

using testing::CompileCatalog;
using testing::FileBytes;
using testing::PoText;
using testing::TempDir;

MoCatalog Read(const std::vector<std::uint8_t>& bytes) {
  auto read = ReadMoCatalog(bytes);
  EXPECT_TRUE(std::holds_alternative<MoCatalog>(read)) << std::get<std::string>(read);
  return std::holds_alternative<MoCatalog>(read) ? std::get<MoCatalog>(std::move(read)) : MoCatalog();
}

// glibc's gettext over one catalog: `mo` put in a folder of its own as the catalog of a domain of
// its own (so that no cached look-up of another test answers), for a language of its own.
class GlibcCatalog {
 public:
  explicit GlibcCatalog(const std::vector<std::uint8_t>& mo) {
    static int serial = 0;
    domain_ = "slate-test-" + std::to_string(++serial);
    const std::filesystem::path folder = dir_.Path() / "xx" / "LC_MESSAGES";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (domain_ + ".mo"), std::ios::binary)
        .write(reinterpret_cast<const char*>(mo.data()), static_cast<std::streamsize>(mo.size()));
    // gettext reads LANGUAGE only outside the "C" locale; C.UTF-8 is built into glibc.
    ::setenv("LANGUAGE", "xx", 1);
    EXPECT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    bindtextdomain(domain_.c_str(), dir_.Path().c_str());
    bind_textdomain_codeset(domain_.c_str(), "UTF-8");
  }
  ~GlibcCatalog() {
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LANGUAGE");
  }
  std::string Get(const std::string& msgid) const { return dgettext(domain_.c_str(), msgid.c_str()); }
  std::string GetPlural(const std::string& msgid, const std::string& plural, unsigned long n) const {
    return dngettext(domain_.c_str(), msgid.c_str(), plural.c_str(), n);
  }

 private:
  TempDir dir_;
  std::string domain_;
};

// What our reader answers where gettext would: the msgid itself when there is no entry.
std::string Ours(const MoCatalog& c, const std::string& msgid) { return std::string(c.Find(msgid).value_or(msgid)); }
std::string OursPlural(const MoCatalog& c, const std::string& msgid, const std::string& plural, unsigned long n) {
  return std::string(c.FindPlural(msgid, n).value_or(n == 1 ? msgid : plural));
}

TEST(MoCatalogTest, ReadsThePlayersCatalogsAsGlibcDoes) {
  for (Language language : kLanguages) {
    const std::span<const std::uint8_t> bytes = BuiltInCatalog(language);
    const std::vector<std::uint8_t> mo(bytes.begin(), bytes.end());
    const MoCatalog ours = Read(mo);
    ASSERT_GT(ours.Size(), 0u) << Code(language);
    const GlibcCatalog glibc(mo);
    for (std::string_view msgid : ours.Msgids()) {
      const std::string id(msgid);
      EXPECT_EQ(Ours(ours, id), glibc.Get(id)) << Code(language) << ": " << id;
      for (unsigned long n : {0ul, 1ul, 2ul, 11ul}) EXPECT_EQ(OursPlural(ours, id, id, n), glibc.GetPlural(id, id, n));
    }
    EXPECT_EQ(Ours(ours, "no such message"), glibc.Get("no such message"));
  }
}

TEST(MoCatalogTest, PicksPluralFormsAsGlibcDoesInEitherByteOrder) {
  // Rules with three and six forms (those of Polish and Arabic), and entries with fewer forms
  // than the rule counts.
  struct Case {
    const char* plural_forms;
    int forms;
  };
  const Case cases[] = {
      {"nplurals=2; plural=(n != 1);", 2},
      {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);", 3},
      {"nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5;", 6},
      {"nplurals=1; plural=0;", 1},
  };
  for (const Case& c : cases) {
    std::string entry = "msgid \"%d file\"\nmsgid_plural \"%d files\"\n";
    for (int i = 0; i < c.forms; ++i) entry += "msgstr[" + std::to_string(i) + "] \"%d form " + std::to_string(i) + "\"\n";
    entry += "\nmsgid \"plain\"\nmsgstr \"translated\"\n";
    for (const char* order : {"--endianness=little", "--endianness=big"}) {
      TempDir dir;
      const std::vector<std::uint8_t> mo = FileBytes(CompileCatalog(dir, "t", PoText(c.plural_forms, entry), order));
      const MoCatalog ours = Read(mo);
      const GlibcCatalog glibc(mo);
      EXPECT_EQ(Ours(ours, "plain"), glibc.Get("plain"));
      for (unsigned long n = 0; n <= 230; ++n) {
        EXPECT_EQ(OursPlural(ours, "%d file", "%d files", n), glibc.GetPlural("%d file", "%d files", n))
            << c.plural_forms << " n=" << n << " " << order;
      }
    }
  }
}

TEST(MoCatalogTest, RefusesBytesThatAreNoCatalogWithAReason) {
  TempDir dir;
  const std::vector<std::uint8_t> good =
      FileBytes(CompileCatalog(dir, "t", PoText("nplurals=2; plural=(n != 1);", "msgid \"a\"\nmsgstr \"b\"\n")));
  auto with = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> b = good;
    b[at] = value;
    return b;
  };
  const std::vector<std::uint8_t> cases[] = {
      {},                                                  // empty
      std::vector<std::uint8_t>(good.begin(), good.begin() + 20),  // cut inside the header
      with(0, 0x00),                                       // wrong magic
      with(7, 0x02),                                       // revision 2.x
      with(11, 0x40),                                      // more messages than the file holds
      with(15, 0x7F),                                      // the messages' table beyond the end
      std::vector<std::uint8_t>(good.begin(), good.end() - 3),     // the last string cut short
  };
  for (const auto& bytes : cases) {
    const auto read = ReadMoCatalog(bytes);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << bytes.size();
    EXPECT_FALSE(std::get<std::string>(read).empty());
  }
}

TEST(MoCatalogTest, AHeaderWithoutAPluralRuleUsesEnglishs) {
  TempDir dir;
  const std::string po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                         "msgid \"one\"\nmsgid_plural \"many\"\nmsgstr[0] \"1\"\nmsgstr[1] \"N\"\n";
  const MoCatalog c = Read(FileBytes(CompileCatalog(dir, "t", po)));
  EXPECT_EQ(c.FindPlural("one", 1), "1");
  EXPECT_EQ(c.FindPlural("one", 0), "N");
  EXPECT_EQ(c.FindPlural("one", 7), "N");
  EXPECT_EQ(c.Find("one"), "1");
  EXPECT_EQ(c.Find("many"), std::nullopt);
}

}  // namespace
}  // namespace slate::lang
