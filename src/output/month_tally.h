#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/running_days.h"

namespace fenwara::output {

// The months of the communication period, the summary sheet's last columns: for each, the
// running days of one train in that month.
class CMonthTally {
 public:
  // Every month from the start month to the end month, at least the start month even when the
  // end lies before it. No month at all when the start or the end month is not 1 to 12, as
  // when the period texts are empty or malformed.
  CMonthTally(int startYear, int startMonth, int endYear, int endMonth);

  std::size_t size() const { return m_months.size(); }

  // A tab and a label such as "Dic19" or "Gen5" per month (the year less 2000).
  std::string HeaderText() const;

  // Counts the days per month and gives a tab and the count per month. A day outside the
  // months counts nowhere.
  std::string CountsText(const CRunningDays& days) const;

 private:
  struct Month {
    std::int64_t year = 0;
    int month = 0;
  };

  std::vector<Month> m_months;
};

}  // namespace fenwara::output
