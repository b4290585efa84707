/*
 * Holds one communication in flat vectors and sums its size. A train reaches its transits through
 * firstTransit and transitCount, and its day bits through its own index times m_wordsPerTrain. The
 * calls must follow the files: SetProtocol fixes the words per train before AddTrain reserves
 * them, and the trains must be there before their transits and days. Transits and days each have a
 * cursor that only moves forward through the trains.
 */
#include "compare/communication_snapshot.h"

#include <bit>
#include <limits>

namespace fenwara::compare {

CCommunicationSnapshot::CCommunicationSnapshot()
    : m_stationKeys(std::numeric_limits<std::size_t>::max()),
      m_categories(std::numeric_limits<std::size_t>::max()),
      m_routes(std::numeric_limits<std::size_t>::max()) {}

void CCommunicationSnapshot::SetProtocol(const CCalendarDate& generation,
                                         const CCalendarDate& start, const CCalendarDate& end) {
  m_generationDate = generation;
  m_periodStart = start;
  m_periodEnd = end;
  m_wordsPerTrain = 0;
  if (start.IsValid() && end.IsValid() && !(end < start)) {
    const auto days = static_cast<std::size_t>(end.Serial() - start.Serial() + 1);
    // Rounds up to whole words: 31 days take 1 word, 65 days take 2. An invalid or reversed period
    // leaves 0, and trains then reserve no day bits.
    m_wordsPerTrain = (days + 63) / 64;
  }
}

void CCommunicationSnapshot::AddTrain(SnapshotTrain train, std::string_view category,
                                      std::string_view route) {
  train.category = m_categories.Intern(category);
  train.route = m_routes.Intern(route);
  // Whatever range the caller passed is replaced, so a train that gets no transits still yields a
  // valid empty span.
  train.firstTransit = static_cast<std::uint32_t>(m_transits.size());
  train.transitCount = 0;
  train.dayCount = 0;
  m_trains.push_back(train);
  m_dayWords.resize(m_dayWords.size() + m_wordsPerTrain, 0);
}

std::optional<std::size_t> CCommunicationSnapshot::Advance(std::size_t& cursor,
                                                           std::int32_t seq) const {
  // Stops at the first train not below seq without passing it: looking for 5 between trains 4 and
  // 7 misses, yet 7 can still be found. This relies on trains in ascending seq.
  while (cursor < m_trains.size() && m_trains[cursor].seq < seq) {
    ++cursor;
  }
  if (cursor < m_trains.size() && m_trains[cursor].seq == seq) {
    return cursor;
  }
  return std::nullopt;
}

std::uint32_t CCommunicationSnapshot::StationId(std::string_view code, std::string_view name) {
  std::string key(code);
  // The separator keeps pairs apart: "AB" with "C" and "A" with "BC" would otherwise share one
  // key.
  key.push_back('\0');
  key.append(name);
  const std::uint32_t id = m_stationKeys.Intern(key);
  if (id == m_stations.size()) {
    m_stations.push_back({std::string(code), std::string(name)});
  }
  return id;
}

bool CCommunicationSnapshot::AddTransit(std::int32_t seq, SnapshotTransit transit,
                                        std::string_view stationCode,
                                        std::string_view stationName) {
  const std::size_t before = m_transitCursor;
  const auto index = Advance(m_transitCursor, seq);
  if (!index) {
    return false;
  }
  SnapshotTrain& train = m_trains[*index];
  // A train's transits are one run of records: a later one starts its own.
  if (*index != before || train.transitCount == 0) {
    train.firstTransit = static_cast<std::uint32_t>(m_transits.size());
  }
  transit.station = StationId(stationCode, stationName);
  m_transits.push_back(transit);
  ++train.transitCount;
  return true;
}

bool CCommunicationSnapshot::AddRunningDay(std::int32_t seq, const CCalendarDate& day) {
  const auto index = Advance(m_dayCursor, seq);
  if (!index || day < m_periodStart || day > m_periodEnd || !day.IsValid()) {
    return false;
  }
  // The period check above keeps the offset inside this train's words. Offset 70 lands in word 1,
  // bit 6.
  const auto offset = static_cast<std::size_t>(day.Serial() - m_periodStart.Serial());
  std::uint64_t& word = m_dayWords[*index * m_wordsPerTrain + offset / 64];
  const std::uint64_t bit = std::uint64_t{1} << (offset % 64);
  // A repeated day is accepted but counted once, so dayCount stays equal to the number of bits
  // set.
  if ((word & bit) == 0) {
    word |= bit;
    ++m_trains[*index].dayCount;
  }
  return true;
}

std::vector<std::int32_t> CCommunicationSnapshot::RunningDaysOf(std::size_t index) const {
  std::vector<std::int32_t> days;
  days.reserve(m_trains[index].dayCount);
  for (std::size_t w = 0; w < m_wordsPerTrain; ++w) {
    std::uint64_t word = m_dayWords[index * m_wordsPerTrain + w];
    while (word != 0) {
      const int bit = std::countr_zero(word);
      // Clears the lowest set bit, which makes the serials come out ascending.
      word &= word - 1;
      days.push_back(m_periodStart.Serial() + static_cast<std::int32_t>(w * 64) + bit);
    }
  }
  return days;
}

Totals TotalsOf(const CCommunicationSnapshot& snapshot) {
  Totals totals;
  totals.trains = snapshot.Trains().size();
  totals.transits = snapshot.TransitCount();
  for (const SnapshotTrain& train : snapshot.Trains()) {
    // Signed 64-bit so that the products are too; multiplied by the unsigned 32-bit dayCount
    // itself they would wrap.
    const std::int64_t days = train.dayCount;
    totals.runningDays += train.dayCount;
    totals.scheduledMetres += train.metres * days;
    totals.scheduledMinutes += train.minutes * days;
    if (train.contracted) {
      totals.contractedMetres += train.contractMetres * days;
      totals.contractedMinutes += train.contractMinutes * days;
    }
  }
  return totals;
}

}  // namespace fenwara::compare
