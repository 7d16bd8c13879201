// Instants and durations in ISO 8601.
#include "record/iso_time.h"

#include <cstdio>

namespace slate::record {

namespace {

// Signed, so that dividing an instant before 1970 by it stays signed arithmetic.
constexpr std::int64_t kMsPerDay = 86'400'000;
// Counts every year as 366 days, so a hundred real years fit below it. The ULL factor comes first
// to keep the whole product in 64 bits.
constexpr std::uint64_t kLongestDurationMs = 100ULL * 366 * 86'400'000;

// The civil date of a day counted from 1970-01-01 (Howard Hinnant's days_from_civil, inverted).
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  // Counts days from 1 March of year 0 instead. With years starting in March the leap day comes
  // last, and one formula serves all the month lengths.
  z += 719468;
  // An era is 400 years, or 146097 days. Division truncates toward zero, so a negative day is
  // shifted first to round down: -1 gives era -1 and day 146096 within it.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days passed so far, so that dividing by 365 gives a year from 0 to 399; the
  // last day of an era, 146096, gives 145999 / 365 = 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0, and each five of them hold 153 days. Day 31 of the year gives
  // (155 + 2) / 153 = 1, April, and the next line makes it the 1st.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close a year that began in March, so they belong to the next civil year.
  if (m <= 2) ++y;
}

// The days from 1970-01-01 to the civil date y-m-d.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // The day within the March-based year. For 1970-01-01 it is (153 * 10 + 2) / 5 + 1 - 1 = 306,
  // and the whole sum then comes to day 0.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool IsLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, since it indexes the table; ParseTimestamp tests it before calling.
unsigned DaysInMonth(std::int64_t y, unsigned m) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `count` digits at text[pos]; nothing when they are not all digits.
std::optional<unsigned> Fixed(std::string_view text, std::size_t& pos, std::size_t count) {
  if (pos + count > text.size()) return std::nullopt;
  unsigned v = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const char c = text[pos + k];
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<unsigned>(c - '0');
  }
  pos += count;
  return v;
}

// Moves on only when the character matches, so a caller can try one character and then another at
// the same place.
bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// A run of digits, with an optional fraction when `fraction` is asked for: the value in
// thousandths; nothing without a digit, or beyond what a duration may hold.
std::optional<std::uint64_t> Amount(std::string_view text, std::size_t& pos, bool fraction) {
  std::uint64_t whole = 0;
  std::size_t digits = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    whole = whole * 10 + static_cast<std::uint64_t>(text[pos++] - '0');
    // Twelve digits at most keep the value below 10^15 once it is multiplied by 1000, well within
    // 64 bits.
    if (++digits > 12) return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  std::uint64_t thousandths = whole * 1000;
  if (fraction && pos < text.size() && text[pos] == '.') {
    ++pos;
    std::uint64_t scale = 100;
    std::size_t fraction_digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      thousandths += static_cast<std::uint64_t>(text[pos++] - '0') * scale;
      // The scale runs 100, 10, 1 and then 0, so digits after the third are read but add nothing:
      // "0.2509" gives 250.
      scale /= 10;
      ++fraction_digits;
    }
    if (fraction_digits == 0) return std::nullopt;
  }
  return thousandths;
}

}  // namespace

std::string FormatTimestamp(std::int64_t ms) {
  std::int64_t days = ms / kMsPerDay;
  std::int64_t rest = ms % kMsPerDay;
  // The remainder of a negative instant is negative, so a day is borrowed. For -1 this gives day
  // -1 and 86399999 ms, which prints as 1969-12-31T23:59:59.999Z.
  if (rest < 0) {
    rest += kMsPerDay;
    --days;
  }
  std::int64_t y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(days, y, m, d);
  char text[40];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ", static_cast<long long>(y), m, d,
                static_cast<long long>(rest / 3'600'000), static_cast<long long>(rest / 60'000 % 60),
                static_cast<long long>(rest / 1000 % 60), static_cast<long long>(rest % 1000));
  return text;
}

