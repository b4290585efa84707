#pragma once

#include <optional>
#include <string_view>

namespace fenwara {

// A calendar day of the local time zone.
struct LocalDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

// Today's date in the local time zone, from the system clock; or, when SOURCE_DATE_EPOCH holds
// a count of seconds since 1970-01-01 UTC (the reproducible-builds convention), the UTC date
// of that moment, so that the same database gives the same files on any day.
LocalDate CurrentLocalDate();

// The UTC date of a SOURCE_DATE_EPOCH value: decimal digits only, within the calendar's
// years 1970 to 9999. Anything else is no date, and the clock is read instead.
std::optional<LocalDate> DateFromSourceDateEpoch(std::string_view value);

}  // namespace fenwara
