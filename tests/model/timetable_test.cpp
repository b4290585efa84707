#include "model/timetable.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace fenwara {
namespace {

// Adds a train valid over the whole of a December-to-June period, running every day.
void AddSimpleTrain(CTimetable& t, int number, const std::string& category,
                    const std::string& origin, const std::string& destination = "B",
                    int fromDay = 15, int fromMonth = 12, int fromYear = 2019) {
  t.AddTrain(number, category, fromDay, fromMonth, fromYear, 13, 6, 2020, std::string(182, '1'),
             origin, destination, 1000, 3600, 7200, "Origine", "Destinazione");
}

TEST(TimetablePeriod, AccessorsReadTheDigitGroups) {
  CTimetable t;
  t.SetPeriod("20191215", "20200613");
  EXPECT_EQ(t.PeriodStartYear(), 2019);
  EXPECT_EQ(t.PeriodStartMonth(), 12);
  EXPECT_EQ(t.PeriodStartDay(), 15);
  EXPECT_EQ(t.PeriodEndYear(), 2020);
  EXPECT_EQ(t.PeriodEndMonth(), 6);
  EXPECT_EQ(t.PeriodEndDay(), 13);
  t.SetPeriod("20200101", "20201231");  // the last call wins
  EXPECT_EQ(t.PeriodStartYear(), 2020);
}

TEST(TimetablePeriod, AccessorsReadMalformedTextsLikeAtoi) {
  CTimetable t;
  EXPECT_EQ(t.PeriodStartYear(), 0);
  EXPECT_EQ(t.PeriodStartMonth(), 0);
  EXPECT_EQ(t.PeriodEndDay(), 0);
  t.SetPeriod("20x91215", "2020-6-13");
  EXPECT_EQ(t.PeriodStartYear(), 20);
  EXPECT_EQ(t.PeriodStartMonth(), 12);
  EXPECT_EQ(t.PeriodEndMonth(), -6);
  EXPECT_EQ(t.PeriodEndDay(), -13);  // "-13" from the seventh character on
  EXPECT_EQ(ParseLeadingInt(" +12ab"), 12);
  EXPECT_EQ(ParseLeadingInt("99999999999"), INT_MAX);
  EXPECT_EQ(ParseLeadingInt("-99999999999"), INT_MIN);
}

TEST(TimetableTrains, AddTrainDerivesDaysMinutesValidityAndCategories) {
  CTimetable t;
  t.SetPeriod("20191215", "20200613");
  t.AddTrain(3456, "Regionale", 1, 1, 2020, 3, 1, 2020, std::string(30, '1'), "MI", "RM", 12345,
             86340, 90000, "Milano", "Roma");
  AddSimpleTrain(t, 7, "regionale", "A");
  AddSimpleTrain(t, 8, "Regionale", "A");
  ASSERT_EQ(t.m_trains.size(), 3u);
  const CTrain& train = t.m_trains.front();
  EXPECT_EQ(train.m_validFrom, "2020/01/01");
  EXPECT_EQ(train.m_validTo, "2020/01/03");
  EXPECT_EQ(train.m_minutes, 61);
  EXPECT_EQ(train.m_metres, 12345);
  EXPECT_EQ(train.m_hasContract, 0);
  // The vector has 30 positions: 15 December to 13 January; validity 1 to 3 January.
  EXPECT_EQ(train.m_runningDays.size(), 3u);
  EXPECT_EQ(*train.m_runningDays.begin(), (CRunningDay{1, 1, 2020}));
  // Categories are distinct byte for byte, in first-seen order.
  EXPECT_EQ(t.m_categories, (std::vector<std::string>{"Regionale", "regionale"}));
}

TEST(TimetableTrains, TrainsAddedWithoutPeriodHaveNoRunningDays) {
  CTimetable t;
  AddSimpleTrain(t, 1, "IC", "A");
  EXPECT_TRUE(t.m_trains.front().m_runningDays.empty());
}

TEST(TimetableIndex, FindTrainNeedsTheIndexAndTheExactKey) {
  CTimetable t;
  t.SetPeriod("20191215", "20200613");
  EXPECT_EQ(t.FindTrain(1, "A", "B", "2019/12/15", "2020/06/13"), nullptr);
  AddSimpleTrain(t, 2301, "IC", "MI");
  AddSimpleTrain(t, 2301, "IC", "BO");
  AddSimpleTrain(t, 10, "IC", "a");
  AddSimpleTrain(t, 9, "IC", "\xC0");
  EXPECT_EQ(t.FindTrain(2301, "MI", "B", "2019/12/15", "2020/06/13"), nullptr);  // no index yet
  t.BuildIndex();
  EXPECT_EQ(t.IndexCount(), 4u);
  EXPECT_EQ(t.FindTrain(2301, "MI", "B", "2019/12/15", "2020/06/13"), &t.m_trains[0]);
  EXPECT_EQ(t.FindTrain(2301, "BO", "B", "2019/12/15", "2020/06/13"), &t.m_trains[1]);
  EXPECT_EQ(t.FindTrain(10, "a", "B", "2019/12/15", "2020/06/13"), &t.m_trains[2]);
  EXPECT_EQ(t.FindTrain(9, "\xC0", "B", "2019/12/15", "2020/06/13"), &t.m_trains[3]);
  EXPECT_EQ(t.FindTrain(10, "A", "B", "2019/12/15", "2020/06/13"), nullptr);
  EXPECT_EQ(t.FindTrain(2301, "MI", "B", "2019/12/16", "2020/06/13"), nullptr);
  // The index is sorted by key: numbers numerically (9 before 10).
  EXPECT_EQ(t.m_index.front()->m_number, 9);
  EXPECT_EQ(t.m_index.back()->m_number, 2301);
}

TEST(TimetableIndex, DuplicateKeysAlwaysFindTheFirstTrainInListOrder) {
  CTimetable t;
  t.SetPeriod("20191215", "20200613");
  for (int i = 0; i < 50; ++i) {
    AddSimpleTrain(t, 100 + (i % 3), "IC", "A");  // many trains sharing three keys
  }
  t.BuildIndex();
  EXPECT_EQ(t.FindTrain(100, "A", "B", "2019/12/15", "2020/06/13"), &t.m_trains[0]);
  EXPECT_EQ(t.FindTrain(101, "A", "B", "2019/12/15", "2020/06/13"), &t.m_trains[1]);
  EXPECT_EQ(t.FindTrain(102, "A", "B", "2019/12/15", "2020/06/13"), &t.m_trains[2]);
}

TEST(TimetableIndex, TrainsAddedAfterTheIndexAreFoundOnlyAfterRebuilding) {
  CTimetable t;
  AddSimpleTrain(t, 1, "IC", "A");
  t.BuildIndex();
  AddSimpleTrain(t, 2, "IC", "A");
  EXPECT_EQ(t.FindTrain(2, "A", "B", "2019/12/15", "2020/06/13"), nullptr);
  t.BuildIndex();
  EXPECT_NE(t.FindTrain(2, "A", "B", "2019/12/15", "2020/06/13"), nullptr);
}

TEST(TimetableCategories, PassengerCategoriesAreExactAndMayRepeat) {
  CTimetable t;
  t.AddPassengerCategory("Regionale");
  t.AddPassengerCategory("Regionale");
  EXPECT_EQ(t.m_passengerCategories.size(), 2u);
  EXPECT_EQ(t.IsPassengerCategory("Regionale"), 1);
  EXPECT_EQ(t.IsPassengerCategory("regionale"), 0);
  EXPECT_EQ(t.IsPassengerCategory("Regional"), 0);
  t.ClearPassengerCategories();
  EXPECT_EQ(t.IsPassengerCategory("Regionale"), 0);
  EXPECT_TRUE(t.m_passengerCategories.empty());
}

TEST(TimetableDates, FormsAreZeroPadded) {
  EXPECT_EQ(FormatSlashedDate(2005, 12, 31), "2005/12/31");
  EXPECT_EQ(FormatSlashedDate(100, 1, 2), "0100/01/02");
  EXPECT_EQ(FormatSlashedDate(-1, -1, -1), "-001/-1/-1");
  EXPECT_EQ(FormatCompactDate(2020, 1, 1), "20200101");
}

}  // namespace
}  // namespace fenwara
