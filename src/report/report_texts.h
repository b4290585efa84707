/*
 * Declares the functions that give the wording of the page, its totals table and its charts, each
 * returning a new string; values are passed in formatted, except for train counts, weekdays and
 * months, which are given as numbers.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Every text of the report page, in Italian, as UTF-8; values are formatted by report_formats.
namespace fenwara::report::texts {

// The page.
std::string PageTitle(std::string_view period);
std::string PeriodText(std::string_view first, std::string_view last);
std::string GeneratedOn(std::string_view date);
// The name must come in escaped, as the page inserts this result without escaping it.
std::string OperatorLine(std::string_view escapedName);
// Takes the phrases of PeriodText and GeneratedOn, not bare dates.
std::string AgainstLine(std::string_view period, std::string_view generated);
std::string TotalsHeading();
std::string DailyHeading();
std::string DailyNote();
std::string CategoriesHeading();
std::string CategoriesNote();
std::string CalendarHeading();
std::string CalendarNote();
std::string FooterNote();

// The totals table.
std::string FigureColumn();
std::string CurrentColumn();
std::string PreviousColumn();
std::string DifferenceColumn();
std::string TrainsRow();
std::string ContractedTrainsRow();
std::string TransitsRow();
std::string RunningDaysRow();
std::string KilometresRow();
std::string HoursRow();
std::string ContractKilometresRow();
std::string ContractHoursRow();
std::string ContractShareRow();
// The sign and the decimal comma must already be in the argument, as in "+2,0".
std::string PercentagePoints(std::string_view signedPoints);

// The charts.
std::string CurrentSeries();
std::string PreviousSeries();
std::string WeekendLegend();
std::string PeriodStartMark(std::string_view date);
std::string PeriodEndMark(std::string_view date);
std::string TrainsAxis();
// "1 treno", "1.234 treni".
std::string TrainCount(std::uint64_t count);
std::string TrainsOnDay(std::string_view date, std::uint64_t count);
std::string TrainsPanel();
std::string KilometresPanel();
std::string CategoryTrains(std::string_view category, std::uint64_t count);
// The kilometres come formatted and without a unit, as in "1.168,2"; " km" is added after them.
std::string CategoryKilometres(std::string_view category, std::string_view kilometres);
std::string CalendarLegend();
std::string WeekdayShortName(int weekday);  // 0 Monday
std::string MonthShortName(int month);      // 1 January
std::string NoTrains();

}  // namespace fenwara::report::texts
