/*
 * Finds the differences between two snapshots in two stages: trains are first paired across them,
 * then each pair or lone train is turned into changes. The pairing is worked out whole before any
 * train is compared, and its sorted entries fix the order in which trains are told. Entries hold
 * indexes and text views rather than copies, so both snapshots must outlive the comparison. The
 * changes of one entry gather in a buffer that is handed to the sink and emptied before the next
 * entry, and the variant that returns a vector is that same stream collected.
 */
#include "compare/communication_diff.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>

#include "compare/transit_alignment.h"
#include "record/rt_dtora_layout.h"

namespace fenwara::compare {
namespace {

// The largest index there is, so no train can have it. The pairing by days also counts down from
// it to turn a sort by most days into an ascending one.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// A train of either communication, or of both once paired.
struct Entry {
  // At least one of the two indexes is set. Only `before` set means a removed train, only `after`
  // an added one, both a train to compare.
  std::int64_t number = 0;
  std::string_view route;
  std::size_t before = kNone;
  std::size_t after = kNone;
};

// Walks both lists once, moving on in the one whose day is smaller, so both must be ascending and
// free of repeats: {1, 3, 5} and {3, 4, 5} share 2. Out of order, common days would be missed.
std::size_t SharedDays(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
  std::size_t shared = 0;
  for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    if (a[i] < b[j]) {
      ++i;
    } else if (b[j] < a[i]) {
      ++j;
    } else {
      ++shared, ++i, ++j;
    }
  }
  return shared;
}

class CTrainPairing {
 public:
  CTrainPairing(const CCommunicationSnapshot& before, const CCommunicationSnapshot& after)
      : m_before(before), m_after(after) {}

