/*
 * Holds the trains of one communication with their running days, and finds them by key. The order
 * of calls matters: SetPeriod comes before AddTrain, which derives the running days once from the
 * period then set, and BuildIndex comes after the last AddTrain and before FindTrain. The index is
 * a sorted list of pointers into the train list, so the list keeps its own order. Date formatting
 * for output sits here as well.
 */
#include "model/timetable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace fenwara {

namespace {

// "%04d", "%02d" and "%02d" of year, month and day with the separator ('\0' for none) between
// them, written digit by digit for the usual ranges; anything else (invalid dates give -1) goes
// through snprintf. Millions of dates are formatted per run.
std::string FormatDate(int year, int month, int day, char separator) {
  // These ranges guarantee one character per digit, so the longest result, with two separators,
  // fills text exactly: 4 + 1 + 2 + 1 + 2 = 10.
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
  // With '\0' as separator this is an empty string, and %s prints nothing.
  const char sep[2] = {separator, '\0'};
  const int n =
      std::snprintf(buffer, sizeof buffer, "%04d%s%02d%s%02d", year, sep, month, sep, day);
  // Three ints of at most 11 characters and two separators make 35, so buffer is never cut short
  // and n is the true length.
  return std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace

std::string FormatSlashedDate(int year, int month, int day) {
  return FormatDate(year, month, day, '/');
}

std::string FormatCompactDate(int year, int month, int day) {
  return FormatDate(year, month, day, '\0');
}

std::string FormatCompactDate(const CCalendarDate& date) {
  return FormatDate(date.Year(), date.Month(), date.Day(), '\0');
}

// Trains already added keep the running days of the earlier period.
void CTimetable::SetPeriod(const CCalendarDate& first, const CCalendarDate& last) {
  m_period = CommunicationPeriod{first, last};
}

CCalendarDate CTimetable::PeriodFirst() const {
  return m_period ? m_period->first : CCalendarDate::Invalid();
}

CCalendarDate CTimetable::PeriodLast() const {
  return m_period ? m_period->last : CCalendarDate::Invalid();
}

// Without a period the dates are invalid; the train is still added, with no running days.
CTrain& CTimetable::AddTrain(TrainHeader header) {
  CRunningDays runningDays = DeriveRunningDays(PeriodFirst(), PeriodLast(), header.vector,
                                               header.validFrom, header.validTo);
  // The header is moved from here on, so the running days are derived before this line and the
  // category is read from the train after it.
  CTrain& train = m_trains.emplace_back(std::move(header), std::move(runningDays));
  if (std::find(m_categories.begin(), m_categories.end(), train.Category()) == m_categories.end()) {
    m_categories.push_back(train.Category());
  }
  return train;
}

// Starts from an empty index, so it can be called again after more trains were added.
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

// The search must use the same key order as the sort in BuildIndex. Among equal keys lower_bound
// stops at the first.
CTrain* CTimetable::FindTrain(const TrainKey& key) {
  const auto it = std::lower_bound(m_index.begin(), m_index.end(), key,
                                   [](const CTrain* candidate, const TrainKey& k) {
                                     return CompareTrainKey(KeyOf(*candidate), k) < 0;
                                   });
  // For a key that is absent, lower_bound gives the next greater train or the end, hence the
  // second check.
  if (it == m_index.end() || !(*it)->Matches(key)) {
    return nullptr;
  }
  return *it;
}

void CTimetable::ClearPassengerCategories() {
  m_passengerCategories.clear();
}

// Repeated texts are kept as repeated entries.
void CTimetable::AddPassengerCategory(std::string_view text) {
  m_passengerCategories.emplace_back(text);
}

// The match is exact: letter case and blanks count.
bool CTimetable::IsPassengerCategory(std::string_view text) const {
  return std::find(m_passengerCategories.begin(), m_passengerCategories.end(), text) !=
         m_passengerCategories.end();
}

}  // namespace fenwara
