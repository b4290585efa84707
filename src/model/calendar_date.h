#pragma once

#include <cstdint>

namespace fenwara {

// One day of the Gregorian calendar, or an invalid date. Invalid dates compare neither less,
// greater nor equal to anything, which is what makes walks over a broken period empty.
class CCalendarDate {
 public:
  // Years 1 to 9999 are valid; every year a Jet date can hold lies in that range.
  CCalendarDate(int year, int month, int day);

  static CCalendarDate FromSerial(std::int32_t serial);
  // The date a source could not read, and the stand-in where there is no date at all.
  static CCalendarDate Invalid() { return CCalendarDate(); }

  bool IsValid() const { return m_valid; }
  int Year() const;
  int Month() const;
  int Day() const;

  // Days since 0001-01-01 (day 0); meaningful only for a valid date.
  std::int32_t Serial() const { return m_serial; }
  // 0 for Monday to 6 for Sunday; meaningful only for a valid date.
  int Weekday() const;

  // Moves to the next calendar day; an invalid date stays invalid.
  void AddDay();

  friend bool operator<(const CCalendarDate& a, const CCalendarDate& b) {
    return a.m_valid && b.m_valid && a.m_serial < b.m_serial;
  }
  friend bool operator>(const CCalendarDate& a, const CCalendarDate& b) { return b < a; }
  friend bool operator==(const CCalendarDate& a, const CCalendarDate& b) {
    return a.m_valid && b.m_valid && a.m_serial == b.m_serial;
  }

  static constexpr int kFirstYear = 1;
  static constexpr int kLastYear = 9999;

 private:
  CCalendarDate() = default;
  bool m_valid = false;
  std::int32_t m_serial = 0;
};

// The weekday of a day serial, 0 for Monday to 6 for Sunday.
inline int WeekdayOfSerial(std::int32_t serial) {
  // Day 0, 1 January of the year 1, was a Monday in the proleptic Gregorian calendar.
  return static_cast<int>(((serial % 7) + 7) % 7);
}

inline int CCalendarDate::Weekday() const {
  return WeekdayOfSerial(m_serial);
}

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

}  // namespace fenwara
