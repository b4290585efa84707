// A communication written by hand from the record layouts, read back into a snapshot.
#include "compare/communication_snapshot.h"

#include <gtest/gtest.h>

#include "check/hand_made_communication.h"
#include "model/calendar_date.h"

namespace fenwara::compare {
namespace {

using check::testing::HandMadeCommunication;
using check::testing::ScratchFolder;

// Reads the folder back and checks it field by field. Category, route and station are kept in the
// train and transit records as references, which the snapshot's own accessors turn into text, so
// they mean something only together with that snapshot.
TEST(CommunicationSnapshot, HoldsWhatTheFilesCarry) {
  ScratchFolder folder;
  HandMadeCommunication().Write(folder.Path());
  const SnapshotReading reading = ReadSnapshot(folder.Path().string());
  ASSERT_TRUE(reading.snapshot) << reading.failure.file << ": " << reading.failure.fault;
  const CCommunicationSnapshot& snapshot = *reading.snapshot;
  EXPECT_EQ(snapshot.GenerationDate(), CCalendarDate(2020, 1, 25));
  EXPECT_EQ(snapshot.PeriodStart(), CCalendarDate(2020, 1, 30));
  EXPECT_EQ(snapshot.PeriodEnd(), CCalendarDate(2020, 2, 2));
  ASSERT_EQ(snapshot.Trains().size(), 2u);

  const SnapshotTrain& first = snapshot.Trains()[0];
  EXPECT_EQ(first.seq, 0);
  EXPECT_EQ(first.number, 3456);
  EXPECT_EQ(snapshot.Category(first.category), "Regionale");
  EXPECT_EQ(snapshot.Route(first.route), "MONTE ALTO / Valle");
  EXPECT_TRUE(first.contracted);
  EXPECT_EQ(first.metres, 12345);
  EXPECT_EQ(first.minutes, 40);
  EXPECT_EQ(first.contractMetres, 10000);
  EXPECT_EQ(first.contractMinutes, 35);
  const auto transits = snapshot.TransitsOf(first);
  ASSERT_EQ(transits.size(), 3u);
  EXPECT_EQ(snapshot.Station(transits[1].station).code, "S2");
  EXPECT_EQ(snapshot.Station(transits[1].station).name, "Collina");
  EXPECT_EQ(transits[1].metres, 5000);
  EXPECT_EQ(transits[1].arrival, 820);
  EXPECT_EQ(transits[1].departure, 821);
  EXPECT_TRUE(transits[1].stopTypeT);
  EXPECT_FALSE(transits[0].insideContract);
  EXPECT_TRUE(transits[1].insideContract);
  // The first station has no arrival, and the snapshot keeps the 9999 of the record as it is.
  EXPECT_EQ(transits[0].arrival, 9999);
  // The argument is the position in Trains(), not the sequence number: the second train has number
  // 2 but is asked for below with 1. The days come back as serial numbers in rising order.
  EXPECT_EQ(snapshot.RunningDaysOf(0),
            (std::vector<std::int32_t>{CCalendarDate(2020, 1, 31).Serial(),
                                       CCalendarDate(2020, 2, 1).Serial()}));

  const SnapshotTrain& second = snapshot.Trains()[1];
  EXPECT_EQ(second.seq, 2);
  EXPECT_EQ(second.number, 77);
  EXPECT_EQ(snapshot.Category(second.category), "Merci");
  EXPECT_FALSE(second.contracted);
  ASSERT_EQ(snapshot.TransitsOf(second).size(), 1u);
  // The station met before is kept once.
  EXPECT_EQ(snapshot.TransitsOf(second)[0].station, transits[2].station);
  EXPECT_EQ(snapshot.RunningDaysOf(1),
            (std::vector<std::int32_t>{CCalendarDate(2020, 1, 30).Serial()}));
}

TEST(CommunicationSnapshot, TotalsWeighEachTrainByItsRunningDays) {
  ScratchFolder folder;
  HandMadeCommunication().Write(folder.Path());
  const Totals totals = TotalsOf(*ReadSnapshot(folder.Path().string()).snapshot);
  EXPECT_EQ(totals.trains, 2u);
  EXPECT_EQ(totals.transits, 4u);
  EXPECT_EQ(totals.runningDays, 3u);
  // The first train runs on two days and the second on one, so its 500 metres count once: 24690 +
  // 500 = 25190.
  EXPECT_EQ(totals.scheduledMetres, 2 * 12345 + 500);
  EXPECT_EQ(totals.scheduledMinutes, 2 * 40 + 61);
  // The second train is not contracted and adds nothing here, unlike in the scheduled sums above.
  EXPECT_EQ(totals.contractedMetres, 2 * 10000);
  EXPECT_EQ(totals.contractedMinutes, 2 * 35);
}

// The snapshot takes what follows the file order: a transit of a train after the last one's
// run of transits, or a day outside the period, is refused, not misplaced.
TEST(CommunicationSnapshot, RefusesRecordsOutOfOrder) {
  CCommunicationSnapshot snapshot;
  snapshot.SetProtocol(CCalendarDate(2020, 1, 1), CCalendarDate(2020, 1, 6),
                       CCalendarDate(2020, 1, 12));
  snapshot.AddTrain({.seq = 0, .number = 1}, "Regionale", "A / B");
  snapshot.AddTrain({.seq = 1, .number = 2}, "Regionale", "B / A");
  // Train 0 may be passed over without transits, but once train 1 has received one, the next line
  // can no longer go back to train 0.
  EXPECT_TRUE(snapshot.AddTransit(1, {}, "B", "B"));
  EXPECT_FALSE(snapshot.AddTransit(0, {}, "A", "A"));
  // No train has sequence number 4, so the transit is refused as well.
  EXPECT_FALSE(snapshot.AddTransit(4, {}, "A", "A"));
  EXPECT_FALSE(snapshot.AddRunningDay(0, CCalendarDate(2020, 1, 13)));
  // The last day of the period, 12 January, belongs to it; the 13th, tried just before, does not.
  // The count below shows that the refused day left no trace.
  EXPECT_TRUE(snapshot.AddRunningDay(0, CCalendarDate(2020, 1, 12)));
  EXPECT_EQ(snapshot.Trains()[0].dayCount, 1u);
}

}  // namespace
}  // namespace fenwara::compare
