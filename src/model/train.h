#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/calendar_date.h"
#include "model/running_days.h"
#include "model/transit.h"

namespace fenwara {

// Seconds as stored in the source database to minutes. C semantics: truncation toward zero,
// and differences taken wide enough that no pair of 32-bit counts overflows.
int MinutesBetween(int fromSecs, int toSecs);
int MinuteOfDay(int secs);

// The plain structs below give every member a default ({} where the type has no other), so that
// designated initializers may name only the members they set.

// One row of the train-header query, its columns in the query's order.
struct TrainHeader {
  int number = 0;
  std::string category{};
  CCalendarDate validFrom = CCalendarDate::Invalid();
  CCalendarDate validTo = CCalendarDate::Invalid();
  std::string vector{};  // running-day vector, its first character the period's first day
  std::string originCode{};
  std::string destinationCode{};
  int metres = 0;
  int departureSecs = 0;
  int arrivalSecs = 0;
  std::string originName{};
  std::string destinationName{};
};

// The contract parameters of a train.
struct TrainContract {
  int metres = 0;
  int minutes = 0;  // from departure to arrival
  std::string fromName{};
  std::string toName{};
  std::string fromCode{};
  std::string toCode{};
  int departure = 0;  // minute of the day
  int arrival = 0;    // minute of the day
};

// The fields that identify a train, its texts viewed without copying them.
struct TrainKey {
  int number = 0;
  std::string_view originCode{};
  std::string_view destinationCode{};
  CCalendarDate validFrom = CCalendarDate::Invalid();
  CCalendarDate validTo = CCalendarDate::Invalid();
};

// One train as read from the train-header query, with what later steps attach to it: a
// contract and the transits. What identifies it never changes once it is made, so the
// timetable's key index stays sorted.
class CTrain {
 public:
  // The train of a header row; its running days are derived from the row's vector by the
  // timetable, which knows the communication period.
  CTrain(TrainHeader header, CRunningDays runningDays);

  int Number() const { return m_number; }
  const std::string& Category() const { return m_category; }
  const std::string& OriginCode() const { return m_originCode; }
  const std::string& DestinationCode() const { return m_destinationCode; }
  const CCalendarDate& ValidFrom() const { return m_validFrom; }
  const CCalendarDate& ValidTo() const { return m_validTo; }
  int Metres() const { return m_metres; }
  int Minutes() const { return m_minutes; }  // from departure to arrival
  const std::string& OriginName() const { return m_originName; }
  const std::string& DestinationName() const { return m_destinationName; }
  const CRunningDays& RunningDays() const { return m_runningDays; }
  const std::optional<TrainContract>& Contract() const { return m_contract; }
  const std::vector<Transit>& Transits() const { return m_transits; }

  // The last call wins: its contract replaces any earlier one whole.
  void SetContract(int metres, int departureSecs, int arrivalSecs, std::string_view fromName,
                   std::string_view toName, std::string_view fromCode, std::string_view toCode);

  // stopType is the first character of the stop-type text (NUL for an empty text).
  void AddTransit(int progr, std::string_view stationCode, std::string_view stationName,
                  int arrivalSecs, int departureSecs, int metres, char stopType);

  bool Matches(const TrainKey& key) const;

  // The first ten characters of the category (all of it when shorter).
  std::string CategoryCode() const;

 private:
  int m_number = 0;
  std::string m_category;
  std::string m_originCode;
  std::string m_destinationCode;
  CCalendarDate m_validFrom;
  CCalendarDate m_validTo;
  int m_metres = 0;
  int m_minutes = 0;
  std::string m_originName;
  std::string m_destinationName;
  CRunningDays m_runningDays;
  std::optional<TrainContract> m_contract;
  std::vector<Transit> m_transits;
};

TrainKey KeyOf(const CTrain& train);

// Three-way comparison of train keys: number numerically, then origin and destination as
// byte-wise, case-sensitive texts, then validity from and to as dates, an invalid date (one
// the source could not read) equal to any other invalid date and before every valid one.
// That is how the "yyyy/mm/dd" texts of the dates compared when they were the key: the Jet
// reader gives a valid date or the one unreadable date, -001/-1/-1.
int CompareTrainKey(const TrainKey& a, const TrainKey& b);
int CompareTrainKey(const CTrain& a, const CTrain& b);

}  // namespace fenwara
