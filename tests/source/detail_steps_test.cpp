// The contract-parameter and transit steps, through a whole read of fixture databases.

#include <gtest/gtest.h>

#include "source/reading_harness.h"
#include "source/source_texts.h"
#include "text/cp1252.h"

namespace fenwara {
namespace {

using nlohmann::json;
using testing::ReadFixture;
using testing::TavirFixture;
using text::Cp1252FromUtf8;

// Values stand in the column order of AssociazioniDr. Apart from the arguments, the key is that of
// the fixture's first train, so a row attaches unless its code, start date or start station
// prevents it. The start date is taken as JSON so that a test can add a time of day, and the
// metres serve to tell which row won.
json Contract(const char* dr, json from, int metres, const char* fromStation = "MI") {
  return {dr,     2301,  std::move(from), "2020-01-07", "MI", "BG",
          metres, 21600, 23400,           fromStation,  "TV"};
}

TEST(ContractStep, OnlyZqRowsOfAMatchingKeyAttachAndTheLastWins) {
  TavirFixture fixture;
  fixture.Rows("AssociazioniDr") = json::array({
      Contract("ZQ", "2020-01-01", 100),
      Contract("zq", "2020-01-01T08:30:00", 200),  // any letter case, any time of day
      Contract("ZX", "2020-01-01", 300),           // another code: never read
      Contract("ZQ", "2020-01-02", 400),           // validity shifted by a day: no train
      Contract("ZQ", "2020-01-01", 500, "QQ"),     // start station unknown: not returned
  });
  const auto read = ReadFixture(fixture);
  EXPECT_TRUE(read->result.complete);
  // The groups belong to the period, the trains, the contracts and the transits. The contract
  // group 0, 33, 66, 100 means three rows: those with 100, 200 and 400 metres. The shifted row is
  // therefore read and counted although no train takes it, while the ZX row and the one with the
  // unknown station never reach the step.
  EXPECT_EQ(read->screen.progress,
            (std::vector<int>{0, 100, 0, 50, 100, 0, 33, 66, 100, 0, 33, 66, 100}));
  const CTrain& train = read->timetable->Trains().at(0);
  ASSERT_TRUE(train.Contract());
  // The rows with 100 and 200 metres both match the train, and the later one replaces the earlier.
  EXPECT_EQ(train.Contract()->metres, 200);
  EXPECT_FALSE(read->timetable->Trains().at(1).Contract());
}

TEST(ContractStep, ATypeErrorKeepsTheContractsBeforeItAndSkipsTheTransits) {
  TavirFixture fixture;
  fixture.Rows("AssociazioniDr").push_back(Contract("ZQ", "2020-01-01", 0));
  // Item 7 of the row is reported as #6, one lower than its place in the table, as with the other
  // contract columns.
  fixture.Rows("AssociazioniDr")[1][7] = nullptr;  // OraPartenza
  const auto read = ReadFixture(fixture);
  EXPECT_TRUE(read->result.opened);
  EXPECT_FALSE(read->result.complete);
  ASSERT_EQ(read->screen.messages.size(), 1u);
  EXPECT_EQ(read->screen.messages[0].text, Cp1252FromUtf8("Errore campo (#6) Non è un LONG\n\n") +
                                               texts::ContractParametersQuery() + "\n\n");
  // The period, the trains and the contracts each announced themselves. A fourth status text would
  // mean that the transits had started after the failure.
  EXPECT_EQ(read->screen.statusTexts.size(), 3u);
  ASSERT_TRUE(read->timetable->Trains().at(0).Contract());
  // The 30000 metres come from the fixture's own row, read before the faulty one. The faulty row
  // has the same key and 0 metres, so a partly applied row would show here.
  EXPECT_EQ(read->timetable->Trains().at(0).Contract()->metres, 30000);
  EXPECT_TRUE(read->timetable->Trains().at(0).Transits().empty());
}

// The sequence number is written twice, as Progr and again as the item before the stop type. The
// stop type is taken as JSON so that it can be something other than a text.
json TransitRow(int train, const char* origin, int progr, const char* station, json stopType) {
  return {train, "2020-01-01", "2020-01-07",       origin, "BG", progr, station, 0,
          0,     progr,        std::move(stopType)};
}

TEST(TransitStep, TransitsGroupByTrainInProgrOrderAndUnknownKeysAreDropped) {
  TavirFixture fixture;
  fixture.Rows("Transiti") = json::array({
      TransitRow(2301, "MI", 2, "TV", "Tappa lunghissima"),  // longer than its buffer: fine
      TransitRow(2301, "MI", 1, "MI", ""), TransitRow(1, "MI", 1, "MI", "T"),  // no such train
      TransitRow(1, "MI", 2, "TV", "T"),
      TransitRow(2301, "MI", 2, "bg", "x"),  // equal Progr: storage order
      TransitRow(2301, "MI", 3, "QQ", "T"),  // unknown station: not returned
  });
  const auto read = ReadFixture(fixture);
  EXPECT_TRUE(read->result.complete);
  const std::vector<Transit>& transits = read->timetable->Trains().at(0).Transits();
  // Of the six rows, two name train 1, which does not exist, and one an unknown station. The
  // remaining three come out as Progr 1, 2, 2, although the file stores a 2 first.
  ASSERT_EQ(transits.size(), 3u);
  EXPECT_EQ(transits[0].stationCode, "MI");
  EXPECT_FALSE(transits[0].stopTypeT);
  EXPECT_EQ(transits[1].stationCode, "TV");
  // The first character alone decides the flag: "Tappa lunghissima" starts with T and sets it,
  // while an empty text and "x" do not.
  EXPECT_TRUE(transits[1].stopTypeT);
  // The code stays as the transit row spells it, while the name comes from the station found
  // without regard to letter case.
  EXPECT_EQ(transits[2].stationCode, "bg");
  EXPECT_EQ(transits[2].stationName, "Bergamo");
  EXPECT_FALSE(transits[2].stopTypeT);
}

TEST(TransitStep, ANullStopTypeFailsTheStep) {
  TavirFixture fixture;
  // Item 10 of the row is reported as #11, because the query puts the station name at #7 and the
  // later columns move up by one.
  fixture.Rows("Transiti")[1][10] = nullptr;
  const auto read = ReadFixture(fixture);
  EXPECT_FALSE(read->result.complete);
  ASSERT_EQ(read->screen.messages.size(), 1u);
  EXPECT_EQ(read->screen.messages[0].text, Cp1252FromUtf8("Errore campo (#11) Non è un CHAR\n\n") +
                                               texts::TransitsQuery() + "\n\n");
  EXPECT_EQ(read->screen.messages[0].icon, MessageIcon::Error);
  EXPECT_TRUE(read->timetable->Trains().at(0).Transits().empty());
}

// A station name with a control character would break the records of three files.
TEST(TransitStep, AControlCharacterInAStationNameFailsTheStep) {
  // The cases cover a control code inside the name, a line break at its end, and DEL, which lies
  // above the printable ASCII range. The hex escapes end where they should because "g" is not a
  // hex digit.
  for (const char* name : {"Trevi\x13glio", "Treviglio\r\n", "Trevi\x7fglio"}) {
    SCOPED_TRACE(name);
    TavirFixture fixture;
    // The contract step runs before the transits, so the contract must not lead to the altered
    // station. Otherwise the failure would carry the contract query instead of the transit one.
    fixture.Rows("AssociazioniDr")[0][10] = "BG";  // the contract ends elsewhere
    fixture.Rows("Stazioni")[2][1] = name;
    const auto read = ReadFixture(fixture);
    EXPECT_FALSE(read->result.complete);
    ASSERT_EQ(read->screen.messages.size(), 1u);
    EXPECT_EQ(read->screen.messages[0].text,
              "Errore campo (#7) Testo con caratteri di controllo o a capo\n\n" +
                  texts::TransitsQuery() + "\n\n");
    EXPECT_EQ(read->screen.messages[0].icon, MessageIcon::Error);
  }
}

}  // namespace
}  // namespace fenwara
