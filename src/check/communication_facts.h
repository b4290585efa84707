#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/running_day_store.h"
#include "check/text_pool.h"
#include "model/calendar_date.h"

namespace fenwara::check {

// The communication period of RT_PROTO.TXT, when it holds two real days in order.
struct CheckedPeriod {
  CCalendarDate first{0, 0, 0};
  CCalendarDate last{0, 0, 0};
};

// What the later files are compared with: one train header of RT_HDORA.TXT and what the
// transit and running-period files said of that train. A file may name a million trains, so
// each field is as narrow as the layouts allow and texts many trains share are kept once.
struct TrainFacts {
  std::int64_t number = 0;
  // The number RT_DTORA_TULMA.TXT first writes for the train (hasTransitNumber).
  std::int64_t transitNumber = 0;
  std::uint64_t line = 0;   // of its header
  std::int32_t seq = 0;     // six digits
  std::int32_t metres = 0;  // eight characters, a sign allowed
  std::int32_t contractMetres = 0;
  std::uint32_t route = CTextPool::kNone;  // in CommunicationFacts::routes
  // Its newest run in CommunicationFacts::runningDays.
  std::uint32_t dayRun = CRunningDayStore::kNoRun;
  std::int16_t minutes = 0;  // four characters, a sign allowed
  std::int16_t contractMinutes = 0;
  // Hours × 100 + minutes of the first departure and the last arrival, where RT_DTORA.TXT
  // writes them (not 9999); -1 otherwise.
  std::int16_t firstDeparture = -1;
  std::int16_t lastArrival = -1;
  std::array<char, 10> categoryCode{};  // its field
  // False when the header record was off its layout: its values are then not compared.
  bool sound : 1 = false;
  bool contracted : 1 = false;
  bool hasTransits : 1 = false;
  bool hasTransitNumber : 1 = false;
  // RT_DTORA_TULMA.TXT writes more than one number for the train.
  bool transitNumbersDiffer : 1 = false;
  // The transits and the sheet agree on a number the header does not carry: the digit was
  // changed in the header, which alone is blamed for it.
  bool numberChangedInHeader : 1 = false;

  std::string_view CategoryCode() const { return {categoryCode.data(), categoryCode.size()}; }
  // The transits agree on `sheetNumber`, the number the sheet writes, and the header writes
  // another one.
  bool HeaderNumberChangedFor(std::int64_t sheetNumber) const {
    return sound && number != sheetNumber && hasTransitNumber && !transitNumbersDiffer &&
           transitNumber == sheetNumber;
  }
  // A number of RT_DTORA_TULMA.TXT other than the header's that is the first the transits
  // wrote for the train: it follows from the header if the digit was changed there.
  bool FollowsFromHeaderNumber(std::int64_t written) const {
    return sound && written != number && hasTransitNumber && written == transitNumber;
  }
};
static_assert(sizeof(TrainFacts) <= 64, "a million trains must fit well within 100 MB");

// Everything the files checked so far established, for the checks of the files after them.
struct CommunicationFacts {
  std::optional<CheckedPeriod> period;
  // Whether RT_HDORA.TXT could be read: only then are train references checked.
  bool headersRead = false;
  // In the order of RT_HDORA.TXT. A deque: the facts grow in blocks, never copied whole into a
  // larger array (which would need both at once).
  std::deque<TrainFacts> trains;
  // The routes of the headers (their 120 characters without the trailing spaces). A country
  // has a few thousand; past kMaxRoutes a new route is not kept, and told once.
  static constexpr std::size_t kMaxRoutes = 65536;
  CTextPool routes{kMaxRoutes};
  bool routesOverflowTold = false;
  CRunningDayStore runningDays;
  bool transitsRead = false;
  bool runningDaysRead = false;
  // The name RT_DTORA.TXT first writes for each station code, and at which line; a code met
  // with another name is told once. Kept for up to kMaxStations codes (a country has a few
  // thousand), so that no file of made-up codes makes it grow without end.
  struct StationName {
    std::string name;
    std::uint64_t line = 0;
    bool told = false;
  };
  static constexpr std::size_t kMaxStations = 100000;
  std::unordered_map<std::string, StationName> stationNames;
  // The contracted section a sheet row names (INIZIO, FINE, ORA_INIZIO, ORA_FINE), for the
  // labels of RT_DTORA_TULMA.TXT; times as hours × 100 + minutes.
  struct SheetSection {
    std::int64_t seq = 0;
    std::uint64_t line = 0;
    std::size_t column = 0;  // of INIZIO
    std::string from;
    std::string to;
    int departure = 0;
    int arrival = 0;
  };
  std::vector<SheetSection> sheetSections;

  // The train of a sequence number, or null. `hint` (the last train found) makes the lookups of
  // records that come train by train cheap.
  TrainFacts* FindTrain(std::int64_t seq, TrainFacts* hint);
  const TrainFacts* FindTrain(std::int64_t seq) const;
  // Builds the lookup once the headers are read.
  void IndexTrains();

 private:
  std::vector<std::uint32_t> m_bySeq;  // positions in `trains`, by ascending sequence number
};

}  // namespace fenwara::check
