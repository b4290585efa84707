#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/running_days.h"

namespace fenwara::output {

inline constexpr std::string_view kRtPeriodFile = "RT_PERIOD.TXT";

// The period record of one running day, a period of its own that starts and ends on that day,
// without its line end.
std::string FormatRtPeriodRecord(std::size_t seq, const CRunningDay& day);

}  // namespace fenwara::output
