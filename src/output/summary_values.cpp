#include "output/summary_values.h"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

#include "output/fixed_width.h"

namespace fenwara::output {

std::string FormatKilometres(double metres) {
  const double kilometres = metres * 0.001;
  // The largest double written with "%1.3f" takes 309 digits, a sign and four more.
  char buffer[400];
  const int length = std::snprintf(buffer, sizeof buffer, "%1.3f", kilometres);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
    return {};
  }
  std::string text(buffer, static_cast<std::size_t>(length));
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

std::string FormatDuration(std::int64_t minutes) {
  if (minutes <= 60) {
    return DecimalText(minutes) + "m";
  }
  std::string text = DecimalText(minutes / 60);
  text.append("h ");
  AppendZeroPadded(text, minutes % 60, 2);
  text.push_back('m');
  return text;
}

std::string FormatClockTime(int minuteOfDay) {
  std::string text = DecimalText(minuteOfDay / 60);
  text.push_back(':');
  AppendZeroPadded(text, minuteOfDay % 60, 2);
  return text;
}

namespace {

void AppendDate(std::string& out, const CRunningDay& day) {
  AppendZeroPadded(out, day.m_day, 2);
  out.push_back('/');
  AppendZeroPadded(out, day.m_month, 2);
  out.push_back('/');
  AppendZeroPadded(out, day.m_year, 4);
}

bool Before(const CRunningDay& a, const CRunningDay& b) {
  return std::tie(a.m_year, a.m_month, a.m_day) < std::tie(b.m_year, b.m_month, b.m_day);
}

}  // namespace

std::string FormatRunSpan(const CRunningDays& days) {
  CRunningDay earliest{99, 99, 9999};
  CRunningDay latest{0, 0, 0};
  for (const CRunningDay day : days) {
    if (Before(day, earliest)) {
      earliest = day;
    }
    if (Before(latest, day)) {
      latest = day;
    }
  }
  std::string text;
  AppendDate(text, earliest);
  if (!(earliest == latest)) {
    text.append(" - ");
    AppendDate(text, latest);
  }
  return text;
}

}  // namespace fenwara::output
