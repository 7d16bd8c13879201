// The record's instants and durations as ISO 8601 writes them.
#include "record/iso_time.h"

#include <gtest/gtest.h>

namespace slate::record {
namespace {

// An instant in milliseconds since 1970 and its one written form, checked in both directions.
struct Instant {
  std::int64_t ms;
  const char* text;
};

TEST(IsoTimeTest, WritesInstantsInUtcToTheMillisecondAndReadsThemBack) {
  // 2000 is a leap year although it ends a century. -1 must round down to the second before,
  // giving 23:59:59.999 of the last day of 1969.
  for (const Instant& i : {Instant{0, "1970-01-01T00:00:00.000Z"}, Instant{1234, "1970-01-01T00:00:01.234Z"},
                           Instant{951782400000, "2000-02-29T00:00:00.000Z"},
                           Instant{1709627400250, "2024-03-05T08:30:00.250Z"}, Instant{-1, "1969-12-31T23:59:59.999Z"}}) {
    EXPECT_EQ(FormatTimestamp(i.ms), i.text);
    EXPECT_EQ(ParseTimestamp(i.text), i.ms) << i.text;
  }
}

TEST(IsoTimeTest, ReadsOffsetsAndFractionsOfAnyLength) {
  // The offset is taken off to reach UTC: 10:30 at +02:00 is 08:30Z.
  EXPECT_EQ(ParseTimestamp("2024-03-05T10:30:00+02:00"), ParseTimestamp("2024-03-05T08:30:00Z"));
  // The fraction is read by place, not as a whole number: .5 is 500 ms, and .123456 counts as 123
  // ms.
  EXPECT_EQ(ParseTimestamp("2024-03-05T08:30:00.5Z"), *ParseTimestamp("2024-03-05T08:30:00Z") + 500);
  EXPECT_EQ(ParseTimestamp("2024-03-05T08:30:00.123456Z"), *ParseTimestamp("2024-03-05T08:30:00Z") + 123);
}

TEST(IsoTimeTest, RefusesWhatIsNoInstant) {
  // A time without a zone is refused, for it names no single instant; so are days that do not
  // exist and fields without their leading zeros.
  for (const char* text : {"", "2024-03-05", "2024-03-05T08:30:00", "2023-02-29T00:00:00Z", "2024-13-01T00:00:00Z",
                           "2024-03-05T24:00:00Z", "2024-03-05T08:30:00.Z", "2024-03-05T08:30:00Zx", "2024-3-5T8:30:00Z"}) {
    EXPECT_FALSE(ParseTimestamp(text)) << text;
  }
}

TEST(IsoTimeTest, WritesDurationsInSecondsAndReadsTheUnitsXapiAllows) {
  EXPECT_EQ(FormatDuration(0), "PT0S");
  EXPECT_EQ(FormatDuration(2500), "PT2.500S");
  // Seconds are not carried into minutes when written.
  EXPECT_EQ(FormatDuration(75000), "PT75S");
  EXPECT_EQ(ParseDuration("PT2.500S"), 2500u);
  // 3600 + 120 + 3.4 seconds make 3723400 ms.
  EXPECT_EQ(ParseDuration("PT1H2M3.4S"), 3723400u);
  EXPECT_EQ(ParseDuration("PT12S"), 12000u);
  EXPECT_EQ(ParseDuration("P1DT1S"), 86401000u);
  // A fraction is taken on seconds but not on hours, units must come in falling order, and the
  // last text is refused for its size.
  for (const char* text : {"", "P", "PT", "PT1.5H", "PTS", "PT1S2M", "T1S", "PT-1S", "PT99999999999999S"}) {
    EXPECT_FALSE(ParseDuration(text)) << text;
  }
}

}  // namespace
}  // namespace slate::record
