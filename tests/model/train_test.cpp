#include "model/train.h"

#include <gtest/gtest.h>

#include <climits>

namespace fenwara {
namespace {

TEST(TrainTimes, MinutesFollowCIntegerArithmetic) {
  struct Case {
    int from, to, minutes;
  };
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
  EXPECT_EQ(MinuteOfDay(-90), -1);
  EXPECT_EQ(MinuteOfDay(INT_MIN), (INT_MIN % 86400) / 60);
}

TEST(Train, SecondContractReplacesEveryContractField) {
  CTrain train;
  train.SetContract(1000, 3600, 7200, "A", "B", "SA", "SB");
  train.SetContract(2500, 28800, 30000, "C", "D", "SC", "SD");
  EXPECT_EQ(train.m_hasContract, 1);
  EXPECT_EQ(train.m_contractMetres, 2500);
  EXPECT_EQ(train.m_contractMinutes, 20);
  EXPECT_EQ(train.m_contractFromName, "C");
  EXPECT_EQ(train.m_contractToName, "D");
  EXPECT_EQ(train.m_contractFromCode, "SC");
  EXPECT_EQ(train.m_contractToCode, "SD");
  EXPECT_EQ(train.m_contractDeparture, 480);
  EXPECT_EQ(train.m_contractArrival, 500);
}

TEST(Train, TransitsKeepTheirOrderAndStopType) {
  CTrain train;
  train.AddTransit(3, "S3", "Terza", 90000, 90060, 300, 'T');
  train.AddTransit(1, "S1", "Prima", 0, 60, 0, 't');
  train.AddTransit(2, "S2", "Seconda", 120, 180, 100, '\0');
  ASSERT_EQ(train.m_transits.size(), 3u);
  EXPECT_EQ(train.m_transits[0].m_progr, 3);
  EXPECT_EQ(train.m_transits[0].m_arrival, 60);
  EXPECT_EQ(train.m_transits[0].m_departure, 61);
  EXPECT_EQ(train.m_transits[0].m_stopTypeT, 1);
  EXPECT_EQ(train.m_transits[1].m_stopTypeT, 0);  // lower-case t is not T
  EXPECT_EQ(train.m_transits[2].m_stopTypeT, 0);
  EXPECT_EQ(train.m_transits[2].m_stationName, "Seconda");
}

TEST(Train, CategoryCodeIsTheFirstTenCharacters) {
  CTrain train;
  train.m_category = "Regionale Veloce";
  EXPECT_EQ(train.CategoryCode(), "Regionale ");
  train.m_category = "IC";
  EXPECT_EQ(train.CategoryCode(), "IC");
  train.m_category = "";
  EXPECT_EQ(train.CategoryCode(), "");
}

CTrain Key(int number, const char* origin, const char* destination, const char* from,
           const char* to) {
  CTrain train;
  train.m_number = number;
  train.m_originCode = origin;
  train.m_destinationCode = destination;
  train.m_validFrom = from;
  train.m_validTo = to;
  return train;
}

TEST(TrainKey, OrderIsNumericThenByteWiseTexts) {
  struct Case {
    CTrain a, b;
    int sign;
  };
  const char* d1 = "2019/12/15";
  const char* d2 = "2020/06/13";
  const Case cases[] = {
      {Key(9, "A", "B", d1, d2), Key(10, "A", "B", d1, d2), -1},
      {Key(-5, "A", "B", d1, d2), Key(3, "A", "B", d1, d2), -1},
      {Key(1, "B", "B", d1, d2), Key(1, "a", "B", d1, d2), -1},     // upper before lower
      {Key(1, "z", "B", d1, d2), Key(1, "\xC0", "B", d1, d2), -1},  // accented after ASCII
      {Key(1, "AB", "B", d1, d2), Key(1, "ABC", "B", d1, d2), -1},  // prefix first
      {Key(1, "A", "C", d1, d2), Key(1, "A", "B", d1, d2), 1},
      {Key(1, "A", "B", "2019/12/16", d2), Key(1, "A", "B", d1, d2), 1},
      {Key(1, "A", "B", d1, "2020/06/12"), Key(1, "A", "B", d1, d2), -1},
      {Key(1, "A", "B", d1, d2), Key(1, "A", "B", d1, d2), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareTrainKey(c.a, c.b), c.sign);
    EXPECT_EQ(CompareTrainKey(c.b, c.a), -c.sign);
  }
}

TEST(TrainKey, MatchesNeedsAllFiveParts) {
  const CTrain train = Key(2301, "MI", "RM", "2019/12/15", "2020/06/13");
  EXPECT_EQ(train.Matches(2301, "MI", "RM", "2019/12/15", "2020/06/13"), 1);
  EXPECT_EQ(train.Matches(2302, "MI", "RM", "2019/12/15", "2020/06/13"), 0);
  EXPECT_EQ(train.Matches(2301, "mi", "RM", "2019/12/15", "2020/06/13"), 0);
  EXPECT_EQ(train.Matches(2301, "MI", "RMX", "2019/12/15", "2020/06/13"), 0);
  EXPECT_EQ(train.Matches(2301, "MI", "RM", "2019/12/16", "2020/06/13"), 0);
  EXPECT_EQ(train.Matches(2301, "MI", "RM", "2019/12/15", "2020/06/14"), 0);
}

}  // namespace
}  // namespace fenwara
