#include "report/svg_charts.h"

#include <gtest/gtest.h>

#include <string>

#include "report/report_fixture.h"

namespace fenwara::report {
namespace {

using testing::Count;
using testing::HandMade;

// A previous communication a week earlier: 23/01 to 26/01/2020, one train on each day, of a
// category the hand-made one lacks.
ReportData Previous() {
  ReportData previous;
  previous.generated = CCalendarDate(2020, 1, 20);
  previous.first = CCalendarDate(2020, 1, 23);
  previous.last = CCalendarDate(2020, 1, 26);
  previous.trainsPerDay = {2, 2, 2, 2};
  previous.categories = {{.name = "Diretto", .trains = 2, .runningDays = 8, .metres = 80000}};
  return previous;
}

// Four days, Thursday 30/01 to Sunday 02/02/2020, on 888 units of width from x = 56: a day is
// 222 wide, Saturday starts at 500 and Sunday at 722, the period ends at 944.
TEST(SvgCharts, DailyChartShadesTheWeekendAndMarksThePeriod) {
  const std::string svg = DailyChart(HandMade(), nullptr);
  EXPECT_EQ(svg.rfind("<svg class=\"grafico\" id=\"per-giorno\"", 0), 0u);
  EXPECT_EQ(Count(svg, "<rect class=\"giorno\""), 4u);
  EXPECT_EQ(Count(svg, "<rect class=\"fine-settimana\""), 2u);
  EXPECT_NE(svg.find("<rect class=\"fine-settimana\" x=\"500\""), std::string::npos);
  EXPECT_NE(svg.find("<rect class=\"fine-settimana\" x=\"722\""), std::string::npos);
  EXPECT_EQ(Count(svg, "<line class=\"limite-periodo\""), 2u);
  EXPECT_NE(svg.find("<line class=\"limite-periodo\" x1=\"56\""), std::string::npos);
  EXPECT_NE(svg.find("<line class=\"limite-periodo\" x1=\"944\""), std::string::npos);
  EXPECT_NE(svg.find(">inizio 30/01/2020</text>"), std::string::npos);
  EXPECT_NE(svg.find(">fine 02/02/2020</text>"), std::string::npos);
  EXPECT_NE(svg.find("<title>31/01/2020: 1 treno</title>"), std::string::npos);
  EXPECT_NE(svg.find("<title>02/02/2020: 0 treni</title>"), std::string::npos);
  EXPECT_NE(svg.find(">01/02</text>"), std::string::npos);  // the first of a month
  EXPECT_EQ(Count(svg, "precedente"), 0u);
}

// The axis spans both periods, 23/01 to 02/02: eleven days, four of them at a weekend; the
// previous bars stand behind the new ones.
TEST(SvgCharts, DailyChartDrawsThePreviousCommunicationAsASecondSeries) {
  const ReportData previous = Previous();
  const std::string svg = DailyChart(HandMade(), &previous);
  EXPECT_EQ(Count(svg, "<rect class=\"giorno\""), 4u);
  EXPECT_EQ(Count(svg, "<rect class=\"fine-settimana\""), 4u);
  EXPECT_EQ(Count(svg, "<rect class=\"giorno-precedente\""), 4u);
  EXPECT_LT(svg.find("<rect class=\"giorno-precedente\""), svg.find("<rect class=\"giorno\""));
  EXPECT_NE(svg.find("<title>precedente 23/01/2020: 2 treni</title>"), std::string::npos);
  EXPECT_EQ(Count(svg, "<line class=\"limite-periodo precedente\""), 2u);
  EXPECT_EQ(Count(svg, "<line class=\"limite-periodo\""), 2u);
  EXPECT_NE(svg.find(">inizio 23/01/2020</text>"), std::string::npos);
  EXPECT_NE(svg.find(">precedente dal 23/01/2020 al 26/01/2020</text>"), std::string::npos);
  EXPECT_NE(svg.find(">comunicazione dal 30/01/2020 al 02/02/2020</text>"), std::string::npos);
}

TEST(SvgCharts, CategoryChartHasTrainsAndKilometresOfEveryCategory) {
  const std::string svg = CategoryChart(HandMade(), nullptr);
  EXPECT_EQ(Count(svg, "<rect class=\"barra treni\""), 2u);
  EXPECT_EQ(Count(svg, "<rect class=\"barra km\""), 2u);
  EXPECT_NE(svg.find("<title>Regionale: 24,7 km</title>"), std::string::npos);
  EXPECT_NE(svg.find("<title>Merci: 1 treno</title>"), std::string::npos);
  // Both communications' categories, each with a bar per communication.
  const ReportData previous = Previous();
  const std::string both = CategoryChart(HandMade(), &previous);
  EXPECT_EQ(Count(both, "<rect class=\"barra treni\""), 3u);
  EXPECT_EQ(Count(both, "<rect class=\"barra treni precedente\""), 3u);
  EXPECT_EQ(Count(both, "<rect class=\"barra km precedente\""), 3u);
  EXPECT_LT(both.find(">Diretto</text>"), both.find(">Merci</text>"));
}

TEST(SvgCharts, NamesFromTheFilesAreEscaped) {
  const std::string svg = CategoryChart(HandMade(testing::WithHostileCategory()), nullptr);
  EXPECT_NE(svg.find(">&lt;b&gt;&amp;&quot;Merci&#39;\xC3\xA8</text>"), std::string::npos);
  EXPECT_EQ(svg.find("<b>"), std::string::npos);
  EXPECT_EQ(svg.find("\"Merci"), std::string::npos);
}

// Monday 27/01 starts the only week: Thursday 30/01 is its fourth row, Sunday 02/02 its last;
// with one train on the busiest day, a day with one is of the top level.
TEST(SvgCharts, CalendarColoursEachDayByItsTrains) {
  const std::string svg = CalendarChart(HandMade(), nullptr);
  EXPECT_EQ(Count(svg, "<rect class=\"cella "), 4u);
  EXPECT_EQ(Count(svg, "<rect class=\"cella livello-5\""), 3u);
  EXPECT_EQ(Count(svg, "<rect class=\"cella livello-0\" x=\"40\" y=\"192\""), 1u);
  EXPECT_NE(svg.find("<rect class=\"cella livello-5\" x=\"40\" y=\"114\""), std::string::npos);
  EXPECT_EQ(Count(svg, "<rect class=\"legenda "), 6u);
  // January's two days are in February's first column: February alone is named, with its year.
  EXPECT_NE(svg.find(">feb 2020</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">gen"), std::string::npos);
  const ReportData previous = Previous();
  const std::string both = CalendarChart(HandMade(), &previous);
  EXPECT_EQ(Count(both, "<rect class=\"cella "), 8u);
  EXPECT_EQ(Count(both, "precedente\""), 4u);
  // The busiest day now has two trains: the hand-made days with one are half way up.
  EXPECT_EQ(Count(both, "<rect class=\"cella livello-3\""), 3u);
}

TEST(SvgCharts, LevelsSplitTheTrainsInEqualSteps) {
  struct Case {
    std::uint32_t trains;
    std::uint32_t most;
    int level;
  };
  const Case cases[] = {{0, 10, 0},  {1, 10, 1}, {2, 10, 1}, {3, 10, 2}, {9, 10, 5},
                        {10, 10, 5}, {1, 1, 5},  {1, 2, 3},  {0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(LevelOf(c.trains, c.most), c.level) << c.trains << " of " << c.most;
  }
}

}  // namespace
}  // namespace fenwara::report
