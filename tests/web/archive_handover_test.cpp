// A course file's reading handed from the page's course file reader to its player: what the
// reader gives arrives whole, and bytes that are no such reading are refused, never trusted.
#include "platform/web/archive_handover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/zip_builder.h"

namespace slate::platform::web {
namespace {

using testing::BuildZip;
using testing::BytesEntry;
using testing::TextEntry;

void ExpectSame(const ArchiveRead& got, const ArchiveRead& want) {
  ASSERT_EQ(got.archive.has_value(), want.archive.has_value());
  EXPECT_EQ(got.problem, want.problem);
  if (!want.archive) return;
  EXPECT_EQ(got.archive->folder, want.archive->folder);
  EXPECT_EQ(got.archive->has_course, want.archive->has_course);
  EXPECT_EQ(got.archive->skipped, want.archive->skipped);
  ASSERT_EQ(got.archive->files.size(), want.archive->files.size());
  for (std::size_t i = 0; i < want.archive->files.size(); ++i) {
    EXPECT_EQ(got.archive->files[i].name, want.archive->files[i].name);
    EXPECT_EQ(got.archive->files[i].bytes, want.archive->files[i].bytes) << want.archive->files[i].name;
  }
}

ArchiveRead RoundTrip(const ArchiveRead& read) {
  const std::optional<ArchiveRead> back = DecodeArchiveRead(EncodeArchiveRead(read));
  EXPECT_TRUE(back.has_value());
  return back.value_or(ArchiveRead{});
}

// A course as the zip reader gives it: a folder, files of every byte, names left out.
ArchiveRead ReadCourse() {
  std::vector<std::uint8_t> every_byte;
  for (int b = 0; b < 256; ++b) every_byte.push_back(static_cast<std::uint8_t>(b));
  return ReadArchive(BuildZip({TextEntry("Course/QKEXP.DEF", "#WIN CLOSE\n"), BytesEntry("Course/QKOPEN.SCR", every_byte),
                               TextEntry("Course/EMPTY.DEF", ""), TextEntry("Course/\x8e\x97.DEF", "hebrew name"),
                               TextEntry("Course/.DS_Store", "x"), TextEntry("Course/sub/Thumbs.db", "y")}));
}

TEST(ArchiveHandoverTest, TheZipReadersCourseArrivesWhole) {
  const ArchiveRead read = ReadCourse();
  ASSERT_TRUE(read.archive) << read.problem;
  ASSERT_EQ(read.archive->files.size(), 4u);
  ASSERT_EQ(read.archive->skipped.size(), 2u);
  ExpectSame(RoundTrip(read), read);
}

TEST(ArchiveHandoverTest, ARefusalAndAnArchiveOfNothingArriveAsTheyWere) {
  const ArchiveRead refused = ReadArchive(std::vector<std::uint8_t>{'P', 'K', 3, 4, 0});
  ASSERT_FALSE(refused.archive);
  ASSERT_FALSE(refused.problem.empty());
  ExpectSame(RoundTrip(refused), refused);

  const ArchiveRead nothing = ReadArchive(BuildZip({}));
  ASSERT_TRUE(nothing.archive) << nothing.problem;
  ExpectSame(RoundTrip(nothing), nothing);
}

TEST(ArchiveHandoverTest, EveryCutOfAReadingIsRefused) {
  for (const ArchiveRead& read : {ReadCourse(), ArchiveRead{std::nullopt, "is damaged"}}) {
    const std::vector<std::uint8_t> bytes = EncodeArchiveRead(read);
    for (std::size_t n = 0; n < bytes.size(); ++n)
      EXPECT_FALSE(DecodeArchiveRead(std::span(bytes).first(n))) << "cut to " << n << " of " << bytes.size();
  }
}

TEST(ArchiveHandoverTest, BytesThatAreNoReadingAreRefused) {
  std::vector<std::uint8_t> longer = EncodeArchiveRead(ReadCourse());
  longer.push_back(0);
  // Kind 1, folder "", course flag, then a count of names that the bytes could never hold.
  const std::vector<std::uint8_t> lying_count = {1, 0, 0, 0, 0, 1, 0xff, 0xff, 0xff, 0x7f};
  const std::vector<std::vector<std::uint8_t>> cases = {
      longer,                             // bytes after the reading
      {2, 0, 0, 0, 0},                    // a kind there is not
      {0, 0, 0, 0, 0},                    // a refusal without its line
      {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0},  // a course flag that is neither 0 nor 1
      lying_count,
      {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 'A', 0xff, 0xff, 0xff, 0xff},  // a file longer than the bytes
  };
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_FALSE(DecodeArchiveRead(cases[i])) << "case " << i;
}

}  // namespace
}  // namespace slate::platform::web
