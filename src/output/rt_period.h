#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/running_days.h"
#include "output/records_ahead.h"
#include "record/rt_period_layout.h"

namespace fenwara::output {

inline constexpr std::string_view kRtPeriodFile = record::kRtPeriod.File();

// The period record of one running day, a period of its own that starts and ends on that day,
// without its line end.
std::string FormatRtPeriodRecord(std::size_t seq, const RunningDay& day);
// The records of all a train's running days, in order, added to the sink.
void AppendRtPeriodRecords(CRecordSink& sink, std::size_t seq, const CRunningDays& days);

}  // namespace fenwara::output
