#include "jet/jet_value.h"

#include <cmath>
#include <cstdint>

namespace fenwara::jet {
namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil_from_days).
JetCalendarDay CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  JetCalendarDay result;
  result.year = static_cast<int>(year);
  result.month = static_cast<int>(month);
  result.day = static_cast<int>(day);
  result.valid = true;
  return result;
}

// 1899-12-30, the day zero of Jet dates, counted from 1970-01-01.
constexpr std::int64_t kJetEpochFromUnixEpoch = -25569;

}  // namespace

JetCalendarDay SplitJetDate(double value) {
  // Far outside the representable years: refuse before any integer conversion.
  if (!std::isfinite(value) || std::fabs(value) > 4.0e6) {
    return {};
  }
  const double wholeDays = std::trunc(value);
  auto dayNumber = static_cast<std::int64_t>(wholeDays);
  // The fraction is the time of day also for negative values: -1.25 is 29 December, 06:00.
  const double secondsOfDay = std::round(std::fabs(value - wholeDays) * kSecondsPerDay);
  if (secondsOfDay >= kSecondsPerDay) {
    ++dayNumber;
  }
  JetCalendarDay result = CivilFromDays(dayNumber + kJetEpochFromUnixEpoch);
  if (result.year < kFirstYear || result.year > kLastYear) {
    return {};
  }
  return result;
}

}  // namespace fenwara::jet
