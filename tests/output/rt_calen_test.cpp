#include "output/rt_calen.h"

#include <gtest/gtest.h>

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
  timetable.SetPeriod("20031214", "20040612");
  ASSERT_EQ(Written(m_generator.WriteRtCalen(Folder(), timetable)), 1);
  const std::string bytes = FileBytes("RT_CALEN.TXT");
  const std::string tail = Spaces(20) + "UNICA     \r\n";
  ASSERT_EQ(bytes.size(), 182u * 44u);
  EXPECT_EQ(bytes.substr(0, 44), "016320031214" + tail);
  EXPECT_EQ(bytes.substr(18 * 44, 44), "016320040101" + tail);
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
  timetable.SetPeriod("20200229", "20200229");
  ASSERT_EQ(Written(m_generator.WriteRtCalen(Folder(), timetable)), 1);
  EXPECT_EQ(FileBytes("RT_CALEN.TXT"), CrLfLines({"016320200229" + Spaces(20) + "UNICA     "}));
  EXPECT_EQ(m_operator.progress, (std::vector<int>{0, 100}));
}

TEST_F(RtCalenWriterTest, PeriodsThatGiveNoDayLeaveAnEmptyFile) {
  const std::pair<const char*, const char*> periods[] = {
      {"20040612", "20031214"},  // reversed
      {"20031314", "20040612"},  // month 13
      {"20030431", "20040612"},  // 31 April
      {"", ""},                  // the period step found nothing
  };
  for (const auto& [start, end] : periods) {
    CTimetable timetable;
    timetable.SetPeriod(start, end);
    m_operator.progress.clear();
    ASSERT_EQ(Written(m_generator.WriteRtCalen(Folder(), timetable)), 1) << start;
    EXPECT_TRUE(std::filesystem::exists(PathOf("RT_CALEN.TXT")));
    EXPECT_EQ(FileBytes("RT_CALEN.TXT"), "") << start;
    EXPECT_EQ(m_operator.progress, std::vector<int>{0}) << start;
  }
}

}  // namespace
}  // namespace fenwara::testing