  // Every train of both, paired where it can be, in the order of the changes.
  std::vector<Entry> Entries() {
    // For each number, the train indexes of the earlier communication and of the later one. They
    // are pushed in file order, which the pairing relies on to settle ties.
    std::map<std::int64_t, std::pair<std::vector<std::size_t>, std::vector<std::size_t>>> byNumber;
    for (std::size_t i = 0; i < m_before.Trains().size(); ++i) {
      byNumber[m_before.Trains()[i].number].first.push_back(i);
    }
    for (std::size_t j = 0; j < m_after.Trains().size(); ++j) {
      byNumber[m_after.Trains()[j].number].second.push_back(j);
    }
    std::vector<Entry> entries;
    for (auto& [number, trains] : byNumber) {
      PairNumber(number, trains.first, trains.second, entries);
    }
    // A train in both is placed by its later index, a removed one by its earlier index, so two
    // entries can tie: a pair at later index 3 and a removed train at earlier index 3, same number
    // and route. The stable sort then leaves the pair first, as it was pushed first.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      const std::size_t orderA = a.after != kNone ? a.after : a.before;
      const std::size_t orderB = b.after != kNone ? b.after : b.before;
      return std::tie(a.number, a.route, orderA) < std::tie(b.number, b.route, orderB);
    });
    return entries;
  }

 private:
  std::string_view RouteBefore(std::size_t i) const {
    return m_before.Route(m_before.Trains()[i].route);
  }
  std::string_view RouteAfter(std::size_t j) const {
    return m_after.Route(m_after.Trains()[j].route);
  }

  // Uses `before` and `after` as the lists of trains still unpaired: each pairing removes from
  // them, and what remains at the end is removed or added.
  void PairNumber(std::int64_t number, std::vector<std::size_t>& before,
                  std::vector<std::size_t>& after, std::vector<Entry>& entries) {
    // First on the route, then whatever of the number is left on either side.
    for (std::size_t i : std::vector<std::size_t>(before)) {
      // Paired already with the others of its route.
      if (std::find(before.begin(), before.end(), i) == before.end()) {
        continue;
      }
      // Candidates come from the trains still unpaired, so a route with more trains in the earlier
      // communication finds no later ones left on a second round, and nothing happens.
      std::vector<std::size_t> sameBefore;
      std::vector<std::size_t> sameAfter;
      for (std::size_t k : before) {
        if (RouteBefore(k) == RouteBefore(i)) {
          sameBefore.push_back(k);
        }
      }
      for (std::size_t k : after) {
        if (RouteAfter(k) == RouteBefore(i)) {
          sameAfter.push_back(k);
        }
      }
      PairByDays(number, sameBefore, sameAfter, before, after, entries);
    }
    // The candidates are copies because the call erases from `before` and `after` while it works;
    // passing the lists themselves would change the candidates underneath it.
    PairByDays(number, std::vector<std::size_t>(before), std::vector<std::size_t>(after), before,
               after, entries);
    for (std::size_t i : before) {
      entries.push_back({number, RouteBefore(i), i, kNone});
    }
    for (std::size_t j : after) {
      entries.push_back({number, RouteAfter(j), kNone, j});
    }
  }

  // Pairs candidates by the most running days shared, then in file order; the paired trains
  // leave `before` and `after`.
  void PairByDays(std::int64_t number, const std::vector<std::size_t>& candidatesBefore,
                  const std::vector<std::size_t>& candidatesAfter, std::vector<std::size_t>& before,
                  std::vector<std::size_t>& after, std::vector<Entry>& entries) {
    if (candidatesBefore.empty() || candidatesAfter.empty()) {
      return;
    }
    std::vector<std::tuple<std::size_t, std::size_t, std::size_t>> candidates;  // -shared, i, j
    // With one train on each side the count of shared days cannot alter the result, so the running
    // days are not fetched.
    const bool single = candidatesBefore.size() == 1 && candidatesAfter.size() == 1;
    for (std::size_t i : candidatesBefore) {
      const auto daysBefore = single ? std::vector<std::int32_t>() : m_before.RunningDaysOf(i);
      for (std::size_t j : candidatesAfter) {
        const std::size_t shared = single ? 0 : SharedDays(daysBefore, m_after.RunningDaysOf(j));
        // More shared days give a smaller key, so the ascending sort puts them first; equal counts
        // fall back to the earlier index, then the later one.
        candidates.emplace_back(kNone - shared, i, j);
      }
    }
    std::sort(candidates.begin(), candidates.end());
    // Takes the best pair still free each time. If trains 0 and 1 share 5 and 4 days with later
    // train 1, and 3 and 1 with later train 0, then 0 goes with 1, the next two candidates are
    // skipped as half taken, and 1 goes with 0. No minimum is asked: trains sharing no day are
    // paired too.
    for (const auto& [unshared, i, j] : candidates) {
      const auto atBefore = std::find(before.begin(), before.end(), i);
      const auto atAfter = std::find(after.begin(), after.end(), j);
      if (atBefore != before.end() && atAfter != after.end()) {
        entries.push_back({number, RouteAfter(j), i, j});
        before.erase(atBefore);
        after.erase(atAfter);
      }
    }
  }

  const CCommunicationSnapshot& m_before;
  const CCommunicationSnapshot& m_after;
};

// A missing time becomes the empty value, so a time that appears or disappears counts as a
// difference and the marker is never shown as an hour.
ChangeValue TimeValue(std::int16_t time) {
  return time == record::rt_dtora::kNoTime ? ChangeValue() : ChangeValue(std::int64_t{time});
}

// The changes of one train, named by its entry.
class CTrainChanges {
 public:
  CTrainChanges(const CCommunicationSnapshot& before, const CCommunicationSnapshot& after,
                const Entry& entry, std::vector<Change>& changes)
      : m_before(before), m_after(after), m_entry(entry), m_changes(changes) {}

  void Add() {
    if (m_entry.after == kNone) {
      const SnapshotTrain& train = m_before.Trains()[m_entry.before];
      Push({.kind = ChangeKind::TrainRemoved, .before = Outline(m_before, train)});
    } else if (m_entry.before == kNone) {
      const SnapshotTrain& train = m_after.Trains()[m_entry.after];
      Push({.kind = ChangeKind::TrainAdded, .after = Outline(m_after, train)});
    } else {
      Compare(m_before.Trains()[m_entry.before], m_after.Trains()[m_entry.after]);
    }
  }

 private:
  static TrainOutline Outline(const CCommunicationSnapshot& snapshot, const SnapshotTrain& train) {
    return {std::string(snapshot.Category(train.category)), train.transitCount, train.dayCount};
  }

