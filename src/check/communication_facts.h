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

#include "check/text_pool.h"
#include "check/train_days.h"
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
  // The newest run of its days listed apart in CommunicationFacts::runningDays.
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
  // A running day of the train was not kept: what the sheet derives from them is not judged.
  bool daysNotKept : 1 = false;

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
static_assert(sizeof(TrainFacts) <= 64,
              "the facts of kMaxTrains trains must stay a small part of 100 MB");

// Everything the files checked so far established, for the checks of the files after them.
struct CommunicationFacts {
  std::optional<CheckedPeriod> period;
  // Whether RT_HDORA.TXT could be read: only then are train references checked.
  bool headersRead = false;
  // The facts of the first kMaxTrains trains of RT_HDORA.TXT, in its order. A deque: the facts
  // grow in blocks, never copied whole into a larger array (which would need both at once).
  // A country has a few tens of thousands of trains; a train past them is still known by its
  // sequence number (a record naming it is no fault) but compared with nothing, and told once.
  static constexpr std::size_t kMaxTrains = 300000;
  std::deque<TrainFacts> trains;
  bool trainsOverflowTold = false;
  // Every train of RT_HDORA.TXT, kept or not: its sequence numbers in the file's order (for the
  // sheet's rows), and which of the million numbers have a header.
  std::deque<std::int32_t> headerSeqs;
  std::vector<bool> seqHasHeader;
  // The routes of the headers (their 120 characters without the trailing spaces). A country
  // has a few thousand; past kMaxRoutes a new route is not kept, and told once.
  static constexpr std::size_t kMaxRoutes = 65536;
  CTextPool routes{kMaxRoutes};
  bool routesOverflowTold = false;
  CTrainDays runningDays;
  bool daysOverflowTold = false;
  bool transitsRead = false;
  bool runningDaysRead = false;
  // The name RT_DTORA.TXT first writes for each station code, and at which line; a code met
  // with another name is told once. Kept for up to kMaxStations codes (a country has a few
  // thousand), so that no file of made-up codes makes it grow without end, and emptied once the
  // transits are read, for the sheet's facts to take its room.
  struct StationName {
    std::string name;
    std::uint64_t line = 0;
    bool told = false;
  };
  static constexpr std::size_t kMaxStations = 100000;
  std::unordered_map<std::string, StationName> stationNames;
  // The contracted section a sheet row names (INIZIO, FINE, ORA_INIZIO, ORA_FINE), for the
  // labels of RT_DTORA_TULMA.TXT; times as hours × 100 + minutes. Kept for up to
  // kMaxSheetSections rows, their station names once each (up to kMaxSectionNames); a row past
  // them, or naming a station past them, is not judged, and that is told once.
  struct SheetSection {
    std::uint64_t line = 0;
    std::int32_t seq = 0;
    std::uint32_t column = 0;  // of INIZIO
    // In sectionNames, which holds fewer than 65536 names.
    std::uint16_t from = 0;
    std::uint16_t to = 0;
    std::int16_t departure = 0;
    std::int16_t arrival = 0;
  };
  static_assert(sizeof(SheetSection) <= 24);
  static constexpr std::size_t kMaxSheetSections = 300000;
  static constexpr std::size_t kMaxSectionNames = 32768;
  static_assert(kMaxSectionNames <= UINT16_MAX);
  std::deque<SheetSection> sheetSections;
  CTextPool sectionNames{kMaxSectionNames};
  bool sectionsOverflowTold = false;

  // Whether RT_HDORA.TXT has a header of the sequence number, its facts kept or not.
  bool HasHeader(std::int64_t seq) const {
    return seq >= 0 && static_cast<std::size_t>(seq) < seqHasHeader.size() &&
           seqHasHeader[static_cast<std::size_t>(seq)];
  }
  // The position in `trains` of the train of a sequence number, or kNoTrain.
  static constexpr std::uint32_t kNoTrain = UINT32_MAX;
  std::uint32_t FindTrainIndex(std::int64_t seq) const;
  // The train of a sequence number whose facts are kept, or null. `hint` (the last train found)
  // makes the lookups of records that come train by train cheap.
  TrainFacts* FindTrain(std::int64_t seq, TrainFacts* hint);
  const TrainFacts* FindTrain(std::int64_t seq) const;
  // Builds the lookup once the headers are read.
  void IndexTrains();

 private:
  std::vector<std::uint32_t> m_bySeq;  // positions in `trains`, by ascending sequence number
};

}  // namespace fenwara::check
