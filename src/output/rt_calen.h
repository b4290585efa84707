#pragma once

#include <string>
#include <string_view>

#include "model/calendar_date.h"

namespace fenwara::output {

inline constexpr std::string_view kRtCalenFile = "RT_CALEN.TXT";

// The calendar record of one day of the period, without its line end: "0163", the day
// (%8s of yyyymmdd), twenty spaces and the cadence code (%-10s).
std::string FormatRtCalenRecord(const CCalendarDate& day);

}  // namespace fenwara::output
