/*
 * Checks the one-line protocol file, which carries the day of generation and the timetable's
 * period. FormatRtProtoRecord is tested on ready-made texts, then WriteRtProto on timetables whose
 * period is ordinary, absent, unreadable or reversed. The fixture's generator yields a known date;
 * the last test builds its own generator without one and compares with the local clock.
 */
#include "output/rt_proto.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "output_fixture.h"

namespace fenwara::testing {
namespace {

using output::FormatRtProtoRecord;

TEST(RtProtoRecord, FieldsFollowTheLayout) {
  struct Case {
    std::string start, end, expected;
  };
  // Period texts are right-aligned in eight columns but not cut: "2003" gets four blanks before
  // it, while the nine characters of "200406121" push the rest one column on and make the record
  // 75 long.
  const Case cases[] = {
      {"20031214", "20040612",
       "0163"
       "20040120"
       "000001"
       "20031214"
       "20040612"
       "Rotalnet Lendra" +
           Spaces(25)},
      // Empty period texts are right-aligned blanks: the record keeps its 74 characters.
      {"", "",
       "0163"
       "20040120"
       "000001" +
           Spaces(16) + "Rotalnet Lendra" + Spaces(25)},
      {"2003", "200406121",
       "0163"
       "20040120"
       "000001"
       "    2003"
       "200406121"
       "Rotalnet Lendra" +
           Spaces(25)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatRtProtoRecord("20040120", c.start, c.end), c.expected);
  }
  // 4 + 8 + 6 + 8 + 8 + 40 columns make the 74.
  EXPECT_EQ(FormatRtProtoRecord("20040120", "20031214", "20040612").size(), 74u);
}

using RtProtoWriterTest = OutputFolderTest;

TEST_F(RtProtoWriterTest, WritesTheProtocolWithTheDayOfGeneration) {
  CTimetable timetable;
  timetable.SetPeriod({2003, 12, 14}, {2004, 6, 12});
  ASSERT_EQ(Written(m_generator.WriteRtProto(Folder(), timetable)), 1);
  EXPECT_EQ(FileBytes("RT_PROTO.TXT"),
            "0163"
            "20040120"
            "000001"
            "20031214"
            "20040612"
            "Rotalnet Lendra" +
                Spaces(25) + "\r\n");
  EXPECT_EQ(m_operator.statusTexts, std::vector<std::string>{"Generazione RT_PROTO.TXT"});
  // Unlike the writers that go through the trains, this one reports no progress, just its status
  // text.
  EXPECT_TRUE(m_operator.progress.empty());
  EXPECT_TRUE(m_operator.messages.empty());
}

// A period that gives no day is still written: blank without a period, an unreadable date
// as -001-1-1, a reversed period as it is.
TEST_F(RtProtoWriterTest, WritesThePeriodAsTheSourceGaveIt) {
  // Its year, month and day each print as -1, zero-filled to widths 4, 2 and 2: "-001", "-1",
  // "-1". That is eight characters again, so the fields after it stay in their columns.
  const CCalendarDate unreadable = CCalendarDate::Invalid();
  struct Case {
    std::optional<CommunicationPeriod> period;
    std::string fields;
  };
  const Case cases[] = {
      {std::nullopt, Spaces(16)},
      {CommunicationPeriod{unreadable, {2004, 6, 12}}, "-001-1-120040612"},
      {CommunicationPeriod{{2003, 12, 14}, unreadable}, "20031214-001-1-1"},
      {CommunicationPeriod{{2004, 6, 12}, {2003, 12, 14}}, "2004061220031214"},
      {CommunicationPeriod{{100, 1, 1}, {9999, 12, 31}}, "0100010199991231"},
  };
  for (const Case& c : cases) {
    CTimetable timetable;
    // Without this call the timetable has no period at all, which is the case expected to give
    // sixteen blanks.
    if (c.period) {
      timetable.SetPeriod(c.period->first, c.period->last);
    }
    ASSERT_EQ(Written(m_generator.WriteRtProto(Folder(), timetable)), 1);
    EXPECT_EQ(FileBytes("RT_PROTO.TXT"),
              "0163"
              "20040120"
              "000001" +
                  c.fields + "Rotalnet Lendra" + Spaces(25) + "\r\n")
        << c.fields;
  }
}

TEST_F(RtProtoWriterTest, TheDateComesFromTheClockWhenNoneIsGiven) {
  CCommunicationGenerator generator(m_operator);
  CTimetable timetable;
  // The day is taken on both sides of the call because midnight may pass while the file is
  // written; either date is then right.
  const LocalDate before = CurrentLocalDate();
  ASSERT_EQ(Written(generator.WriteRtProto(Folder(), timetable)), 1);
  const LocalDate after = CurrentLocalDate();
  // The date stands in the eight columns after the four of "0163".
  const std::string date = FileBytes("RT_PROTO.TXT").substr(4, 8);
  EXPECT_TRUE(date == FormatCompactDate(before.year, before.month, before.day) ||
              date == FormatCompactDate(after.year, after.month, after.day))
      << date;
}

}  // namespace
}  // namespace fenwara::testing
