#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/calendar_date.h"

namespace fenwara::check {

// The communication period of RT_PROTO.TXT, when it holds two real days in order.
struct CheckedPeriod {
  CCalendarDate first{0, 0, 0};
  CCalendarDate last{0, 0, 0};
};

// What the later files are compared with: one train header of RT_HDORA.TXT and what the
// transit and running-period files said of that train.
struct TrainFacts {
  std::int64_t seq = 0;
  std::uint64_t line = 0;  // of its header
  // False when the header record was off its layout: its values are then not compared.
  bool sound = false;
  std::int64_t number = 0;
  bool contracted = false;
  std::int64_t metres = 0;
  std::int64_t minutes = 0;
  std::int64_t contractMetres = 0;
  std::int64_t contractMinutes = 0;
  std::string categoryCode;  // the 10 characters of its field
  std::string route;         // the 120 characters of its field

  std::uint64_t transits = 0;
  // Hours × 100 + minutes of the first departure and the last arrival, where RT_DTORA.TXT
  // writes them (not 9999); -1 otherwise.
  int firstDeparture = -1;
  int lastArrival = -1;

  std::vector<std::int32_t> runningDays;  // day serials, as RT_PERIOD.TXT lists them

  // The number RT_DTORA_TULMA.TXT writes for the train, while all its transits agree on one.
  std::optional<std::int64_t> transitNumber;
  bool transitNumbersDiffer = false;
};

// Everything the files checked so far established, for the checks of the files after them.
struct CommunicationFacts {
  std::optional<CheckedPeriod> period;
  // Whether RT_HDORA.TXT could be read: only then are train references checked.
  bool headersRead = false;
  std::vector<TrainFacts> trains;  // in the order of RT_HDORA.TXT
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
  // The sheet's TRENO1 of each row, with the row's sequence number.
  std::vector<std::pair<std::int64_t, std::int64_t>> sheetNumbers;

  // The train of a sequence number, or null. `hint` (the last train found) makes the lookups of
  // records that come train by train cheap.
  TrainFacts* FindTrain(std::int64_t seq, TrainFacts* hint);
  const TrainFacts* FindTrain(std::int64_t seq) const;
  // Builds the lookup once the headers are read.
  void IndexTrains();

 private:
  std::vector<std::size_t> m_bySeq;  // positions in `trains`, by ascending sequence number
};

}  // namespace fenwara::check