  // Stamps the train's number and route on the change, so callers fill in only what is particular
  // to it.
  void Push(Change change) {
    change.train = m_entry.number;
    change.route = std::string(m_entry.route);
    m_changes.push_back(std::move(change));
  }

  void Differs(ChangeKind kind, const ChangeValue& before, const ChangeValue& after) {
    if (before != after) {
      Push({.kind = kind, .before = before, .after = after});
    }
  }

  // The calls follow the order of ChangeKind, which is the order promised for a train's changes; a
  // new comparison belongs at its kind's place. Categories and routes are looked up each in its
  // own snapshot and compared as text.
  void Compare(const SnapshotTrain& before, const SnapshotTrain& after) {
    Differs(ChangeKind::Category, std::string(m_before.Category(before.category)),
            std::string(m_after.Category(after.category)));
    Differs(ChangeKind::Route, std::string(m_before.Route(before.route)),
            std::string(m_after.Route(after.route)));
    Differs(ChangeKind::Contracted, std::int64_t{before.contracted},
            std::int64_t{after.contracted});
    Differs(ChangeKind::Length, std::int64_t{before.metres}, std::int64_t{after.metres});
    Differs(ChangeKind::RunningTime, std::int64_t{before.minutes}, std::int64_t{after.minutes});
    Differs(ChangeKind::ContractLength, std::int64_t{before.contractMetres},
            std::int64_t{after.contractMetres});
    Differs(ChangeKind::ContractRunningTime, std::int64_t{before.contractMinutes},
            std::int64_t{after.contractMinutes});
    const auto transitsBefore = m_before.TransitsOf(before);
    const auto transitsAfter = m_after.TransitsOf(after);
    // A train without transits gives the empty value, since front() and back() need at least one
    // element.
    Differs(ChangeKind::FirstDeparture,
            transitsBefore.empty() ? ChangeValue() : TimeValue(transitsBefore.front().departure),
            transitsAfter.empty() ? ChangeValue() : TimeValue(transitsAfter.front().departure));
    Differs(ChangeKind::LastArrival,
            transitsBefore.empty() ? ChangeValue() : TimeValue(transitsBefore.back().arrival),
            transitsAfter.empty() ? ChangeValue() : TimeValue(transitsAfter.back().arrival));
    CompareDays();
    CompareTransits(transitsBefore, transitsAfter);
  }

  // Each range of days makes one change, all additions before all removals.
  void CompareDays() {
    const std::vector<std::int32_t> before = m_before.RunningDaysOf(m_entry.before);
    const std::vector<std::int32_t> after = m_after.RunningDaysOf(m_entry.after);
    if (before == after) {
      return;
    }
    for (const DayRange& range : CompactRanges(DaysMissingFrom(after, before))) {
      Push({.kind = ChangeKind::DaysAdded, .after = range});
    }
    for (const DayRange& range : CompactRanges(DaysMissingFrom(before, after))) {
      Push({.kind = ChangeKind::DaysRemoved, .before = range});
    }
  }

  void PushTransit(ChangeKind kind, const SnapshotStation& station, std::size_t index,
                   ChangeValue before, ChangeValue after) {
    Push({.kind = kind,
          .stationCode = station.code,
          .stationName = station.name,
          .position = static_cast<std::uint32_t>(index + 1),
          .before = std::move(before),
          .after = std::move(after)});
  }

  static TransitOutline OutlineOf(const SnapshotTransit& transit) {
    return {transit.metres, transit.arrival, transit.departure};
  }

