/*
 * Exercises CTimetable from filling to lookup. A period is set first, because the running days of
 * an added train are derived from it; trains are then added, BuildIndex is called, and FindTrain
 * looks up a full key. The lookup tests compare addresses with the elements of Trains(), so they
 * prove which of several equal trains was found. The remaining tests cover the passenger
 * categories and the text forms of dates.
 */
#include "model/timetable.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace fenwara {
namespace {

const CCalendarDate kUnreadable = CCalendarDate::Invalid();

// Adds a train valid over the whole of a December-to-June period, running every day.
CTrain& AddSimpleTrain(CTimetable& t, int number, const std::string& category,
                       const std::string& origin, const std::string& destination = "B",
                       CCalendarDate validFrom = {2019, 12, 15},
                       CCalendarDate validTo = {2020, 6, 13}) {
  // The vector has one position per day of the default period, both ends included: 17 + 31 + 29 +
  // 31 + 30 + 31 + 13 = 182. With another period the positions fall on other days.
  return t.AddTrain({.number = number,
                     .category = category,
                     .validFrom = validFrom,
                     .validTo = validTo,
                     .vector = std::string(182, '1'),
                     .originCode = origin,
                     .destinationCode = destination,
                     .metres = 1000,
                     .departureSecs = 3600,
                     .arrivalSecs = 7200,
                     .originName = "Origine",
                     .destinationName = "Destinazione"});
}

// The key of a train added by AddSimpleTrain.
TrainKey SimpleKey(int number, std::string_view origin, CCalendarDate validFrom = {2019, 12, 15},
                   CCalendarDate validTo = {2020, 6, 13}) {
  // The destination is fixed to the default of AddSimpleTrain, so a train added with another one
  // cannot be found by this key.
  return {number, origin, "B", validFrom, validTo};
}

TEST(TimetablePeriod, AbsentUntilSetAndTheLastCallWins) {
  CTimetable t;
  EXPECT_FALSE(t.Period());
  EXPECT_FALSE(t.PeriodFirst().IsValid());
  EXPECT_FALSE(t.PeriodLast().IsValid());
  t.SetPeriod({2019, 12, 15}, {2020, 6, 13});
  t.SetPeriod({2020, 1, 1}, {2020, 12, 31});
  ASSERT_TRUE(t.Period());
  EXPECT_EQ(t.PeriodFirst(), CCalendarDate(2020, 1, 1));
  EXPECT_EQ(t.PeriodLast(), CCalendarDate(2020, 12, 31));
  // A date the source could not read is kept as it is: there is a period, that gives no day.
  t.SetPeriod(kUnreadable, {2020, 12, 31});
  ASSERT_TRUE(t.Period());
  EXPECT_FALSE(t.PeriodFirst().IsValid());
  // The vector is all ones, but without a valid first day there is nothing to align position 0 on.
  EXPECT_TRUE(AddSimpleTrain(t, 1, "IC", "A").RunningDays().empty());
}

TEST(TimetableTrains, AddTrainDerivesDaysMinutesValidityAndCategories) {
  CTimetable t;
  t.SetPeriod({2019, 12, 15}, {2020, 6, 13});
  t.AddTrain({.number = 3456,
              .category = "Regionale",
              .validFrom = {2020, 1, 1},
              .validTo = {2020, 1, 3},
              .vector = std::string(30, '1'),
              .originCode = "MI",
              .destinationCode = "RM",
              .metres = 12345,
              .departureSecs = 86340,
              .arrivalSecs = 90000,
              .originName = "Milano",
              .destinationName = "Roma"});
  // Three trains but two categories: this one differs from the first by case alone, and the next
  // repeats the first exactly.
  AddSimpleTrain(t, 7, "regionale", "A");
  AddSimpleTrain(t, 8, "Regionale", "A");
  ASSERT_EQ(t.Trains().size(), 3u);
  const CTrain& train = t.Trains().front();
  EXPECT_EQ(train.Number(), 3456);
  EXPECT_EQ(train.Category(), "Regionale");
  EXPECT_EQ(train.OriginCode(), "MI");
  EXPECT_EQ(train.DestinationCode(), "RM");
  EXPECT_EQ(train.ValidFrom(), CCalendarDate(2020, 1, 1));
  EXPECT_EQ(train.ValidTo(), CCalendarDate(2020, 1, 3));
  // Seconds run on past midnight: 23:59 is 86340 and 01:00 of the next day is 90000, a difference
  // of 3660 seconds or 61 minutes.
  EXPECT_EQ(train.Minutes(), 61);
  EXPECT_EQ(train.Metres(), 12345);
  EXPECT_EQ(train.OriginName(), "Milano");
  EXPECT_EQ(train.DestinationName(), "Roma");
  EXPECT_FALSE(train.Contract());
  EXPECT_TRUE(train.Transits().empty());
  // The vector has 30 positions: 15 December to 13 January; validity 1 to 3 January.
  EXPECT_EQ(train.RunningDays().size(), 3u);
  EXPECT_EQ(*train.RunningDays().begin(), (RunningDay{1, 1, 2020}));
  // Categories are distinct byte for byte, in first-seen order.
  EXPECT_EQ(t.Categories(), (std::vector<std::string>{"Regionale", "regionale"}));
}

TEST(TimetableTrains, TrainsAddedWithoutPeriodHaveNoRunningDays) {
  CTimetable t;
  // The validity dates and the vector are good here; the missing period alone leaves the train
  // without days.
  AddSimpleTrain(t, 1, "IC", "A");
  EXPECT_TRUE(t.Trains().front().RunningDays().empty());
}

TEST(TimetableIndex, FindTrainNeedsTheIndexAndTheExactKey) {
  CTimetable t;
  t.SetPeriod({2019, 12, 15}, {2020, 6, 13});
  // A lookup in an empty timetable that was never indexed gives null as well.
  EXPECT_EQ(t.FindTrain(SimpleKey(1, "A")), nullptr);
  AddSimpleTrain(t, 2301, "IC", "MI");
  AddSimpleTrain(t, 2301, "IC", "BO");
  AddSimpleTrain(t, 10, "IC", "a");
  // The byte 0xC0 is negative where char is signed. Building and searching the index must order it
  // the same way, or this train would be missed.
  AddSimpleTrain(t, 9, "IC", "\xC0");
  EXPECT_EQ(t.FindTrain(SimpleKey(2301, "MI")), nullptr);  // no index yet
  t.BuildIndex();
  EXPECT_EQ(t.IndexCount(), 4u);
  EXPECT_EQ(t.FindTrain(SimpleKey(2301, "MI")), &t.Trains()[0]);
  EXPECT_EQ(t.FindTrain(SimpleKey(2301, "BO")), &t.Trains()[1]);
  EXPECT_EQ(t.FindTrain(SimpleKey(10, "a")), &t.Trains()[2]);
  EXPECT_EQ(t.FindTrain(SimpleKey(9, "\xC0")), &t.Trains()[3]);
  EXPECT_EQ(t.FindTrain(SimpleKey(10, "A")), nullptr);
  // The key must match to the day: here the start is one day late, and in the next line the end is
  // one day early.
  EXPECT_EQ(t.FindTrain(SimpleKey(2301, "MI", {2019, 12, 16})), nullptr);
  EXPECT_EQ(t.FindTrain(SimpleKey(2301, "MI", {2019, 12, 15}, {2020, 6, 12})), nullptr);
}

TEST(TimetableIndex, DuplicateKeysAlwaysFindTheFirstTrainInListOrder) {
  CTimetable t;
  t.SetPeriod({2019, 12, 15}, {2020, 6, 13});
  for (int i = 0; i < 50; ++i) {
    // Numbers 100, 101 and 102 come round in turn, so their first trains are at positions 0, 1 and
    // 2, each with 15 or more duplicates behind it. An index that lost the list order among equal
    // keys could return one of those instead.
    AddSimpleTrain(t, 100 + (i % 3), "IC", "A");  // many trains sharing three keys
  }
  t.BuildIndex();
  EXPECT_EQ(t.FindTrain(SimpleKey(100, "A")), &t.Trains()[0]);
  EXPECT_EQ(t.FindTrain(SimpleKey(101, "A")), &t.Trains()[1]);
  EXPECT_EQ(t.FindTrain(SimpleKey(102, "A")), &t.Trains()[2]);
}

// The validity dates were looked up as their "yyyy/mm/dd" texts, and every date the source
// could not read had the one text "-001/-1/-1": unreadable dates find each other, and only
// each other.
TEST(TimetableIndex, UnreadableValidityDatesAreEqualAmongThemselvesOnly) {
  CTimetable t;
  AddSimpleTrain(t, 5, "IC", "A", "B", {2019, 12, 15}, {2020, 6, 13});
  AddSimpleTrain(t, 5, "IC", "A", "B", kUnreadable, {2020, 6, 13});
  AddSimpleTrain(t, 5, "IC", "A", "B", kUnreadable, kUnreadable);
  AddSimpleTrain(t, 5, "IC", "A", "B", kUnreadable, kUnreadable);  // the same key again
  // Year 1 is the nearest valid neighbour of an unreadable date in key order, so the two must not
  // be taken for each other.
  AddSimpleTrain(t, 5, "IC", "A", "B", {1, 1, 1}, {2020, 6, 13});  // the first valid day
  t.BuildIndex();
  EXPECT_EQ(t.FindTrain(SimpleKey(5, "A")), &t.Trains()[0]);
  EXPECT_EQ(t.FindTrain(SimpleKey(5, "A", kUnreadable)), &t.Trains()[1]);
  // Positions 2 and 3 share this key, and the first in the list wins for unreadable dates too.
  EXPECT_EQ(t.FindTrain(SimpleKey(5, "A", kUnreadable, kUnreadable)), &t.Trains()[2]);
  EXPECT_EQ(t.FindTrain(SimpleKey(5, "A", {1, 1, 1})), &t.Trains()[4]);
  // Each of these dates occurs in some train, but no train has them together.
  EXPECT_EQ(t.FindTrain(SimpleKey(5, "A", {2019, 12, 15}, kUnreadable)), nullptr);
  // Key matching cannot rely on the equality of CCalendarDate, which is false for two invalid
  // dates; here they have to count as equal.
  EXPECT_TRUE(t.Trains()[2].Matches(SimpleKey(5, "A", kUnreadable, kUnreadable)));
  EXPECT_FALSE(t.Trains()[2].Matches(SimpleKey(5, "A", kUnreadable, {2020, 6, 13})));
}

// The index covers the trains present when it was built. Adding a train does not extend it, so
// BuildIndex has to follow the last AddTrain before lookups.
TEST(TimetableIndex, TrainsAddedAfterTheIndexAreFoundOnlyAfterRebuilding) {
  CTimetable t;
  AddSimpleTrain(t, 1, "IC", "A");
  t.BuildIndex();
  AddSimpleTrain(t, 2, "IC", "A");
  EXPECT_EQ(t.FindTrain(SimpleKey(2, "A")), nullptr);
  t.BuildIndex();
  EXPECT_EQ(t.FindTrain(SimpleKey(2, "A")), &t.Trains()[1]);
}

// Unlike Categories(), this list keeps repeats. Lookup compares whole texts with their case, so
// neither "regionale" nor the shorter "Regional" is accepted.
TEST(TimetableCategories, PassengerCategoriesAreExactAndMayRepeat) {
  CTimetable t;
  t.AddPassengerCategory("Regionale");
  t.AddPassengerCategory("Regionale");
  EXPECT_EQ(t.PassengerCategories(), (std::vector<std::string>{"Regionale", "Regionale"}));
  EXPECT_TRUE(t.IsPassengerCategory("Regionale"));
  EXPECT_FALSE(t.IsPassengerCategory("regionale"));
  EXPECT_FALSE(t.IsPassengerCategory("Regional"));
  // Clearing removes both copies, not just one.
  t.ClearPassengerCategories();
  EXPECT_FALSE(t.IsPassengerCategory("Regionale"));
  EXPECT_TRUE(t.PassengerCategories().empty());
}

TEST(TimetableDates, FormsAreZeroPadded) {
  EXPECT_EQ(FormatSlashedDate(2005, 12, 31), "2005/12/31");
  EXPECT_EQ(FormatSlashedDate(100, 1, 2), "0100/01/02");
  // The sign counts towards the width: -1 fills four places as "-001" and two places as "-1".
  EXPECT_EQ(FormatSlashedDate(-1, -1, -1), "-001/-1/-1");
  EXPECT_EQ(FormatCompactDate(2020, 1, 1), "20200101");
  EXPECT_EQ(FormatCompactDate(CCalendarDate(100, 1, 2)), "01000102");
  // An invalid date as the unreadable dates of the source were always written.
  EXPECT_EQ(FormatCompactDate(kUnreadable), "-001-1-1");
  // The parts of an invalid date read as -1, so both overloads give the same text.
  EXPECT_EQ(FormatCompactDate(kUnreadable), FormatCompactDate(-1, -1, -1));
}

}  // namespace
}  // namespace fenwara
