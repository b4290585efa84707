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
  EXPECT_EQ(read->screen.progress,
            (std::vector<int>{0, 100, 0, 50, 100, 0, 33, 66, 100, 0, 33, 66, 100}));
  const CTrain& train = read->timetable->m_trains.at(0);
  EXPECT_EQ(train.m_hasContract, 1);
  EXPECT_EQ(train.m_contractMetres, 200);
  EXPECT_EQ(read->timetable->m_trains.at(1).m_hasContract, 0);
}

TEST(ContractStep, ATypeErrorKeepsTheContractsBeforeItAndSkipsTheTransits) {
  TavirFixture fixture;
  fixture.Rows("AssociazioniDr").push_back(Contract("ZQ", "2020-01-01", 0));
  fixture.Rows("AssociazioniDr")[1][7] = nullptr;  // OraPartenza
  const auto read = ReadFixture(fixture);
  EXPECT_TRUE(read->result.opened);
  EXPECT_FALSE(read->result.complete);
  ASSERT_EQ(read->screen.messages.size(), 1u);
  EXPECT_EQ(read->screen.messages[0].text, Cp1252FromUtf8("Errore campo (#6) Non è un LONG\n\n") +
                                               texts::ContractParametersQuery() + "\n\n");
  EXPECT_EQ(read->screen.statusTexts.size(), 3u);
  EXPECT_EQ(read->timetable->m_trains.at(0).m_contractMetres, 30000);
  EXPECT_TRUE(read->timetable->m_trains.at(0).m_transits.empty());
}

json Transit(int train, const char* origin, int progr, const char* station, json stopType) {
  return {train, "2020-01-01", "2020-01-07",       origin, "BG", progr, station, 0,
          0,     progr,        std::move(stopType)};
}

TEST(TransitStep, TransitsGroupByTrainInProgrOrderAndUnknownKeysAreDropped) {
  TavirFixture fixture;
  fixture.Rows("Transiti") = json::array({
      Transit(2301, "MI", 2, "TV", "Tappa lunghissima"),  // longer than its buffer: fine
      Transit(2301, "MI", 1, "MI", ""), Transit(1, "MI", 1, "MI", "T"),  // no such train
      Transit(1, "MI", 2, "TV", "T"),
      Transit(2301, "MI", 2, "bg", "x"),  // equal Progr: storage order
      Transit(2301, "MI", 3, "QQ", "T"),  // unknown station: not returned
  });
  const auto read = ReadFixture(fixture);
  EXPECT_TRUE(read->result.complete);
  const std::vector<CTransit>& transits = read->timetable->m_trains.at(0).m_transits;
  ASSERT_EQ(transits.size(), 3u);
  EXPECT_EQ(transits[0].m_stationCode, "MI");
  EXPECT_EQ(transits[0].m_stopTypeT, 0);
  EXPECT_EQ(transits[1].m_stationCode, "TV");
  EXPECT_EQ(transits[1].m_stopTypeT, 1);
  EXPECT_EQ(transits[2].m_stationCode, "bg");
  EXPECT_EQ(transits[2].m_stationName, "Bergamo");
  EXPECT_EQ(transits[2].m_stopTypeT, 0);
}

TEST(TransitStep, ANullStopTypeFailsTheStep) {
  TavirFixture fixture;
  fixture.Rows("Transiti")[1][10] = nullptr;
  const auto read = ReadFixture(fixture);
  EXPECT_FALSE(read->result.complete);
  ASSERT_EQ(read->screen.messages.size(), 1u);
  EXPECT_EQ(read->screen.messages[0].text, Cp1252FromUtf8("Errore campo (#11) Non è un CHAR\n\n") +
                                               texts::TransitsQuery() + "\n\n");
  EXPECT_EQ(read->screen.messages[0].icon, MessageIcon::Error);
  EXPECT_TRUE(read->timetable->m_trains.at(0).m_transits.empty());
}

// A station name with a control character would break the records of three files.
TEST(TransitStep, AControlCharacterInAStationNameFailsTheStep) {
  for (const char* name : {"Trevi\x13glio", "Treviglio\r\n", "Trevi\x7fglio"}) {
    SCOPED_TRACE(name);
    TavirFixture fixture;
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