  // Walks both trains along the aligned pairs, which must be increasing on both sides. For A B C
  // against A C D, with A and C paired, the pairs are (0,0), (2,1) and the closing (3,3): A is
  // compared, B is removed at position 2, C is compared, D is added at position 3.
  void CompareTransits(std::span<const SnapshotTransit> before,
                       std::span<const SnapshotTransit> after) {
    std::vector<std::string_view> codesBefore;
    std::vector<std::string_view> codesAfter;
    for (const SnapshotTransit& transit : before) {
      codesBefore.push_back(m_before.Station(transit.station).code);
    }
    for (const SnapshotTransit& transit : after) {
      codesAfter.push_back(m_after.Station(transit.station).code);
    }
    auto pairs = AlignStations(codesBefore, codesAfter);
    // Without this pair, transits after the last common station would never be told.
    pairs.emplace_back(before.size(), after.size());  // the end of both, as a last pair
    std::size_t i = 0;
    std::size_t j = 0;
    for (const auto& [pairedBefore, pairedAfter] : pairs) {
      for (; i < pairedBefore; ++i) {
        PushTransit(ChangeKind::TransitRemoved, m_before.Station(before[i].station), i,
                    OutlineOf(before[i]), {});
      }
      for (; j < pairedAfter; ++j) {
        PushTransit(ChangeKind::TransitAdded, m_after.Station(after[j].station), j, {},
                    OutlineOf(after[j]));
      }
      // False only for the closing pair, which points past the end of both.
      if (i < before.size() && j < after.size()) {
        CompareTransit(before[i], after[j], j);
        ++i, ++j;
      }
    }
  }

  // Times the files do not carry (the first arrival, the last departure) are not compared: a
  // transit that became the train's first has lost no arrival.
  void CompareTransit(const SnapshotTransit& before, const SnapshotTransit& after,
                      std::size_t index) {
    const SnapshotStation& station = m_after.Station(after.station);
    // Widens times, distances, stop types and the contract flag to one number type, so all are
    // stored alike in the change.
    const auto differs = [&](ChangeKind kind, std::int64_t a, std::int64_t b) {
      if (a != b) {
        PushTransit(kind, station, index, a, b);
      }
    };
    if (before.arrival != record::rt_dtora::kNoTime && after.arrival != record::rt_dtora::kNoTime) {
      differs(ChangeKind::TransitArrival, before.arrival, after.arrival);
    }
    if (before.departure != record::rt_dtora::kNoTime &&
        after.departure != record::rt_dtora::kNoTime) {
      differs(ChangeKind::TransitDeparture, before.departure, after.departure);
    }
    differs(ChangeKind::TransitDistance, before.metres, after.metres);
    differs(ChangeKind::TransitStopType, before.stopTypeT, after.stopTypeT);
    differs(ChangeKind::TransitLabel, before.insideContract, after.insideContract);
  }

  const CCommunicationSnapshot& m_before;
  const CCommunicationSnapshot& m_after;
  const Entry& m_entry;
  std::vector<Change>& m_changes;
};

}  // namespace

std::vector<Change> CompareCommunications(const CCommunicationSnapshot& before,
                                          const CCommunicationSnapshot& after) {
  std::vector<Change> changes;
  // The sink copies each change, because the stream clears its buffer after handing it over.
  StreamChanges(before, after, [&changes](const Change& change) { changes.push_back(change); });
  return changes;
}

std::uint64_t StreamChanges(const CCommunicationSnapshot& before,
                            const CCommunicationSnapshot& after, const ChangeSink& sink) {
  std::uint64_t count = 0;
  // One train's changes at a time.
  std::vector<Change> changes;
  // The sink gets references into the buffer, valid only during the call; the count grows by what
  // was handed over.
  const auto handOver = [&] {
    for (const Change& change : changes) {
      sink(change);
    }
    count += changes.size();
    changes.clear();
  };
  if (!(before.GenerationDate() == after.GenerationDate())) {
    changes.push_back({.kind = ChangeKind::GenerationDate,
                       .before = before.GenerationDate(),
                       .after = after.GenerationDate()});
  }
  const Period periodBefore{before.PeriodStart(), before.PeriodEnd()};
  const Period periodAfter{after.PeriodStart(), after.PeriodEnd()};
  // Either end moving gives a single change carrying both whole periods.
  if (!(periodBefore == periodAfter)) {
    changes.push_back({.kind = ChangeKind::Period, .before = periodBefore, .after = periodAfter});
  }
  handOver();
  // The pairing object is gone once the loop starts, but the entries live on for the loop and
  // their routes view the snapshots' text, not the pairing's.
  for (const Entry& entry : CTrainPairing(before, after).Entries()) {
    CTrainChanges(before, after, entry, changes).Add();
    handOver();
  }
  return count;
}

}  // namespace fenwara::compare
