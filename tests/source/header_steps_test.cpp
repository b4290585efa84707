// The period and train-header steps, through a whole read of fixture databases.

#include <gtest/gtest.h>

#include <optional>

#include "source/reading_harness.h"
#include "source/source_texts.h"
#include "text/cp1252.h"

namespace fenwara {
namespace {

using nlohmann::json;
using testing::ReadFixture;
using testing::TavirFixture;
using text::Cp1252FromUtf8;

TEST(PeriodStep, TakesTheCalendarDayOfEachDateAndTheLastRow) {
  // The bounds are JSON so that a case can give either a date text or a raw day number.
  struct Case {
    json from;
    json to;
    const char* start;
    const char* end;
  };
  const Case cases[] = {
      {"2019-01-01", "2019-12-31", "20190101", "20191231"},
      {"2020-01-01T23:59:59", "2020-01-07T06:30:00", "20200101", "20200107"},
      {-1.25, 2.0, "18991229", "19000101"},  // before 1899: the day toward zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    TavirFixture fixture;
    // The first row is a decoy with other dates: if the step kept it instead of the last one, each
    // case would fail. In the third case, day 0 is 1899-12-30, so -1.25 is cut to -1 and gives
    // 1899-12-29, where rounding down would give the 28th; 2.0 gives 1900-01-01.
    fixture.Rows("orario") = json::array({{"2000-05-05", "2000-06-06"}, {c.from, c.to}});
    const auto read = ReadFixture(fixture);
    const std::optional<CommunicationPeriod>& period = read->timetable->Period();
    ASSERT_TRUE(period);
    EXPECT_EQ(FormatCompactDate(period->first), c.start);
    EXPECT_EQ(FormatCompactDate(period->last), c.end);
    EXPECT_TRUE(read->screen.messages.empty());
  }
}

// The fixture writer refuses dates outside years 100 to 9999, as Access does; a damaged or
// foreign file can still hold one, so one is patched into the written file.
TEST(PeriodStep, ADateOutsideTheYears100To9999GivesMinusOneForEachPart) {
  testing::ScratchDir dir;
  TavirFixture fixture;
  constexpr double kMarker = 12345.671875;  // exactly representable, found once in the file
  fixture.Rows("orario")[0][0] = kMarker;
  const auto path = fixture.Write(dir / "tavir.mdb");
  std::string bytes = testing::ReadBytes(path);
  // The search uses the bytes of the double as they lie in memory, which works because the file
  // stores dates as the same eight bytes.
  const std::string marker(reinterpret_cast<const char*>(&kMarker), sizeof kMarker);
  const std::size_t at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos);
  // A second hit would leave it unclear which one is the period's date, so the test stops before
  // patching anything.
  ASSERT_EQ(bytes.find(marker, at + 1), std::string::npos);
  // About 1916 years before 1899, well below year 100.
  constexpr double kOutOfRange = -700000.0;
  // The replacement has the same length, so nothing else in the file moves.
  bytes.replace(at, sizeof kOutOfRange,
                std::string(reinterpret_cast<const char*>(&kOutOfRange), sizeof kOutOfRange));
  testing::WriteBytes(path, bytes);
  const auto read = testing::ReadPath(path.string());
  const std::optional<CommunicationPeriod>& period = read->timetable->Period();
  ASSERT_TRUE(period);
  EXPECT_FALSE(period->first.IsValid());
  // Year, month and day are each -1. Padded with zeros to widths of 4, 2 and 2 they become "-001",
  // "-1" and "-1".
  EXPECT_EQ(FormatCompactDate(period->first), "-001-1-1");  // as RT_PROTO.TXT writes it
  EXPECT_EQ(FormatCompactDate(period->last), "20200107");
  // Every step ran, but a period that is no date cannot make a complete communication.
  EXPECT_EQ(read->timetable->Trains().size(), 2u);
  EXPECT_FALSE(read->result.complete);
}

TEST(PeriodStep, ANullDateStopsTheReadBeforeTheTrains) {
  TavirFixture fixture;
  fixture.Rows("orario")[0][1] = nullptr;
  const auto read = ReadFixture(fixture);
  EXPECT_TRUE(read->result.opened);
  EXPECT_FALSE(read->result.complete);
  ASSERT_EQ(read->screen.messages.size(), 1u);
  EXPECT_EQ(read->screen.messages[0].text, Cp1252FromUtf8("Errore campo (#1) Non è una data\n\n") +
                                               "SELECT ValidoDa, ValidoA FROM orario\n\n");
  EXPECT_EQ(read->screen.messages[0].icon, MessageIcon::Error);
  // One status text means that the period step alone was announced, so the trains were never
  // begun.
  EXPECT_EQ(read->screen.statusTexts.size(), 1u);
  EXPECT_TRUE(read->timetable->Trains().empty());
}

TEST(TrainHeaderStep, TrainsEnterInStorageOrderThroughCaseBlindJoins) {
  TavirFixture fixture;
  // Train 7 has an unknown category, 8 an unknown running-day key and 9 an unknown destination.
  // The joins drop these three without a message, which leaves train 10 and the two rows of 2301.
  json& trains = fixture.Rows("Treni");
  // Stored first: 10, whose category and stations are written in other letter cases.
  trains = json::array({{10, "ic", "2020-01-04", "2020-01-05", 2, "bg", "Mi", 51000, 0, 60},
                        {2301, "REG", "2020-01-01", "2020-01-07", 1, "MI", "BG", 52000, 0, 60},
                        {7, "XX", "2020-01-01", "2020-01-07", 1, "MI", "BG", 1, 0, 60},
                        {8, "REG", "2020-01-01", "2020-01-07", 9, "MI", "BG", 1, 0, 60},
                        {9, "REG", "2020-01-01", "2020-01-07", 1, "MI", "ZZ", 1, 0, 60},
                        {2301, "REG", "2020-01-01", "2020-01-07", 1, "MI", "BG", 1, 0, 60}});
  fixture.Rows("Classifica") =
      json::array({{"REG", "Regionale"}, {"IC", "Intercity"}, {"Reg2", "regionale"}});
  const auto read = ReadFixture(fixture);
  const CTimetable& timetable = *read->timetable;
  ASSERT_EQ(timetable.Trains().size(), 3u);
  EXPECT_EQ(timetable.Trains()[0].Number(), 10);
  EXPECT_EQ(timetable.Trains()[0].OriginCode(), "bg");  // as stored in Treni
  EXPECT_EQ(timetable.Trains()[0].OriginName(), "Bergamo");
  EXPECT_EQ(timetable.Trains()[0].DestinationName(), "Milano Centrale");
  EXPECT_EQ(timetable.Trains()[1].Number(), 2301);
  EXPECT_EQ(timetable.Trains()[1].Metres(), 52000);
  EXPECT_EQ(timetable.Trains()[2].Number(), 2301);  // same key: both become trains
  EXPECT_EQ(timetable.Trains()[2].Metres(), 1);
  // No train uses the category Reg2, and its description "regionale" does not appear in the list.
  EXPECT_EQ(timetable.Categories(), (std::vector<std::string>{"Intercity", "Regionale"}));
  // The second group shows three train rows, not six: rows dropped by the joins do not count
  // towards progress.
  EXPECT_EQ(read->screen.progress,
            (std::vector<int>{0, 100, 0, 33, 66, 100, 0, 100, 0, 33, 66, 100}));
}

struct HeaderFault {
  const char* name;
  std::function<void(TavirFixture&)> change;
  const char* message;  // UTF-8, before the SQL text
};

// Most cases damage the second train or something it refers to, so the first is already stored
// when the step fails. The message must carry the number of the column at fault, and the index
// must stay empty because the step did not finish.
TEST(TrainHeaderStep, AFaultyRowStopsTheStepWithTheTrainsBeforeItAndNoIndex) {
  const std::string text64(64, 'c');
  const std::vector<HeaderFault> faults = {
      {"Null metres", [](TavirFixture& f) { f.Rows("Treni")[1][7] = nullptr; },
       "Errore campo (#7) Non è un LONG\n\n"},
      {"16-bit train number", [](TavirFixture& f) { f.Columns("Treni")[0]["type"] = "integer"; },
       "Errore campo (#0) Non è un LONG\n\n"},
      {"text departure time",
       [](TavirFixture& f) {
         // With the column now a text, both stored times have to be texts too. They hold digits,
         // yet the read does not convert them.
         f.Columns("Treni")[8] = testing::TextColumn("OraPartenza");
         f.Rows("Treni")[0][8] = "21600";
         f.Rows("Treni")[1][8] = "86340";
       },
       "Errore campo (#8) Non è un LONG\n\n"},
      {"Null destination name",
       [](TavirFixture& f) {
         // The second train is sent to station row 2 so that it alone meets the Null name. The
         // first train does not use that station and still gets through.
         f.Rows("Treni")[1][6] = "TV";
         f.Rows("Stazioni")[2][1] = nullptr;
       },
       "Errore campo (#11) Non è un CHAR\n\n"},
      {"category of 128 characters",
       [](TavirFixture& f) { f.Rows("Classifica")[1][1] = std::string(128, 'k'); },
       "Errore campo (#1) Testo troppo lungo\n\n"},
      {"vector of 1024 characters",
       [](TavirFixture& f) { f.Rows("VettoriCircola")[1][1] = std::string(1024, '1'); },
       "Errore campo (#4) Testo troppo lungo\n\n"},
      {"origin code of 64 characters",
       [text64](TavirFixture& f) {
         // The long code goes into both tables. If it were in Treni alone, the join would drop the
         // train and there would be no error to see.
         f.Rows("Treni")[1][5] = text64;
         f.Rows("Stazioni").push_back({text64, "Lunga"});
       },
       "Errore campo (#5) Testo troppo lungo\n\n"},
      {"line feed in a category",
       [](TavirFixture& f) { f.Rows("Classifica")[1][1] = "Inter\ncity"; },
       "Errore campo (#1) Testo con caratteri di controllo o a capo\n\n"},
      {"tab in a destination name",
       [](TavirFixture& f) {
         f.Rows("Treni")[1][6] = "TV";
         f.Rows("Stazioni")[2][1] = "Trevi\tglio";
       },
       "Errore campo (#11) Testo con caratteri di controllo o a capo\n\n"},
  };
  for (const HeaderFault& fault : faults) {
    SCOPED_TRACE(fault.name);
    TavirFixture fixture;
    fault.change(fixture);
    const auto read = ReadFixture(fixture);
    EXPECT_TRUE(read->result.opened);
    EXPECT_FALSE(read->result.complete);
    ASSERT_EQ(read->screen.messages.size(), 1u);
    EXPECT_EQ(read->screen.messages[0].text,
              Cp1252FromUtf8(fault.message) + texts::TrainHeadersQuery() + "\n\n");
    EXPECT_EQ(read->screen.messages[0].icon, MessageIcon::Error);
    // The period and the trains were announced; the contracts and transits were not.
    EXPECT_EQ(read->screen.statusTexts.size(), 2u);
    // A wrong column type affects every row, so these two cases already fail at the first train
    // and leave none. The others fail at the second row and leave one.
    const bool firstRowFails = std::string(fault.name) == "16-bit train number" ||
                               std::string(fault.name) == "text departure time";
    EXPECT_EQ(read->timetable->Trains().size(), firstRowFails ? 0u : 1u);
    EXPECT_EQ(read->timetable->IndexCount(), 0u);
  }
}

TEST(TrainHeaderStep, TextsFillingTheirBuffersExactlyAreAccepted) {
  TavirFixture fixture;
  const std::string code63(63, 'c');
  // In Windows-1252 "à" is one byte, so this makes 127 bytes, one below the 128 that the test
  // above sees refused. In UTF-8 it would count as 128, so the limit has to apply to the converted
  // text.
  fixture.Rows("Classifica")[0][1] = std::string(126, 'k') + "à";
  // Three ones and 1020 zeros make 1023 characters, again one below the refused length.
  fixture.Rows("VettoriCircola")[0][1] = "111" + std::string(1020, '0');
  fixture.Rows("Treni")[0][5] = code63;
  // The new station makes the 63-character origin code joinable, and its name also fills 63 bytes
  // once "è" is converted.
  fixture.Rows("Stazioni").push_back({code63, std::string(62, 'n') + "è"});
  const auto read = ReadFixture(fixture);
  EXPECT_TRUE(read->result.complete);
  EXPECT_TRUE(read->screen.messages.empty());
  const CTrain& train = read->timetable->Trains().at(0);
  EXPECT_EQ(train.Category(), std::string(126, 'k') + "\xE0");
  EXPECT_EQ(train.OriginCode(), code63);
  EXPECT_EQ(train.OriginName(), std::string(62, 'n') + "\xE8");
  // The long vector has ones in its first three places and zeros after them, so three running days
  // come out and the zeros add none.
  EXPECT_EQ(train.RunningDays().size(), 3u);
}

}  // namespace
}  // namespace fenwara
