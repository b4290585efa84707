/*
 * Checks the longer transit record, which is the RT_DTORA record followed by a contract label and
 * the train numbers at arrival and departure. The label comes from a section that walks through
 * one train's transits in route order and remembers whether the contract has started. The tests
 * cover that state on its own, then the record's added tail, then the written file, where the
 * state must not pass from one train to the next.
 */
#include "output/rt_dtora_tulma.h"

#include <gtest/gtest.h>

#include "output/fixed_width.h"
#include "output_fixture.h"

namespace fenwara::testing {
namespace {

// A train at S1 (8:00-8:05), S2 (8:20-8:21), S3 (8:40-8:45) and then the given extra stops.
CTrain RouteTrain() {
  CTrain train({.number = 3456}, {});
  train.AddTransit(1, "S1", "S1", At(8, 0), At(8, 5), 0, 'F');
  train.AddTransit(2, "S2", "S2", At(8, 20), At(8, 21), 1000, 'F');
  train.AddTransit(3, "S3", "S3", At(8, 40), At(8, 45), 2000, 'F');
  return train;
}

std::vector<std::string> LabelsOf(const CTrain& train) {
  // One section serves the whole train and must see the transits in order, since each label
  // depends on those before it.
  output::CContractSection section(train.Contract());
  std::vector<std::string> labels;
  for (const Transit& transit : train.Transits()) {
    labels.emplace_back(section.LabelOf(transit));
  }
  return labels;
}

TEST(ContractSection, LabelsTheTransitsFromTheContractStartToItsEnd) {
  struct Case {
    const char* name;
    const char* fromCode;
    int departure;
    const char* toCode;
    int arrival;
    std::vector<std::string> labels;
  };
  const std::string in = "Lendra";
  const std::string out = "--xxx--";
  // The section opens where code and departure both match the start and closes after the transit
  // where code and arrival both match the end, so both ends are labelled. If the end never
  // matches, the label runs on to the last transit; if the start never matches, no transit gets
  // it.
  const Case cases[] = {
      {"S2 to S3", "S2", At(8, 21), "S3", At(8, 40), {out, in, in}},
      {"departure a minute off", "S2", At(8, 22), "S3", At(8, 40), {out, out, out}},
      {"start and end on one transit", "S2", At(8, 21), "S2", At(8, 20), {out, in, out}},
      {"never ended", "S1", At(8, 5), "S9", At(8, 40), {in, in, in}},
      {"end arrival a minute off", "S1", At(8, 5), "S2", At(8, 21), {in, in, in}},
      // The first transit's raw departure and the last's raw arrival match although the
      // records show 9999 there.
      {"whole route", "S1", At(8, 5), "S3", At(8, 40), {in, in, in}},
      {"codes compared with case", "s2", At(8, 21), "S3", At(8, 40), {out, out, out}},
  };
  for (const Case& c : cases) {
    CTrain train = RouteTrain();
    train.SetContract(1000, c.departure, c.arrival, "", "", c.fromCode, c.toCode);
    EXPECT_EQ(LabelsOf(train), c.labels) << c.name;
  }
}

TEST(ContractSection, AfterItsEndASectionCanStartAgain) {
  CTrain train = RouteTrain();
  // The fourth stop repeats the code S1 and the departure 8:05 of the contract start, so it opens
  // the section again after S2 closed it.
  train.AddTransit(4, "S1", "S1", At(9, 0), At(8, 5), 3000, 'F');
  train.SetContract(1000, At(8, 5), At(8, 20), "", "", "S1", "S2");
  EXPECT_EQ(LabelsOf(train), (std::vector<std::string>{"Lendra", "Lendra", "--xxx--", "Lendra"}));
}

TEST(ContractSection, TrainsWithoutContractAreOutsideEverywhere) {
  const CTrain train = RouteTrain();
  EXPECT_EQ(LabelsOf(train), (std::vector<std::string>(3, "--xxx--")));
}

TEST(RtDtoraTulmaRecord, AddsTheLabelAndTheTrainNumbersAtArrivalAndDeparture) {
  const CTrain train = RouteTrain();
  const Transit& s1 = train.Transits()[0];
  // The label is right-aligned in 7 characters and each number in 6. The first transit has no
  // arrival, so dashes stand in for the number there.
  EXPECT_EQ(output::FormatRtDtoraTulmaRecord(7, {0, true, false}, s1, 3456, "Lendra"),
            "0163"
            "000007"
            "0000"
            "S1        "
            "000000" +
                Spaces(10) + "S1" + Spaces(38) + Spaces(40) +
                "00000000"
                "9999"
                "0805"
                "1"
                "0"
                "0"
                " Lendra"
                "    --"
                "  3456");
  const struct {
    output::TransitPlace place;
    int number;
    const char* label;
    std::string tail;
  } cases[] = {
      {{1, false, false},
       3456,
       "--xxx--",
       "--xxx--"
       "  3456"
       "  3456"},
      {{2, false, true},
       3456,
       "Lendra",
       " Lendra"
       "  3456"
       "    --"},
      {{0, true, true},
       7,
       "--xxx--",
       "--xxx--"
       "    --"
       "    --"},
      {{1, false, false},
       123456,
       "Lendra",
       " Lendra"
       "123456"
       "123456"},
  };
  for (const auto& c : cases) {
    const std::string record = output::FormatRtDtoraTulmaRecord(7, c.place, s1, c.number, c.label);
    // The first 139 characters must equal the plain record, so a change to that layout has to
    // reach both; the tail adds 7 + 6 + 6 to make 158.
    EXPECT_EQ(record.substr(139), c.tail);
    EXPECT_EQ(record.substr(0, 139), output::FormatRtDtoraRecord(7, c.place, s1));
  }
}

TEST(RtDtoraTulmaRecord, ATrainNumberWiderThanItsFieldIsNeverFormatted) {
  const CTrain train = RouteTrain();
  // Both values take seven characters, the minus sign included, against a width of six; -12345
  // below just fits.
  for (const int number : {1234567, -123456}) {
    try {
      output::FormatRtDtoraTulmaRecord(7, {1, false, false}, train.Transits()[0], number, "Lendra");
      ADD_FAILURE() << number << " formatted";
    } catch (const output::FieldOverflow& overflow) {
      // In mid-route the number goes into both fields, and the arrival field is the one reported.
      EXPECT_EQ(overflow.field, "numero treno in arrivo");
    }
  }
  EXPECT_EQ(
      output::FormatRtDtoraTulmaRecord(7, {1, false, false}, train.Transits()[0], -12345, "Lendra")
          .size(),
      158u);
}

using RtDtoraTulmaWriterTest = OutputFolderTest;

TEST_F(RtDtoraTulmaWriterTest, ASectionNeverReachesIntoTheNextTrain) {
  CTimetable timetable;
  timetable.AddPassengerCategory("Regionale");
  CTrain& first = AddTestTrain(timetable, 3456, "Regionale");
  first.AddTransit(1, "S1", "S1", At(8, 0), At(8, 5), 0, 'F');
  first.AddTransit(2, "S2", "S2", At(8, 20), At(8, 21), 1000, 'F');
  // The end station S9 is not on the route, so this section is still open when the train ends.
  first.SetContract(1000, At(8, 21), At(9, 0), "", "", "S2", "S9");  // never ended
  AddTestTrain(timetable, 99, "Merci").AddTransit(1, "S2", "S2", 0, 0, 0, 'F');
  CTrain& second = AddTestTrain(timetable, 3457, "Regionale");
  second.AddTransit(1, "S3", "S3", At(9, 0), At(9, 5), 0, 'F');
  second.AddTransit(2, "S4", "S4", At(9, 20), At(9, 21), 1000, 'F');
  // The contract starts at 9:06 but the train leaves S3 at 9:05, so this section never opens. A
  // Lendra label on this train could only come from the first train's open section.
  second.SetContract(1000, At(9, 6), At(9, 20), "", "", "S3", "S4");

  ASSERT_EQ(Written(m_generator.WriteRtDtoraTulma(Folder(), timetable, OtherTrainsOf(1))), 1);
  std::vector<std::string> tails;
  for (const std::string& record : RecordsOf(FileBytes("RT_DTORA_TULMA.TXT"))) {
    EXPECT_EQ(record.size(), 158u);
    tails.push_back(record.substr(4, 6) + record.substr(139));
  }
  // The goods train between them is left out of the file but keeps sequence number 1, so the
  // second train is 000002.
  EXPECT_EQ(tails,
            (std::vector<std::string>{"000000--xxx--    --  3456", "000000 Lendra  3456    --",
                                      "000002--xxx--    --  3457", "000002--xxx--  3457    --"}));
  EXPECT_EQ(m_operator.statusTexts, std::vector<std::string>{"Generazione RT_DTORA_TULMA.TXT"});
  // Five transits give steps of 20, the left-out goods train's one included.
  EXPECT_EQ(m_operator.progress, (std::vector<int>{0, 20, 40, 60, 80, 100}));
}

}  // namespace
}  // namespace fenwara::testing
