#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "compare/communication_snapshot.h"
#include "compare/day_ranges.h"
#include "model/calendar_date.h"

namespace fenwara::compare {

enum class ChangeKind {
  // The communication's own.
  GenerationDate,
  Period,
  // A train.
  TrainAdded,
  TrainRemoved,
  Category,
  Route,
  Contracted,
  Length,
  RunningTime,
  ContractLength,
  ContractRunningTime,
  FirstDeparture,
  LastArrival,
  DaysAdded,
  DaysRemoved,
  // One of its transits.
  TransitAdded,
  TransitRemoved,
  TransitArrival,
  TransitDeparture,
  TransitDistance,
  TransitStopType,
  TransitLabel
};

struct Period {
  CCalendarDate start = CCalendarDate::Invalid();
  CCalendarDate end = CCalendarDate::Invalid();
  friend bool operator==(const Period&, const Period&) = default;
};

// What an added or removed train is.
struct TrainOutline {
  std::string category{};
  std::uint64_t transits = 0;
  std::uint64_t runningDays = 0;
  friend bool operator==(const TrainOutline&, const TrainOutline&) = default;
};

// A transit added or removed, as it stands.
struct TransitOutline {
  std::int32_t metres = 0;
  std::int16_t arrival = 0;  // hours × 100 + minutes, or the files' 9999
  std::int16_t departure = 0;
  friend bool operator==(const TransitOutline&, const TransitOutline&) = default;
};

// One value of a change: a number (metres, minutes, a time as hours × 100 + minutes, a flag),
// a text (code page 1252), a date, a period, a range of running days, or an outline.
using ChangeValue = std::variant<std::monostate, std::int64_t, std::string, CCalendarDate, Period,
                                 DayRange, TrainOutline, TransitOutline>;

// One difference between two communications. A train's changes name it by its number and its
// route (the later communication's, for a train in both); a transit's also by its station
// and its position in the train (from 1, in the communication that holds it; the later one's
// for a transit in both).
struct Change {
  ChangeKind kind = ChangeKind::Period;
  std::optional<std::int64_t> train{};  // none for the communication's own changes
  std::string route{};
  std::string stationCode{};
  std::string stationName{};
  std::uint32_t position = 0;
  ChangeValue before{};
  ChangeValue after{};
};

// The differences from `before` to `after`: the communication's own first, then the trains'
// by number (and route, and file order among trains of the same number and route), a train's
// in the order of ChangeKind and its transits in train order.
//
// A train is the same in both when its number and its route are the same; trains sharing both
// are paired by the most running days they share, then in file order; a train whose route
// changed is paired likewise with one of its number left unpaired on the other side.
std::vector<Change> CompareCommunications(const CCommunicationSnapshot& before,
                                          const CCommunicationSnapshot& after);

// The same changes handed over one by one as they are found, in the same order, so that a
// comparison of two national communications that differ everywhere (millions of changes) needs
// no more memory than one train's; gives how many there were.
using ChangeSink = std::function<void(const Change&)>;
std::uint64_t StreamChanges(const CCommunicationSnapshot& before,
                            const CCommunicationSnapshot& after, const ChangeSink& sink);

}  // namespace fenwara::compare
