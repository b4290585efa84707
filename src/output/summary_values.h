#pragma once

#include <cstdint>
#include <string>

#include "model/running_days.h"

// The values of the summary sheet from the timetable's own units, in the sheet's formats
// (record/summary_values.h), which the check gives its expected values in too.
namespace fenwara::output {

// Metres as kilometres with three decimals and a decimal comma: 12345 gives "12,345".
std::string FormatKilometres(double metres);

// Up to 60 minutes "45m", "60m"; beyond, hours and minutes: "1h 01m", "50h 00m".
std::string FormatDuration(std::int64_t minutes);

// A minute of the day as "7:05".
std::string FormatClockTime(int minuteOfDay);

// The span of the running days, "dd/mm/yyyy - dd/mm/yyyy", or a single "dd/mm/yyyy" when the
// first and the last are the same day. Without running days the span is the one that no day
// narrowed: "99/99/9999 - 00/00/0000".
std::string FormatRunSpan(const CRunningDays& days);

}  // namespace fenwara::output
