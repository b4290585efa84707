/*
 * Checks a single CTrain without a timetable, together with the free functions it is used with:
 * the minute arithmetic on seconds, and the train key with its ordering. Contract and transit
 * times go in as seconds and come back as minutes of the day. CompareTrainKey defines the order of
 * keys, and Matches has to agree with it on what counts as equal.
 */
#include "model/train.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fenwara {
namespace {

TEST(TrainTimes, MinutesFollowCIntegerArithmetic) {
  struct Case {
    int from, to, minutes;
  };
  // Division drops the fraction towards zero, so -90 seconds give -1 and not -2. The last two rows
  // span 4294967295 seconds, which does not fit an int: the difference must be taken in a wider
  // type before dividing by 60.
  const Case cases[] = {{86340, 90000, 61},
                        {0, 90, 1},
                        {90, 0, -1},
                        {0, -90, -1},
                        {100, 10, -1},
                        {0, 59, 0},
                        {INT_MIN, INT_MAX, 71582788},
                        {INT_MAX, INT_MIN, -71582788}};
  for (const Case& c : cases) {
    EXPECT_EQ(MinutesBetween(c.from, c.to), c.minutes) << c.from << " -> " << c.to;
  }
}

TEST(TrainTimes, MinuteOfTheDayWrapsPastMidnight) {
  EXPECT_EQ(MinuteOfDay(90000), 60);
  EXPECT_EQ(MinuteOfDay(86399), 1439);
  EXPECT_EQ(MinuteOfDay(86400), 0);
  // The remainder keeps the sign of the dividend, so a negative time stays negative and is not
  // wrapped into the previous day: -90 gives -1, not 1438.
  EXPECT_EQ(MinuteOfDay(-90), -1);
  EXPECT_EQ(MinuteOfDay(INT_MIN), (INT_MIN % 86400) / 60);
}

// Sets just the number and the category; the other fields keep their defaults, for tests that do
// not look at them.
CTrain Train(int number = 0, std::string category = "") {
  return CTrain({.number = number, .category = std::move(category)}, {});
}

TEST(Train, AContractIsAbsentUntilSetAndTheLastOneReplacesItWhole) {
  CTrain train = Train();
  EXPECT_FALSE(train.Contract());
  train.SetContract(1000, 3600, 7200, "A", "B", "SA", "SB");
  train.SetContract(2500, 28800, 30000, "C", "D", "SC", "SD");
  ASSERT_TRUE(train.Contract());
  const TrainContract& contract = *train.Contract();
  EXPECT_EQ(contract.metres, 2500);
  // 30000 - 28800 is 1200 seconds, or 20 minutes; the two times themselves are stored as minutes
  // 480 and 500 of the day.
  EXPECT_EQ(contract.minutes, 20);
  EXPECT_EQ(contract.fromName, "C");
  EXPECT_EQ(contract.toName, "D");
  EXPECT_EQ(contract.fromCode, "SC");
  EXPECT_EQ(contract.toCode, "SD");
  EXPECT_EQ(contract.departure, 480);
  EXPECT_EQ(contract.arrival, 500);
  // Empty texts and zeros replace too: nothing of the earlier contract shows through.
  train.SetContract(0, 0, 0, "", "", "", "");
  // A contract of zeros and empty texts still counts as present, so callers must test for the
  // contract itself, not for its values.
  ASSERT_TRUE(train.Contract());
  EXPECT_EQ(train.Contract()->metres, 0);
  EXPECT_EQ(train.Contract()->minutes, 0);
  EXPECT_EQ(train.Contract()->fromName, "");
  EXPECT_EQ(train.Contract()->toCode, "");
  EXPECT_EQ(train.Contract()->arrival, 0);
}

TEST(Train, TransitsKeepTheirOrderAndStopType) {
  CTrain train = Train();
  // Added as 3, 1, 2 and expected back in that order: the transits are not sorted by progr.
  train.AddTransit(3, "S3", "Terza", 90000, 90060, 300, 'T');
  train.AddTransit(1, "S1", "Prima", 0, 60, 0, 't');
  train.AddTransit(2, "S2", "Seconda", 120, 180, 100, '\0');
  const std::vector<Transit>& transits = train.Transits();
  ASSERT_EQ(transits.size(), 3u);
  EXPECT_EQ(transits[0].progr, 3);
  EXPECT_EQ(transits[0].stationCode, "S3");
  // 90000 seconds is 25:00, which wraps to minute 60; the departure a minute later gives 61.
  EXPECT_EQ(transits[0].arrival, 60);
  EXPECT_EQ(transits[0].departure, 61);
  EXPECT_EQ(transits[0].metres, 300);
  EXPECT_TRUE(transits[0].stopTypeT);
  EXPECT_FALSE(transits[1].stopTypeT);  // lower-case t is not T
  EXPECT_FALSE(transits[2].stopTypeT);
  EXPECT_EQ(transits[2].stationName, "Seconda");
}

TEST(Train, CategoryCodeIsTheFirstTenCharacters) {
  // The cut falls after the space, which is kept: nine letters and one blank. Shorter categories
  // are not padded.
  EXPECT_EQ(Train(1, "Regionale Veloce").CategoryCode(), "Regionale ");
  EXPECT_EQ(Train(1, "IC").CategoryCode(), "IC");
  EXPECT_EQ(Train(1, "").CategoryCode(), "");
}

TrainKey Key(int number, std::string_view origin, std::string_view destination, CCalendarDate from,
             CCalendarDate to) {
  return {number, origin, destination, from, to};
}

TEST(TrainKey, OrderIsNumericThenByteWiseTextsThenDates) {
  struct Case {
    TrainKey a, b;
    int sign;
  };
  const CCalendarDate d1(2019, 12, 15);
  const CCalendarDate d2(2020, 6, 13);
  const CCalendarDate unreadable = CCalendarDate::Invalid();
  // Each row isolates one rule, with the earlier parts equal. 9 before 10 fails if numbers are
  // compared as text, and "z" before "\xC0" fails if bytes are compared as signed char, where 0xC0
  // is -64.
  const Case cases[] = {
      {Key(9, "A", "B", d1, d2), Key(10, "A", "B", d1, d2), -1},
      {Key(-5, "A", "B", d1, d2), Key(3, "A", "B", d1, d2), -1},
      {Key(1, "B", "B", d1, d2), Key(1, "a", "B", d1, d2), -1},     // upper before lower
      {Key(1, "z", "B", d1, d2), Key(1, "\xC0", "B", d1, d2), -1},  // accented after ASCII
      {Key(1, "AB", "B", d1, d2), Key(1, "ABC", "B", d1, d2), -1},  // prefix first
      {Key(1, "A", "C", d1, d2), Key(1, "A", "B", d1, d2), 1},
      {Key(1, "A", "B", {2019, 12, 16}, d2), Key(1, "A", "B", d1, d2), 1},
      {Key(1, "A", "B", d1, {2020, 6, 12}), Key(1, "A", "B", d1, d2), -1},
      {Key(1, "A", "B", {2020, 1, 1}, d2), Key(1, "A", "B", {2019, 12, 31}, d2), 1},  // by year
      {Key(1, "A", "B", d1, d2), Key(1, "A", "B", d1, d2), 0},
      // An unreadable date, once the text "-001/-1/-1", comes before every valid one and is
      // equal to any other unreadable date.
      {Key(1, "A", "B", unreadable, d2), Key(1, "A", "B", {1, 1, 1}, d2), -1},
      {Key(1, "A", "B", d1, unreadable), Key(1, "A", "B", d1, {1, 1, 1}), -1},
      {Key(1, "A", "B", unreadable, unreadable), Key(1, "A", "B", unreadable, unreadable), 0},
  };
  for (const Case& c : cases) {
    // The result must be exactly -1, 0 or 1, not just any value of the right sign. Swapping the
    // keys must flip it, which sorting and searching by this order depend on.
    EXPECT_EQ(CompareTrainKey(c.a, c.b), c.sign);
    EXPECT_EQ(CompareTrainKey(c.b, c.a), -c.sign);
  }
}

TEST(TrainKey, MatchesNeedsAllFiveParts) {
  const CCalendarDate d1(2019, 12, 15);
  const CCalendarDate d2(2020, 6, 13);
  const CTrain train(
      {.number = 2301, .validFrom = d1, .validTo = d2, .originCode = "MI", .destinationCode = "RM"},
      {});
  // The key taken from a train must equal one written out by hand from the same five parts.
  EXPECT_EQ(CompareTrainKey(KeyOf(train), Key(2301, "MI", "RM", d1, d2)), 0);
  EXPECT_TRUE(train.Matches(Key(2301, "MI", "RM", d1, d2)));
  // From here on, each key differs from the train in one part only, so a part left out of the
  // comparison makes one of these lines fail.
  EXPECT_FALSE(train.Matches(Key(2302, "MI", "RM", d1, d2)));
  EXPECT_FALSE(train.Matches(Key(2301, "mi", "RM", d1, d2)));
  EXPECT_FALSE(train.Matches(Key(2301, "MI", "RMX", d1, d2)));
  EXPECT_FALSE(train.Matches(Key(2301, "MI", "RM", {2019, 12, 16}, d2)));
  EXPECT_FALSE(train.Matches(Key(2301, "MI", "RM", d1, {2020, 6, 14})));
  // An unreadable date in the key is no wildcard: it does not match a valid one.
  EXPECT_FALSE(train.Matches(Key(2301, "MI", "RM", CCalendarDate::Invalid(), d2)));
}

}  // namespace
}  // namespace fenwara
