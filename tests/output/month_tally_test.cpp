#include "output/month_tally.h"

#include <gtest/gtest.h>

#include <string>

#include "model/running_days.h"

namespace fenwara::output {
namespace {

TEST(MonthTally, HeaderLabelsEveryMonthOfThePeriod) {
  struct Case {
    int startYear, startMonth, endYear, endMonth;
    std::string header;
  };
  const Case cases[] = {
      {2019, 12, 2020, 6, "\tDic19\tGen20\tFeb20\tMar20\tApr20\tMag20\tGiu20"},
      {2005, 1, 2005, 3, "\tGen5\tFeb5\tMar5"},
      {2004, 7, 2004, 7, "\tLug4"},
      {1999, 11, 2000, 1, "\tNov-1\tDic-1\tGen0"},
      // An end before the start still leaves the start month.
      {2020, 8, 2019, 1, "\tAgo20"},
      // Month numbers outside 1 to 12, as empty or malformed period texts give: no month.
      {0, 0, 0, 0, ""},
      {2019, 13, 2020, 6, ""},
      {2019, 12, 2020, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CMonthTally(c.startYear, c.startMonth, c.endYear, c.endMonth).HeaderText(), c.header)
        << c.startYear << "/" << c.startMonth;
  }
}

TEST(MonthTally, AbsurdPeriodsEndWithOneEntryPerMonth) {
  EXPECT_EQ(CMonthTally(0, 1, 9999, 12).size(), 120000u);
  EXPECT_EQ(CMonthTally(9999, 12, -999, 1).size(), 1u);
}

TEST(MonthTally, CountsEachTrainsDaysPerMonthAfresh) {
  CMonthTally tally(2019, 12, 2020, 2);
  const CCalendarDate from(2000, 1, 1);
  const CCalendarDate to(2030, 12, 31);
  // 15 December 2019 on: three days in December, then 1, 2 and 3 February 2020.
  std::string vector = "111" + std::string(14, '0') + std::string(31, '0') + "111";
  const CRunningDays first =
      DeriveRunningDays(CCalendarDate(2019, 12, 15), CCalendarDate(2020, 6, 13), vector, from, to);
  EXPECT_EQ(tally.CountsText(first), "\t3\t0\t3");
  const CRunningDays none;
  EXPECT_EQ(tally.CountsText(none), "\t0\t0\t0");
  // Days beyond the tally's months count nowhere.
  const CRunningDays later =
      DeriveRunningDays(CCalendarDate(2020, 2, 28), CCalendarDate(2020, 3, 2), "11111", from, to);
  EXPECT_EQ(tally.CountsText(later), "\t0\t0\t2");
  EXPECT_EQ(CMonthTally(0, 0, 0, 0).CountsText(first), "");
}

}  // namespace
}  // namespace fenwara::output