std::optional<std::int64_t> ParseTimestamp(std::string_view text) {
  std::size_t pos = 0;
  const auto y = Fixed(text, pos, 4);
  if (!y || !Expect(text, pos, '-')) return std::nullopt;
  const auto mo = Fixed(text, pos, 2);
  if (!mo || !Expect(text, pos, '-')) return std::nullopt;
  const auto d = Fixed(text, pos, 2);
  if (!d || !Expect(text, pos, 'T')) return std::nullopt;
  const auto h = Fixed(text, pos, 2);
  if (!h || !Expect(text, pos, ':')) return std::nullopt;
  const auto mi = Fixed(text, pos, 2);
  if (!mi || !Expect(text, pos, ':')) return std::nullopt;
  const auto s = Fixed(text, pos, 2);
  if (!s) return std::nullopt;
  // The month is tested before DaysInMonth uses it. Second 60 is let through for leap seconds and
  // counts as the first second of the next minute.
  if (*mo < 1 || *mo > 12 || *d < 1 || *d > DaysInMonth(*y, *mo) || *h > 23 || *mi > 59 || *s > 60) return std::nullopt;
  std::int64_t ms = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    std::int64_t scale = 100;
    std::size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      ms += (text[pos++] - '0') * scale;
      scale /= 10;
      ++digits;
    }
    if (digits == 0) return std::nullopt;
  }
  std::int64_t offset_minutes = 0;
  // A zone is required, since without one the text names no single instant.
  if (Expect(text, pos, 'Z')) {
    // UTC
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const int sign = text[pos++] == '+' ? 1 : -1;
    const auto oh = Fixed(text, pos, 2);
    if (!oh || !Expect(text, pos, ':')) return std::nullopt;
    const auto om = Fixed(text, pos, 2);
    if (!om || *oh > 23 || *om > 59) return std::nullopt;
    // Minutes ahead of UTC, taken off below: "+05:30" gives 330, so 08:30 there is 03:00 UTC.
    offset_minutes = sign * static_cast<std::int64_t>(*oh * 60 + *om);
  } else {
    return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;
  const std::int64_t seconds = DaysFromCivil(*y, *mo, *d) * 86400 + *h * 3600 + *mi * 60 + *s - offset_minutes * 60;
  // The fraction is added forward in time before 1970 too: 1969-12-31T23:59:59.999Z is -1000 + 999
  // = -1.
  return seconds * 1000 + ms;
}

// Writes seconds alone, however long the duration, and a fraction of three digits only when there
// is one: 75250 gives "PT75.250S" and 75000 gives "PT75S".
std::string FormatDuration(std::uint64_t ms) {
  char text[40];
  if (ms % 1000 == 0) {
    std::snprintf(text, sizeof text, "PT%lluS", static_cast<unsigned long long>(ms / 1000));
  } else {
    std::snprintf(text, sizeof text, "PT%llu.%03lluS", static_cast<unsigned long long>(ms / 1000),
                  static_cast<unsigned long long>(ms % 1000));
  }
  return text;
}

std::optional<std::uint64_t> ParseDuration(std::string_view text) {
  std::size_t pos = 0;
  if (!Expect(text, pos, 'P')) return std::nullopt;
  std::uint64_t ms = 0;
  bool any = false;
  if (pos < text.size() && text[pos] != 'T') {
    const auto days = Amount(text, pos, false);
    if (!days || !Expect(text, pos, 'D')) return std::nullopt;
    ms += *days / 1000 * 86'400'000;
    any = true;
  }
  if (Expect(text, pos, 'T')) {
    // Hours, minutes and seconds, each at most once and in this order.
    constexpr struct {
      char unit;
      std::uint64_t ms;
    } kUnits[] = {{'H', 3'600'000}, {'M', 60'000}, {'S', 1000}};
    // A T must bring at least one amount, so "PT" and "P1DT" are refused.
    bool in_part = false;
    for (const auto& u : kUnits) {
      const std::size_t before = pos;
      // Only seconds may have a fraction. In "PT1.5H" the 1 is followed by a point and not by H,
      // no other unit fits, and the text is refused.
      const auto amount = Amount(text, pos, u.unit == 'S');
      if (!amount) {
        pos = before;
        continue;
      }
      if (!Expect(text, pos, u.unit)) {
        // The digits belong to a later unit, so they are read again for it: in "PT5M" the 5 is
        // first tried as hours. Units out of order, as in "PT5S3M", leave text over and fail at
        // the end.
        pos = before;
        continue;
      }
      // The amount is in thousandths of its unit. For "75.250" seconds it is 75250, which gives 75
      // * 1000 + 250 * 1000 / 1000 = 75250 ms.
      ms += *amount / 1000 * u.ms + *amount % 1000 * u.ms / 1000;
      in_part = true;
    }
    if (!in_part) return std::nullopt;
    any = true;
  }
  if (!any || pos != text.size() || ms > kLongestDurationMs) return std::nullopt;
  return ms;
}

}  // namespace slate::record
