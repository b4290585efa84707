#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/calendar_date.h"
#include "model/train.h"

namespace fenwara {

// The days of the communication, from first to last. Either date may be invalid (one the
// source could not read), and the last may lie before the first: such a period gives no day,
// yet the communication's files are still written.
struct CommunicationPeriod {
  CCalendarDate first = CCalendarDate::Invalid();
  CCalendarDate last = CCalendarDate::Invalid();
};

// The in-memory image of one source database: the communication period, every train in the
// order the train-header query delivered them, the key index, and the categories.
class CTimetable {
 public:
  CTimetable() = default;
  CTimetable(const CTimetable&) = delete;
  CTimetable& operator=(const CTimetable&) = delete;

  // The last call wins. Without a call there is no period.
  void SetPeriod(const CCalendarDate& first, const CCalendarDate& last);
  const std::optional<CommunicationPeriod>& Period() const { return m_period; }
  // The period's first and last day; invalid dates when there is no period.
  CCalendarDate PeriodFirst() const;
  CCalendarDate PeriodLast() const;

  // Adds the train of a header row, running on the days of the period that its vector marks
  // and its validity covers, and its category to the categories when it is new.
  CTrain& AddTrain(TrainHeader header);
  const std::deque<CTrain>& Trains() const { return m_trains; }

  void BuildIndex();
  std::size_t IndexCount() const { return m_index.size(); }

  // With several trains of one key the first of them in Trains() order is found, so every
  // contract and transit row of that key attaches to the same train. Trains added after the
  // last BuildIndex are not found.
  CTrain* FindTrain(const TrainKey& key);

  // The distinct categories of the trains, byte for byte, in the order first met.
  const std::vector<std::string>& Categories() const { return m_categories; }

  // The categories the operator chose as passenger services, in the order chosen.
  const std::vector<std::string>& PassengerCategories() const { return m_passengerCategories; }
  void ClearPassengerCategories();
  void AddPassengerCategory(std::string_view text);
  bool IsPassengerCategory(std::string_view text) const;

 private:
  std::optional<CommunicationPeriod> m_period;
  // A deque keeps every train at its address while more are appended, so the index and the
  // reading steps can hold pointers to trains.
  std::deque<CTrain> m_trains;
  std::vector<CTrain*> m_index;  // empty until BuildIndex
  std::vector<std::string> m_categories;
  std::vector<std::string> m_passengerCategories;
};

// "%04d/%02d/%02d" of year, month and day: the form of dates in the rows told as left out.
std::string FormatSlashedDate(int year, int month, int day);
// "%04d%02d%02d": the form of dates in the Quorvex files.
std::string FormatCompactDate(int year, int month, int day);
// The same of a date; an invalid date's year, month and day are -1: "-001-1-1", as the
// unreadable dates of the source were always written.
std::string FormatCompactDate(const CCalendarDate& date);

}  // namespace fenwara
