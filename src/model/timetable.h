#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "model/train.h"

namespace fenwara {

// The in-memory image of one source database: the communication period, every train in the
// order the train-header query delivered them, the key index, and the categories.
class CTimetable {
 public:
  CTimetable() = default;
  CTimetable(const CTimetable&) = delete;
  CTimetable& operator=(const CTimetable&) = delete;

  std::string m_periodStart;  // yyyymmdd, empty until SetPeriod
  std::string m_periodEnd;
  // A deque keeps every train at its address while more are appended, so the index and the
  // reading steps can hold pointers to trains.
  std::deque<CTrain> m_trains;
  std::vector<CTrain*> m_index;  // empty until BuildIndex
  std::vector<std::string> m_categories;
  std::vector<std::string> m_passengerCategories;

  void SetPeriod(std::string_view start, std::string_view end);

  int PeriodStartYear() const;
  int PeriodStartMonth() const;
  int PeriodStartDay() const;
  int PeriodEndYear() const;
  int PeriodEndMonth() const;
  int PeriodEndDay() const;

  void AddTrain(int number, std::string_view category, int fromDay, int fromMonth, int fromYear,
                int toDay, int toMonth, int toYear, std::string_view vector,
                std::string_view originCode, std::string_view destinationCode, int metres,
                int departureSecs, int arrivalSecs, std::string_view originName,
                std::string_view destinationName);

  void BuildIndex();
  std::size_t IndexCount() const { return m_index.size(); }

  // With several trains of one key the first of them in m_trains order is found, so every
  // contract and transit row of that key attaches to the same train.
  CTrain* FindTrain(int number, std::string_view originCode, std::string_view destinationCode,
                    std::string_view validFrom, std::string_view validTo) const;

  void ClearPassengerCategories();
  void AddPassengerCategory(std::string_view text);
  int IsPassengerCategory(std::string_view text) const;
};

// "%04d/%02d/%02d" of year, month and day: the form of validity dates and lookup keys.
std::string FormatSlashedDate(int year, int month, int day);
// "%04d%02d%02d": the form of the communication period and of dates in the Quorvex files.
std::string FormatCompactDate(int year, int month, int day);

// C's atoi over a text: leading white space, an optional sign, digits up to the first
// non-digit; an empty text gives 0. Values past the int range saturate.
int ParseLeadingInt(std::string_view text);

}  // namespace fenwara
