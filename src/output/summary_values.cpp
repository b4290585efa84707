#include "output/summary_values.h"

#include <tuple>

#include "record/summary_values.h"

namespace fenwara::output {

std::string FormatKilometres(double metres) {
  return record::KilometresText(metres);
}

std::string FormatDuration(std::int64_t minutes) {
  return record::DurationText(minutes);
}

std::string FormatClockTime(int minuteOfDay) {
  return record::ClockText(minuteOfDay / 60, minuteOfDay % 60);
}

namespace {

bool Before(const CRunningDay& a, const CRunningDay& b) {
  return std::tie(a.m_year, a.m_month, a.m_day) < std::tie(b.m_year, b.m_month, b.m_day);
}

}  // namespace

std::string FormatRunSpan(const CRunningDays& days) {
  CRunningDay earliest{record::kSpanStart.day, record::kSpanStart.month, record::kSpanStart.year};
  CRunningDay latest{record::kSpanEnd.day, record::kSpanEnd.month, record::kSpanEnd.year};
  for (const CRunningDay day : days) {
    if (Before(day, earliest)) {
      earliest = day;
    }
    if (Before(latest, day)) {
      latest = day;
    }
  }
  return record::RunSpanText({earliest.m_day, earliest.m_month, earliest.m_year},
                             {latest.m_day, latest.m_month, latest.m_year});
}

}  // namespace fenwara::output
