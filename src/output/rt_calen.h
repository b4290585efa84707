#pragma once

#include <string>
#include <string_view>

#include "model/calendar_date.h"
#include "record/rt_calen_layout.h"

namespace fenwara::output {

inline constexpr std::string_view kRtCalenFile = record::kRtCalen.File();

// The calendar record of one day of the period, without its line end.
std::string FormatRtCalenRecord(const CCalendarDate& day);

}  // namespace fenwara::output
