/*
 * Builds the list of consecutive months once, in the constructor, and walks that same list for the
 * header and for each train's counts, so a position means the same month in both. An empty list
 * makes both texts empty.
 */
#include "output/month_tally.h"

#include "output/fixed_width.h"
#include "record/summary_values.h"

namespace fenwara::output {
namespace {

bool IsMonth(int month) {
  return month >= 1 && month <= 12;
}

}  // namespace

CMonthTally::CMonthTally(int startYear, int startMonth, int endYear, int endMonth) {
  if (!IsMonth(startMonth) || !IsMonth(endMonth)) {
    return;
  }
  // Counted, not searched for: the walk ends however far apart the two years are.
  const std::int64_t span = (std::int64_t{endYear} - startYear) * 12 + (endMonth - startMonth) + 1;
  // Both end months count: November 2019 to February 2020 is 12 + (2 - 11) + 1 = 4. An end before
  // the start gives less than 1 and is raised to 1.
  const std::int64_t count = span < 1 ? 1 : span;
  m_months.reserve(static_cast<std::size_t>(count));
  for (std::int64_t k = 0; k < count; ++k) {
    // Months are counted from January of the start year as 0: starting in November, k = 2 gives
    // 12, which is month 1 of the next year.
    const std::int64_t fromJanuary = (startMonth - 1) + k;
    m_months.push_back(Month{startYear + fromJanuary / 12, static_cast<int>(fromJanuary % 12) + 1});
  }
}

std::string CMonthTally::HeaderText() const {
  std::string text;
  for (const Month& month : m_months) {
    text.push_back('\t');
    text.append(record::MonthLabel(month.year, month.month));
  }
  return text;
}

std::string CMonthTally::CountsText(const CRunningDays& days) const {
  std::string text;
  for (const Month& month : m_months) {
    // A month of a year no calendar date has holds no running day.
    std::size_t count = 0;
    if (month.year >= CCalendarDate::kFirstYear && month.year <= CCalendarDate::kLastYear) {
      // The range check above makes this narrowing exact.
      const int year = static_cast<int>(month.year);
      count = days.CountWithin(CCalendarDate(year, month.month, 1),
                               CCalendarDate(year, month.month, DaysInMonth(year, month.month)));
    }
    text.push_back('\t');
    text.append(DecimalText(static_cast<std::int64_t>(count)));
  }
  return text;
}

}  // namespace fenwara::output
