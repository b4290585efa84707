#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "check/text_pool.h"
#include "model/calendar_date.h"

namespace fenwara::compare {

// One transit as the transit files carry it; the station is a number of the snapshot's
// stations. Times are hours × 100 + minutes, kNoTime where the files write 9999.
struct SnapshotTransit {
  std::uint32_t station = 0;
  std::int32_t metres = 0;
  std::int16_t arrival = 0;
  std::int16_t departure = 0;
  bool stopTypeT = false;
  bool insideContract = false;  // the region label of RT_DTORA_TULMA.TXT
};

// One train of RT_HDORA.TXT with where its transits and running days lie in the snapshot.
// The category and the route are numbers of the snapshot's pools; the kilometres and
// durations are those the summary sheet shows (the check holds the sheet to these fields).
struct SnapshotTrain {
  std::int32_t seq = 0;
  std::int64_t number = 0;
  std::uint32_t category = 0;
  std::uint32_t route = 0;
  bool contracted = false;
  std::int32_t metres = 0;
  std::int32_t minutes = 0;
  std::int32_t contractMetres = 0;
  std::int32_t contractMinutes = 0;
  std::uint32_t firstTransit = 0;
  std::uint32_t transitCount = 0;
  std::uint32_t dayCount = 0;
};

struct SnapshotStation {
  std::string code{};  // code page 1252, as the files carry them, without the padding
  std::string name{};
};

// What a report needs of a communication's size.
struct Totals {
  std::uint64_t trains = 0;
  std::uint64_t transits = 0;
  std::uint64_t runningDays = 0;
  // Each train's length and running time times its running days.
  std::int64_t scheduledMetres = 0;
  std::int64_t contractedMetres = 0;
  std::int64_t scheduledMinutes = 0;
  std::int64_t contractedMinutes = 0;
};

// A communication read back into memory, compactly: a train costs its record and one bit per
// day of the period, a transit 16 bytes, and texts that many share (stations, categories,
// routes) are kept once. Trains stay in file order.
class CCommunicationSnapshot {
 public:
  CCommunicationSnapshot();

  const CCalendarDate& GenerationDate() const { return m_generationDate; }
  const CCalendarDate& PeriodStart() const { return m_periodStart; }
  const CCalendarDate& PeriodEnd() const { return m_periodEnd; }
  const std::vector<SnapshotTrain>& Trains() const { return m_trains; }
  std::span<const SnapshotTransit> TransitsOf(const SnapshotTrain& train) const {
    return std::span(m_transits).subspan(train.firstTransit, train.transitCount);
  }
  const SnapshotStation& Station(std::uint32_t id) const { return m_stations[id]; }
  std::string_view Category(std::uint32_t id) const { return m_categories.At(id); }
  std::string_view Route(std::uint32_t id) const { return m_routes.At(id); }
  // The running days of the train at that index of Trains(), as day serials, ascending.
  std::vector<std::int32_t> RunningDaysOf(std::size_t train) const;
  std::uint64_t TransitCount() const { return m_transits.size(); }

  // Building, in file order: the protocol, then the headers, then the transits and days of
  // the train last added or of a later one (a train without any has none).
  void SetProtocol(const CCalendarDate& generation, const CCalendarDate& start,
                   const CCalendarDate& end);
  void AddTrain(SnapshotTrain train, std::string_view category, std::string_view route);
  // False when no train of that sequence number follows the one transits were last added to.
  bool AddTransit(std::int32_t seq, SnapshotTransit transit, std::string_view stationCode,
                  std::string_view stationName);
  // False for a train not found as above or a day outside the period.
  bool AddRunningDay(std::int32_t seq, const CCalendarDate& day);

 private:
  std::optional<std::size_t> Advance(std::size_t& cursor, std::int32_t seq) const;
  std::uint32_t StationId(std::string_view code, std::string_view name);

  CCalendarDate m_generationDate = CCalendarDate::Invalid();
  CCalendarDate m_periodStart = CCalendarDate::Invalid();
  CCalendarDate m_periodEnd = CCalendarDate::Invalid();
  std::size_t m_wordsPerTrain = 0;  // 64 days per word
  std::vector<SnapshotTrain> m_trains;
  std::vector<SnapshotTransit> m_transits;
  std::vector<std::uint64_t> m_dayWords;
  std::vector<SnapshotStation> m_stations;
  check::CTextPool m_stationKeys;  // code and name joined, numbered as m_stations
  check::CTextPool m_categories;
  check::CTextPool m_routes;
  std::size_t m_transitCursor = 0;
  std::size_t m_dayCursor = 0;
};

// The communication's size, for the comparison's summary and for any report of it.
Totals TotalsOf(const CCommunicationSnapshot& snapshot);

// Where reading a folder's files into a snapshot stopped: the file and its first fault, or
// a record that the snapshot cannot take (what the check would have reported).
struct SnapshotFailure {
  std::string file{};
  std::string fault{};  // code page 1252
};

struct SnapshotReading {
  std::optional<CCommunicationSnapshot> snapshot{};
  SnapshotFailure failure{};  // when there is no snapshot
};

// Reads RT_PROTO.TXT, RT_HDORA.TXT, RT_DTORA_TULMA.TXT (which repeats RT_DTORA.TXT record by
// record and adds the region label) and RT_PERIOD.TXT of a folder the check found sound.
SnapshotReading ReadSnapshot(const std::string& folder);

}  // namespace fenwara::compare
