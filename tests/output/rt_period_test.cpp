/*
 * Checks the running-day records at two levels. FormatRtPeriodRecord is compared with texts
 * written out column by column, among them a year too long for its field and a sequence number
 * that is refused. WriteRtPeriod then runs on small timetables, and the tests read back the file
 * along with the status text and progress the operator was given.
 */
#include "output/rt_period.h"

#include <gtest/gtest.h>

#include "output/fixed_width.h"
#include "output_fixture.h"

namespace fenwara::testing {
namespace {

// The day goes in as day, month, year and comes out as year, month, day, twice because first and
// last day are the same: {15, 12, 2003} gives 20031215 20031215.
TEST(RtPeriodRecord, OneRunningDayIsAPeriodOfItsOwn) {
  EXPECT_EQ(output::FormatRtPeriodRecord(7, RunningDay{15, 12, 2003}),
            "0163"
            "000007"
            "UNICA     "
            "20031215"
            "20031215"
            "0");
  EXPECT_EQ(output::FormatRtPeriodRecord(999999, RunningDay{1, 2, 2004}),
            "0163"
            "999999"
            "UNICA     "
            "20040201"
            "20040201"
            "0");
  // A day outside the usual years is written whole in both fields, as printf writes it.
  EXPECT_EQ(output::FormatRtPeriodRecord(7, RunningDay{3, 1, 12345}),
            "0163"
            "000007"
            "UNICA     "
            "123450103"
            "123450103"
            "0");
  // A millionth train would lengthen the record: refused.
  try {
    output::FormatRtPeriodRecord(1000000, RunningDay{1, 2, 2004});
    // Reached only if the call returned: 1000000 needs seven digits, while 999999 above just fills
    // the six.
    ADD_FAILURE() << "formatted";
  } catch (const output::FieldOverflow& overflow) {
    EXPECT_EQ(overflow.field, "progressivo treno");
  }
}

using RtPeriodWriterTest = OutputFolderTest;

TEST_F(RtPeriodWriterTest, WritesTheRunningDaysOfEveryWrittenTrainUnderItsSequenceNumber) {
  CTimetable timetable;
  timetable.SetPeriod({2003, 12, 14}, {2004, 6, 12});
  timetable.AddPassengerCategory("Regionale");
  AddTestTrain(timetable, 1, "Merci", "1111");      // left out, its four days still counted
  AddTestTrain(timetable, 2, "Regionale", "0000");  // no running day
  // Vector positions count from the period's first day, 14 December, so 011 runs on the 15th and
  // 16th.
  AddTestTrain(timetable, 3, "Regionale", "011");
  // The same number with another validity is another train.
  timetable.AddTrain({.number = 3,
                      .category = "Regionale",
                      .validFrom = {2004, 1, 1},
                      .validTo = {2004, 1, 31},
                      .vector = std::string(20, '1'),
                      .originCode = "O",
                      .destinationCode = "D",
                      .originName = "A",
                      .destinationName = "B"});

  // The left-out train uses up number 0 and the train without days number 1, so the records start
  // at 000002. The last train's twenty marks reach from 14 December to 2 January; its validity
  // leaves the 1st and 2nd.
  ASSERT_EQ(Written(m_generator.WriteRtPeriod(Folder(), timetable, OtherTrainsOf(1))), 1);
  EXPECT_EQ(FileBytes("RT_PERIOD.TXT"), CrLfLines({"0163000002UNICA     20031215200312150",
                                                   "0163000002UNICA     20031216200312160",
                                                   "0163000003UNICA     20040101200401010",
                                                   "0163000003UNICA     20040102200401020"}));
  EXPECT_EQ(m_operator.statusTexts, std::vector<std::string>{"Generazione RT_PERIOD.TXT"});
  // The total is 4 + 0 + 2 + 2 = 8 days, and percentages are cut, not rounded: 3 of 8 gives 37.
  EXPECT_EQ(m_operator.progress, (std::vector<int>{0, 12, 25, 37, 50, 62, 75, 87, 100}));
}

TEST_F(RtPeriodWriterTest, AnEmptyTimetableGivesAnEmptyFile) {
  CTimetable timetable;
  ASSERT_EQ(Written(m_generator.WriteRtPeriod(Folder(), timetable, OtherTrainsOf(1))), 1);
  EXPECT_EQ(FileBytes("RT_PERIOD.TXT"), "");
}

}  // namespace
}  // namespace fenwara::testing
