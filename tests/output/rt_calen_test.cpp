/*
 * Checks the calendar file, which holds one fixed-width record for each day of the timetable's
 * period, first and last day included. The record format is tested alone first; the writer tests
 * then set a period, write the file and compare its bytes and the progress shown. A period that
 * yields no day still counts as a successful write.
 */
#include "output/rt_calen.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>

#include "output_fixture.h"

namespace fenwara::testing {
namespace {

TEST(RtCalenRecord, GivesTheDayTwentySpacesAndTheCadence) {
  EXPECT_EQ(output::FormatRtCalenRecord(CCalendarDate(2004, 2, 29)),
            "0163"
            "20040229" +
                Spaces(20) + "UNICA     ");
  EXPECT_EQ(output::FormatRtCalenRecord(CCalendarDate(2004, 2, 29)).size(), 42u);
}

using RtCalenWriterTest = OutputFolderTest;

TEST_F(RtCalenWriterTest, ListsEveryDayOfThePeriodAcrossYearEndAndLeapDay) {
  CTimetable timetable;
  timetable.SetPeriod({2003, 12, 14}, {2004, 6, 12});
  ASSERT_EQ(Written(m_generator.WriteRtCalen(Folder(), timetable)), 1);
  const std::string bytes = FileBytes("RT_CALEN.TXT");
  const std::string tail = Spaces(20) + "UNICA     \r\n";
  // 14 December to 12 June is 18 + 31 + 29 + 31 + 30 + 31 + 12 = 182 days, and a record is 42
  // characters plus CR LF.
  ASSERT_EQ(bytes.size(), 182u * 44u);
  EXPECT_EQ(bytes.substr(0, 44), "016320031214" + tail);
  EXPECT_EQ(bytes.substr(18 * 44, 44), "016320040101" + tail);
  // 18 December days, 31 January days and 28 February days come before the leap day, hence record
  // 77 counted from 0.
  EXPECT_EQ(bytes.substr(77 * 44, 44), "016320040229" + tail);
  EXPECT_EQ(bytes.substr(181 * 44, 44), "016320040612" + tail);

  EXPECT_EQ(m_operator.statusTexts, std::vector<std::string>{"Generazione RT_CALEN.TXT"});
  // 0, then every whole percent the 182 days reach: 1 at the 2nd day, 100 at the last.
  ASSERT_EQ(m_operator.progress.size(), 101u);
  for (int i = 0; i <= 100; ++i) {
    EXPECT_EQ(m_operator.progress[static_cast<std::size_t>(i)], i);
  }
}

TEST_F(RtCalenWriterTest, OneDayPeriodGivesOneRecord) {
  CTimetable timetable;
  timetable.SetPeriod({2020, 2, 29}, {2020, 2, 29});
  ASSERT_EQ(Written(m_generator.WriteRtCalen(Folder(), timetable)), 1);
  EXPECT_EQ(FileBytes("RT_CALEN.TXT"), CrLfLines({"016320200229" + Spaces(20) + "UNICA     "}));
  EXPECT_EQ(m_operator.progress, (std::vector<int>{0, 100}));
}

TEST_F(RtCalenWriterTest, PeriodsThatGiveNoDayLeaveAnEmptyFile) {
  const CCalendarDate unreadable = CCalendarDate::Invalid();
  const std::optional<CommunicationPeriod> periods[] = {
      CommunicationPeriod{{2004, 6, 12}, {2003, 12, 14}},  // reversed
      CommunicationPeriod{unreadable, {2004, 6, 12}},      // a date the source could not read
      CommunicationPeriod{{2003, 12, 14}, unreadable},
      CommunicationPeriod{{2003, 13, 14}, {2004, 6, 12}},  // month 13: no date either
      std::nullopt,                                        // the period step found nothing
  };
  for (std::size_t p = 0; p < std::size(periods); ++p) {
    CTimetable timetable;
    if (periods[p]) {
      timetable.SetPeriod(periods[p]->first, periods[p]->last);
    }
    // The operator is shared by all rounds of the loop, so the positions of the round before must
    // go.
    m_operator.progress.clear();
    ASSERT_EQ(Written(m_generator.WriteRtCalen(Folder(), timetable)), 1) << p;
    // Reading a file that does not exist also gives an empty string, so its existence is checked
    // separately.
    EXPECT_TRUE(std::filesystem::exists(PathOf("RT_CALEN.TXT")));
    EXPECT_EQ(FileBytes("RT_CALEN.TXT"), "") << p;
    EXPECT_EQ(m_operator.progress, std::vector<int>{0}) << p;
  }
}

}  // namespace
}  // namespace fenwara::testing
