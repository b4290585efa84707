/*
 * Keeps a date as a day number with a validity flag and converts between that number and year,
 * month and day. The conversions count in eras of 400 years, 146097 days each, with years that
 * begin in March. The constructor and FromSerial let only days in range become valid, and AddDay
 * keeps to the same upper limit. The year, month and day are computed anew on each request.
 */
#include "model/calendar_date.h"

namespace fenwara {
namespace {

// Serial day numbers use the proleptic Gregorian calendar with 0001-01-01 as day 0.
std::int32_t SerialFromCivil(int year, int month, int day) {
  // January and February count to the year before, which puts the leap day at the very end of a
  // year.
  const int y = month <= 2 ? year - 1 : year;
  const int era = y / 400;  // y >= 0 for every valid year
  const int yoe = y - era * 400;
  const int mp = (month + 9) % 12;
  // March is month 0. The fraction gives the days before a month: 31 for April (mp 1), 61 for May
  // (mp 2). For 0001-01-01, mp is 10 and doy 306, which the final subtraction brings to 0.
  const int doy = (153 * mp + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 306 = days from 0000-03-01 to 0001-01-01.
  return era * 146097 + doe - 306;
}

struct Civil {
  int year;
  int month;
  int day;
};

Civil CivilFromSerial(std::int32_t serial) {
  const std::int32_t z = serial + 306;
  const std::int32_t era = z / 146097;
  const std::int32_t doe = z - era * 146097;
  // Takes out the leap days before dividing. Day 1460, a 29 February, gives 1459 / 365 = 3;
  // without the correction it would land in year 4.
  const std::int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int32_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

const std::int32_t kLastSerial = SerialFromCivil(CCalendarDate::kLastYear, 12, 31);

}  // namespace

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A month outside 1 to 12 has 0 days and never reaches the table.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) {
    return 0;
  }
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Parts that form no date, such as 29 February 2023, leave the object invalid; nothing is thrown.
CCalendarDate::CCalendarDate(int year, int month, int day) {
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month)) {
    return;
  }
  m_valid = true;
  m_serial = SerialFromCivil(year, month, day);
}

CCalendarDate CCalendarDate::FromSerial(std::int32_t serial) {
  CCalendarDate date;
  if (serial >= 0 && serial <= kLastSerial) {
    date.m_valid = true;
    date.m_serial = serial;
  }
  return date;
}

int CCalendarDate::Year() const {
  return m_valid ? CivilFromSerial(m_serial).year : -1;
}
int CCalendarDate::Month() const {
  return m_valid ? CivilFromSerial(m_serial).month : -1;
}
int CCalendarDate::Day() const {
  return m_valid ? CivilFromSerial(m_serial).day : -1;
}

void CCalendarDate::AddDay() {
  if (!m_valid) {
    return;
  }
  if (m_serial == kLastSerial) {
    // Past 31 December 9999 there is no date to step to.
    m_valid = false;
    return;
  }
  ++m_serial;
}

}  // namespace fenwara
