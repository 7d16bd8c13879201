// The times of the learner record as xAPI writes them: ISO 8601 instants in UTC to the
// millisecond ("2024-03-05T08:30:00.250Z") and durations in seconds ("PT75.250S").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace slate::record {

// The instant `ms` milliseconds after 1970-01-01T00:00:00Z (before it when negative).
std::string FormatTimestamp(std::int64_t ms);
// The milliseconds since 1970 of an instant written "YYYY-MM-DDTHH:MM:SS[.fff]" followed by "Z"
// or an offset "+HH:MM" / "-HH:MM"; nothing for any other text or an impossible date.
std::optional<std::int64_t> ParseTimestamp(std::string_view text);

// A duration of `ms` milliseconds, in seconds: "PT0S", "PT2.500S".
std::string FormatDuration(std::uint64_t ms);
// The milliseconds of a duration "PT[nH][nM][n[.f]S]" (days as "PnD" before the T too); nothing
// for any other text or one beyond a hundred years.
std::optional<std::uint64_t> ParseDuration(std::string_view text);

}  // namespace slate::record
