#include "model/timetable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace fenwara {

namespace {

// "%04d", "%02d" and "%02d" of year, month and day with the separator ('\0' for none) between
// them, written digit by digit for the usual ranges; anything else (invalid dates give -1) goes
// through snprintf. Millions of dates are formatted per run.
std::string FormatDate(int year, int month, int day, char separator) {
  if (year >= 0 && year <= 9999 && month >= 0 && month <= 99 && day >= 0 && day <= 99) {
    char text[10];
    std::size_t n = 0;
    text[n++] = static_cast<char>('0' + year / 1000);
    text[n++] = static_cast<char>('0' + year / 100 % 10);
    text[n++] = static_cast<char>('0' + year / 10 % 10);
    text[n++] = static_cast<char>('0' + year % 10);
    if (separator != '\0') {
      text[n++] = separator;
    }
    text[n++] = static_cast<char>('0' + month / 10);
    text[n++] = static_cast<char>('0' + month % 10);
    if (separator != '\0') {
      text[n++] = separator;
    }
    text[n++] = static_cast<char>('0' + day / 10);
    text[n++] = static_cast<char>('0' + day % 10);
    return std::string(text, n);
  }
  char buffer[48];
  const char sep[2] = {separator, '\0'};
  const int n =
      std::snprintf(buffer, sizeof buffer, "%04d%s%02d%s%02d", year, sep, month, sep, day);
  return std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace

std::string FormatSlashedDate(int year, int month, int day) {
  return FormatDate(year, month, day, '/');
}

std::string FormatCompactDate(int year, int month, int day) {
  return FormatDate(year, month, day, '\0');
}

int ParseLeadingInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::int64_t value = 0;
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = std::min(kLimit, value * 10 + (text[i] - '0'));
  }
  if (negative) {
    value = -value;
  }
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

namespace {

std::string_view Slice(std::string_view text, std::size_t from, std::size_t count) {
  if (from >= text.size()) {
    return {};
  }
  return text.substr(from, count);
}

}  // namespace

void CTimetable::SetPeriod(std::string_view start, std::string_view end) {
  m_periodStart = start;
  m_periodEnd = end;
}

int CTimetable::PeriodStartYear() const {
  return ParseLeadingInt(Slice(m_periodStart, 0, 4));
}
int CTimetable::PeriodStartMonth() const {
  return ParseLeadingInt(Slice(m_periodStart, 4, 2));
}
int CTimetable::PeriodStartDay() const {
  return ParseLeadingInt(Slice(m_periodStart, 6, std::string_view::npos));
}
int CTimetable::PeriodEndYear() const {
  return ParseLeadingInt(Slice(m_periodEnd, 0, 4));
}
int CTimetable::PeriodEndMonth() const {
  return ParseLeadingInt(Slice(m_periodEnd, 4, 2));
}
int CTimetable::PeriodEndDay() const {
  return ParseLeadingInt(Slice(m_periodEnd, 6, std::string_view::npos));
}

void CTimetable::AddTrain(int number, std::string_view category, int fromDay, int fromMonth,
                          int fromYear, int toDay, int toMonth, int toYear, std::string_view vector,
                          std::string_view originCode, std::string_view destinationCode, int metres,
                          int departureSecs, int arrivalSecs, std::string_view originName,
                          std::string_view destinationName) {
  CTrain& train = m_trains.emplace_back();
  train.m_number = number;
  train.m_category = category;
  train.m_originCode = originCode;
  train.m_destinationCode = destinationCode;
  train.m_metres = metres;
  train.m_originName = originName;
  train.m_destinationName = destinationName;
  train.m_validFrom = FormatSlashedDate(fromYear, fromMonth, fromDay);
  train.m_validTo = FormatSlashedDate(toYear, toMonth, toDay);
  train.m_minutes = MinutesBetween(departureSecs, arrivalSecs);
  train.m_runningDays = DeriveRunningDays(
      CCalendarDate(PeriodStartYear(), PeriodStartMonth(), PeriodStartDay()),
      CCalendarDate(PeriodEndYear(), PeriodEndMonth(), PeriodEndDay()), vector,
      CCalendarDate(fromYear, fromMonth, fromDay), CCalendarDate(toYear, toMonth, toDay));

  if (std::find(m_categories.begin(), m_categories.end(), category) == m_categories.end()) {
    m_categories.emplace_back(category);
  }
}

void CTimetable::BuildIndex() {
  m_index.clear();
  m_index.reserve(m_trains.size());
  for (CTrain& train : m_trains) {
    m_index.push_back(&train);
  }
  // Stable, so that among trains of equal key the first in list order comes first.
  std::stable_sort(m_index.begin(), m_index.end(),
                   [](const CTrain* a, const CTrain* b) { return CompareTrainKey(*a, *b) < 0; });
}

CTrain* CTimetable::FindTrain(int number, std::string_view originCode,
                              std::string_view destinationCode, std::string_view validFrom,
                              std::string_view validTo) const {
  const CTrainKey key{number, originCode, destinationCode, validFrom, validTo};
  const auto it = std::lower_bound(m_index.begin(), m_index.end(), key,
                                   [](const CTrain* candidate, const CTrainKey& k) {
                                     return CompareTrainKey(KeyOf(*candidate), k) < 0;
                                   });
  if (it == m_index.end() || CompareTrainKey(KeyOf(**it), key) != 0) {
    return nullptr;
  }
  return *it;
}

void CTimetable::ClearPassengerCategories() {
  m_passengerCategories.clear();
}

void CTimetable::AddPassengerCategory(std::string_view text) {
  m_passengerCategories.emplace_back(text);
}

int CTimetable::IsPassengerCategory(std::string_view text) const {
  return std::find(m_passengerCategories.begin(), m_passengerCategories.end(), text) !=
                 m_passengerCategories.end()
             ? 1
             : 0;
}

}  // namespace fenwara
