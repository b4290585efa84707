/*
 * Splits or passes on the timetable's values and leaves their wording to the functions of the
 * record namespace, where the formats are kept.
 */
#include "output/summary_values.h"

#include "record/summary_values.h"

namespace fenwara::output {

std::string FormatKilometres(double metres) {
  return record::KilometresText(metres);
}

std::string FormatDuration(std::int64_t minutes) {
  return record::DurationText(minutes);
}

std::string FormatClockTime(int minuteOfDay) {
  // Minute 425 gives 425 / 60 = 7 and 425 % 60 = 5, shown as "7:05".
  return record::ClockText(minuteOfDay / 60, minuteOfDay % 60);
}

std::string FormatRunSpan(const CRunningDays& days) {
  // Both ends start from the span of no days, so an empty list needs no branch of its own.
  RunningDay earliest{record::kSpanStart.day, record::kSpanStart.month, record::kSpanStart.year};
  RunningDay latest{record::kSpanEnd.day, record::kSpanEnd.month, record::kSpanEnd.year};
  // The days ascend: the first is the earliest, the last the latest.
  if (!days.empty()) {
    earliest = days.Front();
    latest = days.Back();
  }
  return record::RunSpanText({earliest.day, earliest.month, earliest.year},
                             {latest.day, latest.month, latest.year});
}

}  // namespace fenwara::output
