/*
 * Checks the 139-character transit record and the file built from it. The first tests take the
 * time and name-case helpers alone, then whole records, then values too wide for their field,
 * which must raise FieldOverflow instead of shifting the fields behind them. The writer test fills
 * a timetable whose times are in seconds, while the record tests build transits with times in
 * minutes, and checks numbering, left-out trains and progress.
 */
#include "output/rt_dtora.h"

#include <gtest/gtest.h>

#include "output/fixed_width.h"
#include "output_fixture.h"

namespace fenwara::testing {
namespace {

using output::TransitPlace;

Transit Stop(std::string code, std::string name, int metres, int arrival, int departure,
             bool stopTypeT = false) {
  return {.stationCode = std::move(code),
          .stationName = std::move(name),
          .arrival = arrival,
          .departure = departure,
          .metres = metres,
          .stopTypeT = stopTypeT};
}

TEST(RtDtoraRecord, TimesAreHoursAndMinutesAsOneNumber) {
  // 485 minutes are 8 hours and 5 minutes, so 8 * 100 + 5 = 805. Below zero, hours and minutes
  // both carry the sign: -65 is -1 hour and -5 minutes, giving -105.
  const std::pair<int, std::int64_t> cases[] = {
      {485, 805}, {0, 0}, {1439, 2359}, {-5, -5}, {-65, -105}};
  for (const auto& [minute, expected] : cases) {
    EXPECT_EQ(output::HoursMinutes(minute), expected) << minute;
  }
}

TEST(RtDtoraRecord, NameCaseFlagLooksForAsciiLowerCaseOnly) {
  // The bytes C0, E0, E8 and F9 are accented letters in code page 1252, and even the lower-case
  // ones leave the flag at 1. The space after E0 is needed: in a C++ literal a directly following
  // a would be read as part of the hex escape.
  const std::pair<std::string, char> cases[] = {
      {"MONTE ALTO CENTRALE", '1'},
      {"Monte Alto Centrale", '0'},
      {"MONTE ALTO C.LE", '1'},
      {"CITT\xC0", '1'},
      {"\xE8\xE0\xF9", '1'},
      {"CITT\xE0 a", '0'},
      {"", '1'},
      {"12z", '0'},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(output::NameCaseFlag(name), expected) << name;
  }
}

TEST(RtDtoraRecord, FieldsFollowTheLayout) {
  struct Case {
    TransitPlace place;
    Transit transit;
    std::string expected;
  };
  // The first transit shows 9999 as its arrival and the last shows it as its departure, whatever
  // times they hold. Signs take up a place of the width, so -3 metres become -0000003. The
  // departure 5999 is 99 hours and 59 minutes, the largest time that fits four digits.
  const Case cases[] = {
      {{0, true, false},
       Stop("S1", "Stazione Uno", 0, 480, 485, true),
       "0163"
       "000005"
       "0000"
       "S1        "
       "000000" +
           Spaces(10) + "Stazione Uno" + Spaces(28) + Spaces(40) +
           "00000000"
           "9999"
           "0805"
           "0"
           "0"
           "1"},
      {{1, false, false},
       Stop("S2", "MONTE ALTO CENTRALE", 12500, 500, 501),
       "0163"
       "000005"
       "0001"
       "S2        "
       "000000" +
           Spaces(10) + "MONTE ALTO CENTRALE" + Spaces(21) + Spaces(40) +
           "00012500"
           "0820"
           "0821"
           "1"
           "0"
           "0"},
      {{2, false, true},
       Stop("S3", "CITT\xC0", 25000, 520, 525),
       "0163"
       "000005"
       "0002"
       "S3        "
       "000000" +
           Spaces(10) + "CITT\xC0" + Spaces(35) + Spaces(40) +
           "00025000"
           "0840"
           "9999"
           "1"
           "0"
           "0"},
      // A single transit is first and last; negative minutes keep their sign.
      {{0, true, true},
       Stop("S4", "Sole", -3, -5, -5),
       "0163"
       "000005"
       "0000"
       "S4        "
       "000000" +
           Spaces(10) + "Sole" + Spaces(36) + Spaces(40) +
           "-0000003"
           "9999"
           "9999"
           "0"
           "0"
           "0"},
      {{1, false, false},
       Stop("S5", "x", 0, -65, 5999),
       "0163"
       "000005"
       "0001"
       "S5        "
       "000000" +
           Spaces(10) + "x" + Spaces(39) + Spaces(40) +
           "00000000"
           "-105"
           "9959"
           "0"
           "0"
           "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(output::FormatRtDtoraRecord(5, c.place, c.transit), c.expected)
        << c.transit.stationCode;
  }
  EXPECT_EQ(output::FormatRtDtoraRecord(5, cases[0].place, cases[0].transit).size(), 139u);
}

// A value wider than its field would move every field after it: the record is not made.
TEST(RtDtoraRecord, AValueWiderThanItsFieldIsNeverFormatted) {
  struct Case {
    Transit transit;
    std::string field;
  };
  // Each value is just too wide or more: 11 characters for 10, 41 for 40, nine digits for eight.
  // The times overflow only once converted: 10000 minutes are 166:40, so 16640, and -6000 minutes
  // become -10000.
  const Case cases[] = {
      {Stop("ABCDEFGHIJK", "N", 0, 0, 0), "codice stazione"},
      {Stop("S", std::string(41, 'N'), 0, 0, 0), "nome stazione"},
      {Stop("S", "N", 123456789, 0, 0), "metri"},
      {Stop("S", "N", 0, 0, 10000), "ora di partenza"},
      {Stop("S", "N", 0, -6000, 0), "ora di arrivo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    try {
      // A transit in the middle of the route is used because there both times are written; at the
      // ends 9999 would replace one of them.
      output::FormatRtDtoraRecord(0, {1, false, false}, c.transit);
      ADD_FAILURE() << "formatted";
    } catch (const output::FieldOverflow& overflow) {
      EXPECT_EQ(overflow.field, c.field);
    }
  }
  // The counterpart of the cases above, with fields filled to their limit: -599 minutes become
  // -959, four characters with the sign, and 5999 become 9959.
  const Transit widest = Stop("ABCDEFGHIJ", std::string(40, 'N'), 99999999, -599, 5999);
  EXPECT_EQ(output::FormatRtDtoraRecord(999999, {9999, false, false}, widest).size(), 139u);
}

using RtDtoraWriterTest = OutputFolderTest;

TEST_F(RtDtoraWriterTest, NumbersTransitsWithinTrainsAndTrainsByTheirPlaceInTheList) {
  CTimetable timetable;
  timetable.AddPassengerCategory("Regionale");
  CTrain& first = AddTestTrain(timetable, 100, "Regionale");
  first.AddTransit(1, "S1", "S1", At(8, 0), At(8, 5), 0, 'F');
  first.AddTransit(2, "S2", "S2", At(8, 20), At(8, 21), 1000, 'T');
  first.AddTransit(3, "S3", "S3", At(8, 40), At(8, 45), 2000, 'F');
  CTrain& goods = AddTestTrain(timetable, 200, "Merci");
  goods.AddTransit(1, "S1", "S1", At(9, 0), At(9, 0), 0, 'F');
  goods.AddTransit(2, "S2", "S2", At(9, 30), At(9, 30), 1000, 'F');
  AddTestTrain(timetable, 300, "Regionale");  // no transits
  // This train is fourth in the list, so its record carries 000003: the goods train and the train
  // without transits keep their places although neither adds a record. Its one transit is both
  // first and last, hence 9999 twice.
  AddTestTrain(timetable, 400, "Regionale").AddTransit(1, "S9", "S9", At(10, 0), At(10, 1), 0, 'T');

  // Sequence number, transit number, arrival, departure, stop-type flag.
  const auto keyFields = [this] {
    std::vector<std::string> fields;
    for (const std::string& record : RecordsOf(FileBytes("RT_DTORA.TXT"))) {
      // Positions 4 to 13 hold the sequence and transit numbers, 128 to 135 the two times, and 138
      // the stop-type flag.
      fields.push_back(record.substr(4, 10) + " " + record.substr(128, 8) + " " +
                       record.substr(138, 1));
    }
    return fields;
  };

  ASSERT_EQ(Written(m_generator.WriteRtDtora(Folder(), timetable, OtherTrainsOf(1))), 1);
  EXPECT_EQ(keyFields(),
            (std::vector<std::string>{"0000000000 99990805 0", "0000000001 08200821 1",
                                      "0000000002 08409999 0", "0000030000 99999999 1"}));
  EXPECT_EQ(m_operator.statusTexts, std::vector<std::string>{"Generazione RT_DTORA.TXT"});
  // Six transits, the goods train's included.
  EXPECT_EQ(m_operator.progress, (std::vector<int>{0, 16, 33, 50, 66, 83, 100}));

  // The second run replaces the file but adds to the operator's recorded texts and positions, so
  // those had to be compared before it.
  ASSERT_EQ(Written(m_generator.WriteRtDtora(Folder(), timetable, OtherTrainsOf(0))), 1);
  EXPECT_EQ(keyFields().size(), 6u);
  EXPECT_EQ(keyFields()[3], "0000010000 99990900 0");
}

}  // namespace
}  // namespace fenwara::testing
