#include "output/month_tally.h"

#include "output/fixed_width.h"
#include "record/summary_values.h"

namespace fenwara::output {
namespace {

bool IsMonth(int month) {
  return month >= 1 && month <= 12;
}

}  // namespace

CMonthTally::CMonthTally(int startYear, int startMonth, int endYear, int endMonth)
    : m_firstYear(startYear), m_firstMonth(startMonth) {
  if (!IsMonth(startMonth) || !IsMonth(endMonth)) {
    return;
  }
  // Counted, not searched for: the walk ends however far apart the two years are.
  const std::int64_t span = (std::int64_t{endYear} - startYear) * 12 + (endMonth - startMonth) + 1;
  const std::int64_t count = span < 1 ? 1 : span;
  m_months.reserve(static_cast<std::size_t>(count));
  for (std::int64_t k = 0; k < count; ++k) {
    const std::int64_t fromJanuary = (startMonth - 1) + k;
    m_months.push_back(
        Month{startYear + fromJanuary / 12, static_cast<int>(fromJanuary % 12) + 1, 0});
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

std::string CMonthTally::CountsText(const CRunningDays& days) {
  for (Month& month : m_months) {
    month.count = 0;
  }
  if (!m_months.empty()) {
    for (const CRunningDay day : days) {
      const std::int64_t position =
          (std::int64_t{day.m_year} - m_firstYear) * 12 + (day.m_month - m_firstMonth);
      if (position < 0 || position >= static_cast<std::int64_t>(m_months.size())) {
        continue;
      }
      Month& month = m_months[static_cast<std::size_t>(position)];
      if (month.year == day.m_year && month.month == day.m_month) {
        ++month.count;
      }
    }
  }
  std::string text;
  for (const Month& month : m_months) {
    text.push_back('\t');
    text.append(DecimalText(month.count));
  }
  return text;
}

}  // namespace fenwara::output
