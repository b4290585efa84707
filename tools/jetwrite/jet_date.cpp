/*
 * Converts date texts of two fixed layouts to the signed day count Jet stores, and range-checks
 * counts that arrive as plain numbers. The text path checks length, digits, separators and
 * calendar limits before it subtracts two civil day numbers, which moves the origin from 1970 to
 * 1899-12-30. No state is kept, and a bad text gives nullopt, so the caller words the error.
 */
#include "jet_date.h"

#include <cmath>
#include <cstdint>

namespace fenwara::jetwrite {
namespace {

constexpr double kFirstDay = -657434.0;                         // 100-01-01
constexpr double kLastInstant = 2958465.0 + 86399.0 / 86400.0;  // 9999-12-31 23:59:59

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  // Years are counted from March here, which puts the leap day last: January and February belong
  // to the year before.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto year_of_era = static_cast<unsigned>(year - era * 400);
  const unsigned day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + static_cast<std::int64_t>(day_of_era) - 719468;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads `count` decimal digits at `position`.
std::optional<int> Digits(std::string_view text, std::size_t position, std::size_t count) {
  if (position + count > text.size()) {
    return std::nullopt;
  }
  int value = 0;
  for (std::size_t i = position; i < position + count; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return std::nullopt;
    }
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<double> JetDaysFromText(std::string_view text) {
  if (text.size() != 10 && text.size() != 19) {
    return std::nullopt;
  }
  const auto year = Digits(text, 0, 4);
  const auto month = Digits(text, 5, 2);
  const auto day = Digits(text, 8, 2);
  if (!year || !month || !day || text[4] != '-' || text[7] != '-') {
    return std::nullopt;
  }
  // The month is tested before DaysInMonth runs, because that function indexes its table with
  // month - 1.
  if (*year < 100 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) {
    return std::nullopt;
  }
  int seconds = 0;
  if (text.size() == 19) {
    const auto hour = Digits(text, 11, 2);
    const auto minute = Digits(text, 14, 2);
    const auto second = Digits(text, 17, 2);
    if (text[10] != 'T' || text[13] != ':' || text[16] != ':' || !hour || !minute || !second ||
        *hour > 23 || *minute > 59 || *second > 59) {
      return std::nullopt;
    }
    seconds = *hour * 3600 + *minute * 60 + *second;
  }
  const std::int64_t day_number =
      DaysFromCivil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day)) -
      DaysFromCivil(1899, 12, 30);
  const double fraction = seconds / 86400.0;
  const auto whole = static_cast<double>(day_number);
  // The time of day moves away from zero on both sides: 1899-12-28T18:00:00 is day -2 with
  // fraction 0.75 and gives -2.75.
  return day_number >= 0 ? whole + fraction : whole - fraction;
}

bool IsJetDayCount(double days) {
  // The lower limit lies almost a day below kFirstDay because times on that first day are
  // subtracted from it.
  return std::isfinite(days) && days >= kFirstDay - 86399.0 / 86400.0 && days <= kLastInstant;
}

}  // namespace fenwara::jetwrite
