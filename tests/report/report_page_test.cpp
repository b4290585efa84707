/*
 * Builds the report page as one string from the hand-made communication's figures and searches it
 * for exact pieces of markup, so a changed attribute, cell order or wording in the page shows up
 * here. The second argument of ReportPage decides the form of the totals: a null pointer gives one
 * column of values, the figures of an earlier communication give three, with the difference last.
 * The charts are counted by their opening tags.
 */
#include "report/report_page.h"

#include <gtest/gtest.h>

#include <string>

#include "report/report_fixture.h"

namespace fenwara::report {
namespace {

using testing::Count;
using testing::HandMade;

TEST(ReportPage, IsOneSelfContainedItalianPageWithItsThreeCharts) {
  const std::string page = ReportPage(HandMade(), nullptr);
  // Searching backwards from position 0 can match only at the very start, so this tests how the
  // page begins.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">", 0),
            0u);
  EXPECT_NE(page.find("<title>Comunicazione Quorvex dal 30/01/2020 al 02/02/2020</title>"),
            std::string::npos);
  EXPECT_NE(page.find("generata il 25/01/2020"), std::string::npos);
  EXPECT_NE(page.find("<h2>Treni in circolazione per giorno</h2>"), std::string::npos);
  EXPECT_EQ(Count(page, "<svg class=\"grafico\""), 3u);
  EXPECT_NE(page.find("@media print"), std::string::npos);
  EXPECT_NE(page.find("size: A4"), std::string::npos);
  // Nothing it would fetch or run.
  for (const char* outside : {"http:", "https:", "src=", "href=", "url(", "@import", "<script"}) {
    // The whole page is searched, so even a namespace address on an svg element would fail here.
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
}

// The totals of the hand-made communication: 2 trains (1 contracted), 4 transits, 3 running days,
// 25,190 km in 2h 21m scheduled, 20,000 km in 1h 10m contracted, 79,4 % of the kilometres.
TEST(ReportPage, TotalsAreThoseOfTheFiles) {
  const std::string page = ReportPage(HandMade(), nullptr);
  // The values are the totals after rounding and formatting: 25190 metres show as 25,2, 141
  // minutes as 2 h 21 min, and 20000 / 25190 as 79,4 %.
  for (const char* row :
       {"<tr><td>Treni</td><td class=\"numero\">2</td></tr>",
        "<tr><td>di cui contrattualizzati</td><td class=\"numero\">1</td></tr>",
        "<tr><td>Transiti</td><td class=\"numero\">4</td></tr>", "<td class=\"numero\">3</td>",
        "<td class=\"numero\">25,2</td>", "<td class=\"numero\">2 h 21 min</td>",
        "<td class=\"numero\">20,0</td>", "<td class=\"numero\">1 h 10 min</td>",
        "<td class=\"numero\">79,4 %</td>"}) {
    EXPECT_NE(page.find(row), std::string::npos) << row;
  }
}

// The same communication against itself with one train fewer: the totals side by side with the
// difference.
TEST(ReportPage, PreviousCommunicationStandsBesideWithTheDifference) {
  // Only three totals are changed. The dates and the daily counts stay equal, which is why the
  // sentence on the comparison below names the same period and day.
  ReportData previous = HandMade();
  previous.totals.trains = 1;
  previous.totals.transits = 6;
  previous.totals.minutes += 30;
  const std::string page = ReportPage(HandMade(), &previous);
  EXPECT_NE(page.find("<th class=\"numero\">Precedente</th><th class=\"numero\">Comunicazione</th>"
                      "<th class=\"numero\">Differenza</th>"),
            std::string::npos);
  EXPECT_NE(page.find("<tr><td>Treni</td><td class=\"numero\">1</td><td class=\"numero\">2</td>"
                      "<td class=\"numero\">+1</td></tr>"),
            std::string::npos);
  EXPECT_NE(page.find("<tr><td>Transiti</td><td class=\"numero\">6</td><td class=\"numero\">4</td>"
                      "<td class=\"numero\">\u22122</td></tr>"),
            std::string::npos);
  // The difference is the current value minus the previous one: 141 - 171 = -30 minutes. The sign
  // stays although the hours are zero.
  EXPECT_NE(page.find("<td class=\"numero\">\u22120 h 30 min</td>"), std::string::npos);
  EXPECT_NE(page.find("A confronto con la comunicazione precedente, dal 30/01/2020 al "
                      "02/02/2020, generata il 25/01/2020."),
            std::string::npos);
  EXPECT_EQ(Count(page, "<svg class=\"grafico\""), 3u);
  // One bar for each of the four days of the previous period, including the last, on which no
  // train runs.
  EXPECT_EQ(Count(page, "<rect class=\"giorno-precedente\""), 4u);
}

TEST(ReportPage, TextsOfTheFilesArriveEscapedInUtf8) {
  const std::string page = ReportPage(HandMade(testing::WithHostileCategory()), nullptr);
  EXPECT_NE(page.find("&lt;b&gt;&amp;&quot;Merci&#39;\xC3\xA8"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  // The accented letter is C3 A8 in UTF-8, so a byte E8 could only come from a text that was not
  // converted.
  EXPECT_EQ(page.find("\xE8"), std::string::npos);  // no code page 1252 byte left
}

}  // namespace
}  // namespace fenwara::report
