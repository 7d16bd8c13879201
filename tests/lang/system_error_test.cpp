// The C library's reasons in the run's language: Hebrew from the catalogs, English as the C
// library says them, and a reason the catalogs do not carry as the C library says it.
#include "lang/system_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "lang/words.h"

namespace slate::lang {
namespace {

bool HoldsHebrew(const std::string& text) { return text.find("\xD7") != std::string::npos; }

// Speaks `language` for the test, and English again after it.
class SystemErrorTest : public ::testing::Test {
 protected:
  void TearDown() override { UseLanguage(Language::kEnglish); }
};

TEST_F(SystemErrorTest, TheReasonsOfAFailedFileOperationAreInHebrew) {
  UseLanguage(Language::kHebrew);
  for (const int error : {ENOENT, EACCES, EISDIR, ENOTDIR, ENOSPC, EROFS, EIO, ENAMETOOLONG}) {
    const std::string said = SystemErrorText(error);
    EXPECT_TRUE(HoldsHebrew(said)) << std::strerror(error) << ": " << said;
  }
}

TEST_F(SystemErrorTest, UnderEnglishAReasonReadsAsTheCLibrarySaysIt) {
  for (const int error : {ENOENT, EACCES, ENOSPC, EHOSTUNREACH}) EXPECT_EQ(SystemErrorText(error), std::strerror(error));
}

TEST_F(SystemErrorTest, AReasonTheCatalogsDoNotCarryIsSaidAsTheCLibrarySaysIt) {
  UseLanguage(Language::kHebrew);
  // No file operation of the player meets an unreachable host, nor an error number of no meaning.
  EXPECT_EQ(SystemErrorText(EHOSTUNREACH), std::strerror(EHOSTUNREACH));
  // strerror's text for an unknown number lives until its next call: copied before the call
  // under test makes one.
  const std::string unknown = std::strerror(99999);
  EXPECT_EQ(SystemErrorText(99999), unknown);
}

}  // namespace
}  // namespace slate::lang
