/*
 * Reads whole source databases into a CTimetable and checks the outcome. Most tests take a
 * TavirFixture, change a few rows, tables or engine options, and read it through ReadFixture or
 * ReadPath, which give back the result flags, the timetable and a record of what the screen was
 * shown. Many checks rest on the fixed order of the steps, period, train headers, contracts,
 * transits: the number of status texts tells how far a read got. Breakdowns of the reader process
 * are staged with a shell script put in its place, and LiveChildren must be zero once a read has
 * returned.
 */
#include "source/source_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "source/reading_harness.h"
#include "source/source_texts.h"
#include "source/timetable_dump.h"
#include "text/cp1252.h"

namespace fenwara {
namespace {

using testing::LiveChildren;
using testing::ReadFixture;
using testing::ReadPath;
using testing::ScratchDir;
using testing::TavirFixture;
using text::Cp1252FromUtf8;

// The order is that of the steps: element 0 belongs to the period, 1 to the train headers, 2 to
// the contracts and 3 to the transits. Reads that stop early are compared with the first elements
// of this list, so a changed order breaks those tests too.
const std::vector<std::string> kAllStatusTexts = {
    "Estrazione date inizio e fine periodo comunicazione", "Estrazione intestazione treni",
    "Estrazione parametri contrattuali treni", "Estrazione orari transito treni"};

// Turns the running days into text such as 2020/01/04, so that a whole list can be compared at
// once and a mismatch prints as dates.
std::vector<std::string> Days(const CTrain& train) {
  std::vector<std::string> days;
  for (const RunningDay day : train.RunningDays()) {
    days.push_back(FormatSlashedDate(day.year, day.month, day.day));
  }
  return days;
}

// The parameter is the format name handed to TavirFixture::SetFormat. Both formats must give the
// same model, so the expectations do not depend on it.
class SmallTimetableTest : public ::testing::TestWithParam<const char*> {};

// The expected values follow from the default rows of TavirFixture. Whoever changes those rows
// must rework the numbers here, and also the tests below that count on two trains, one contract
// and three transits.
TEST_P(SmallTimetableTest, IsReadCompletelyIntoTheModel) {
  TavirFixture fixture;
  fixture.SetFormat(GetParam());
  const auto read = ReadFixture(fixture);
  EXPECT_TRUE(read->result.opened);
  EXPECT_TRUE(read->result.complete);
  EXPECT_TRUE(read->screen.messages.empty());
  EXPECT_EQ(read->screen.statusTexts, kAllStatusTexts);
  // Each step starts again at 0 and moves on once per row, rounding down: one period row gives 0,
  // 100; two trains give 0, 50, 100; one contract gives 0, 100; three transits give 0, 33, 66,
  // 100.
  EXPECT_EQ(read->screen.progress, (std::vector<int>{0, 100, 0, 50, 100, 0, 100, 0, 33, 66, 100}));
  // One bar serves all four steps, and it must be gone when the read ends.
  EXPECT_EQ(read->screen.barsCreated, 1);
  EXPECT_EQ(read->screen.barsAlive, 0);

  const CTimetable& timetable = *read->timetable;
  // ASSERT is used where the following lines dereference or index the value: a plain EXPECT would
  // carry on into an empty optional or past the end of the list.
  ASSERT_TRUE(timetable.Period());
  EXPECT_EQ(FormatCompactDate(timetable.Period()->first), "20200101");
  EXPECT_EQ(FormatCompactDate(timetable.Period()->last), "20200107");
  EXPECT_EQ(timetable.Categories(), (std::vector<std::string>{"Regionale", "Intercity"}));
  EXPECT_EQ(timetable.IndexCount(), 2u);
  ASSERT_EQ(timetable.Trains().size(), 2u);

  const CTrain& regional = timetable.Trains()[0];
  EXPECT_EQ(regional.Number(), 2301);
  EXPECT_EQ(regional.Category(), "Regionale");
  EXPECT_EQ(regional.OriginCode(), "MI");
  EXPECT_EQ(regional.DestinationCode(), "BG");
  EXPECT_EQ(regional.ValidFrom(), CCalendarDate(2020, 1, 1));
  EXPECT_EQ(regional.ValidTo(), CCalendarDate(2020, 1, 7));
  EXPECT_EQ(regional.Metres(), 52000);
  // The stored times are seconds and the model holds minutes: (25260 - 21600) / 60 = 61.
  EXPECT_EQ(regional.Minutes(), 61);
  EXPECT_EQ(regional.OriginName(), "Milano Centrale");
  EXPECT_EQ(regional.DestinationName(), "Bergamo");
  // The digits 1110011 stand for 1 to 7 January, so the two zeros take out the 4th and the 5th.
  EXPECT_EQ(Days(regional), (std::vector<std::string>{"2020/01/01", "2020/01/02", "2020/01/03",
                                                      "2020/01/06", "2020/01/07"}));
  ASSERT_TRUE(regional.Contract());
  const TrainContract& contract = *regional.Contract();
  // The contract covers only the stretch from Milano Centrale to Treviglio, so its figures differ
  // from the train's: 30000 metres instead of 52000, and (23400 - 21600) / 60 = 30 minutes instead
  // of 61.
  EXPECT_EQ(contract.metres, 30000);
  EXPECT_EQ(contract.minutes, 30);
  EXPECT_EQ(contract.departure, 360);
  EXPECT_EQ(contract.arrival, 390);
  EXPECT_EQ(contract.fromName, "Milano Centrale");
  EXPECT_EQ(contract.toName, "Treviglio");
  EXPECT_EQ(contract.fromCode, "MI");
  EXPECT_EQ(contract.toCode, "TV");
  ASSERT_EQ(regional.Transits().size(), 3u);
  // The fixture stores these rows in the order 3, 1, 2, so the ascending numbers show that the
  // read sorts them. Times are again seconds divided by 60: Treviglio has 23400 / 60 = 390 and
  // 23460 / 60 = 391.
  const int expectedProgr[] = {1, 2, 3};
  const char* expectedStations[] = {"MI", "TV", "BG"};
  const char* expectedNames[] = {"Milano Centrale", "Treviglio", "Bergamo"};
  const int expectedArrival[] = {360, 390, 421};
  const int expectedDeparture[] = {360, 391, 421};
  const int expectedMetres[] = {0, 30000, 52000};
  // Only the stored text "Transito" gives true here; the "P" of the first row and the "A" of the
  // last give false.
  const bool expectedStopT[] = {false, true, false};
  for (std::size_t i = 0; i < 3; ++i) {
    const Transit& transit = regional.Transits()[i];
    EXPECT_EQ(transit.progr, expectedProgr[i]);
    EXPECT_EQ(transit.stationCode, expectedStations[i]);
    EXPECT_EQ(transit.stationName, expectedNames[i]);
    EXPECT_EQ(transit.arrival, expectedArrival[i]);
    EXPECT_EQ(transit.departure, expectedDeparture[i]);
    EXPECT_EQ(transit.metres, expectedMetres[i]);
    EXPECT_EQ(transit.stopTypeT, expectedStopT[i]);
  }

  const CTrain& intercity = timetable.Trains()[1];
  EXPECT_EQ(intercity.Number(), 10);
  EXPECT_EQ(intercity.Category(), "Intercity");
  // This train runs past midnight: 86340 is one minute before 86400, the end of the day, and 90000
  // is an hour after it. The duration is still (90000 - 86340) / 60 = 61.
  EXPECT_EQ(intercity.Minutes(), 61);
  // The digits 0001100 count from the first day of the period, not from the train's own first day.
  // Counted from 4 January, the first two digits would be zeros and the train would have no
  // running day.
  EXPECT_EQ(Days(intercity), (std::vector<std::string>{"2020/01/04", "2020/01/05"}));
  // Train 10 has neither contract nor transits, and yet the read above is complete: one train
  // without details does not make a read incomplete.
  EXPECT_FALSE(intercity.Contract());
  EXPECT_TRUE(intercity.Transits().empty());
  EXPECT_EQ(LiveChildren(), 0);
}

// The last argument names each test after its format, so a failure shows jet4 or jet3 instead of
// an index.
INSTANTIATE_TEST_SUITE_P(Formats, SmallTimetableTest, ::testing::Values("jet4", "jet3"),
                         [](const auto& testCase) { return std::string(testCase.param); });

TEST(ReadSourceDatabase, AFileThatCannotBeOpenedGivesOnlyTheOpenMessage) {
  ScratchDir dir;
  testing::WriteBytes(dir / "empty.mdb", "");
  testing::WriteBytes(dir / "notes.mdb", "Standard text, not a database\n");
  // The messages are Cp1252 text while the literals here are UTF-8, so a literal with accented
  // letters must be converted before it is compared.
  const std::string notJet = Cp1252FromUtf8("Il file non è un database Jet (Microsoft Access).");
  const std::pair<std::string, std::string> cases[] = {
      {(dir / "missing.mdb").string(), "Il file del database non esiste."},
      {(dir / "empty.mdb").string(), notJet},
      {(dir / "notes.mdb").string(), notJet},
      {(testing::AccessSamples() / "damaged" / "hangs-listing-tables-1.mdb").string(),
       Cp1252FromUtf8("Il file del database è danneggiato o illeggibile.")},
  };
  for (const auto& [path, description] : cases) {
    SCOPED_TRACE(path);
    const auto read = ReadPath(path);
    EXPECT_FALSE(read->result.opened);
    EXPECT_FALSE(read->result.complete);
    ASSERT_EQ(read->screen.messages.size(), 1u);
    EXPECT_EQ(read->screen.messages[0].text,
              "Errore in fase di apertura del database\n\n" + description);
    // A file that cannot be opened is reported as an error; a step that fails after a successful
    // opening is reported as a warning in the tests below.
    EXPECT_EQ(read->screen.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(read->screen.statusTexts.empty());
    EXPECT_EQ(read->screen.barsAlive, 0);
    EXPECT_EQ(LiveChildren(), 0);
  }
}

TEST(ReadSourceDatabase, AnEmptyPeriodTableStopsTheChainSilently) {
  TavirFixture fixture;
  // The table is still there and its query succeeds with no rows. This is therefore no SQL failure
  // and gives no message, but without a period the later steps do not start.
  fixture.Rows("orario") = nlohmann::json::array();
  const auto read = ReadFixture(fixture);
  EXPECT_TRUE(read->result.opened);
  EXPECT_FALSE(read->result.complete);
  EXPECT_TRUE(read->screen.messages.empty());
  EXPECT_EQ(read->screen.statusTexts, std::vector<std::string>{kAllStatusTexts[0]});
  EXPECT_FALSE(read->timetable->Period());
  EXPECT_TRUE(read->timetable->Trains().empty());
  EXPECT_EQ(read->screen.barsAlive, 0);
}

TEST(ReadSourceDatabase, AMissingTableFailsItsStepAndTheLaterOnes) {
  TavirFixture fixture;
  // AssociazioniDr is read by the third step only, so the period and both trains are already in
  // the timetable when the failure comes.
  fixture.Remove("AssociazioniDr");
  const auto read = ReadFixture(fixture);
  EXPECT_TRUE(read->result.opened);
  EXPECT_FALSE(read->result.complete);
  ASSERT_EQ(read->screen.messages.size(), 1u);
  EXPECT_EQ(read->screen.messages[0].text,
            "Errore sintassi SQL\n\n" + texts::ContractParametersQuery() + "\n\n" +
                text::Cp1252FromUtf8("La tabella «AssociazioniDr» non esiste nel "
                                     "database."));
  EXPECT_EQ(read->screen.messages[0].icon, MessageIcon::Warning);
  // A step shows its status text before it queries: the failing third step is counted, and the
  // transits step is never announced.
  EXPECT_EQ(read->screen.statusTexts.size(), 3u);
  EXPECT_EQ(read->timetable->Trains().size(), 2u);
  EXPECT_TRUE(read->timetable->Trains()[0].Transits().empty());
}

TEST(ReadSourceDatabase, NoZqContractIsNoFailureAndTheTransitsAreStillRead) {
  TavirFixture fixture;
  // Column 0 is dr, and the contract query takes only rows where it is 'ZQ'. With the single row
  // changed, the query succeeds but finds nothing.
  fixture.Rows("AssociazioniDr")[0][0] = "XY";
  const auto read = ReadFixture(fixture);
  EXPECT_TRUE(read->result.opened);
  EXPECT_TRUE(read->result.complete);
  EXPECT_TRUE(read->screen.messages.empty());
  EXPECT_EQ(read->screen.statusTexts, kAllStatusTexts);
  EXPECT_FALSE(read->timetable->Trains()[0].Contract());
  EXPECT_EQ(read->timetable->Trains()[0].Transits().size(), 3u);
}

TEST(ReadSourceDatabase, NoTransitWhileTheTimetableHoldsTrainsLeavesTheReadIncomplete) {
  TavirFixture fixture;
  // In contrast to contracts, which may be missing altogether, an empty result for the transits
  // makes the read incomplete, though no message is shown.
  fixture.Rows("Transiti") = nlohmann::json::array();
  const auto read = ReadFixture(fixture);
  EXPECT_TRUE(read->result.opened);
  EXPECT_FALSE(read->result.complete);
  EXPECT_TRUE(read->screen.messages.empty());
  EXPECT_EQ(read->screen.statusTexts, kAllStatusTexts);
  EXPECT_EQ(read->timetable->Trains().size(), 2u);
}

TEST(ReadSourceDatabase, TransitsThatNoLongerJoinTheirStationsLeaveTheReadIncomplete) {
  TavirFixture fixture;
  for (nlohmann::json& row : fixture.Rows("Transiti")) {
    row[6] = nullptr;  // no station: the join drops every transit
  }
  const auto read = ReadFixture(fixture);
  EXPECT_FALSE(read->result.complete);
  EXPECT_TRUE(read->screen.messages.empty());
}

// A period the communication cannot be built on: every step still runs and the trains are
// read, but the read is not complete. (A date that is no date: PeriodStep's tests.)
TEST(ReadSourceDatabase, APeriodEndingBeforeItStartsLeavesTheReadIncompleteAfterEveryStep) {
  TavirFixture fixture;
  // Both are real dates and only their order is wrong, so reading them fails nowhere and every
  // status text still appears.
  fixture.Rows("orario") =
      nlohmann::json::array({nlohmann::json::array({"2020-01-07", "2020-01-06"})});
  const auto read = ReadFixture(fixture);
  EXPECT_TRUE(read->result.opened);
  EXPECT_FALSE(read->result.complete);
  EXPECT_TRUE(read->screen.messages.empty());
  EXPECT_EQ(read->screen.statusTexts, kAllStatusTexts);
  EXPECT_EQ(read->timetable->Trains().size(), 2u);
  EXPECT_EQ(read->timetable->Trains()[0].Transits().size(), 3u);
}

// The lower bound of the rule tested above: a first day equal to the last is still a period.
TEST(ReadSourceDatabase, APeriodOfOneDayIsUsable) {
  TavirFixture fixture;
  fixture.Rows("orario") =
      nlohmann::json::array({nlohmann::json::array({"2020-01-01", "2020-01-01"})});
  EXPECT_TRUE(ReadFixture(fixture)->result.complete);
}

// Rows deleted in Access stay in their pages, flagged; they are no rows of the table.
TEST(ReadSourceDatabase, DeletedRowsLeaveTheReadCompleteAndUnchanged) {
  for (const char* format : {"jet4", "jet3"}) {
    SCOPED_TRACE(format);
    TavirFixture fixture;
    fixture.SetFormat(format);
    nlohmann::json& transits = fixture.Rows("Transiti");
    nlohmann::json gone = transits[0];
    // The copy comes from the stored row with Progr 3. Renumbered to 4, a deleted row that slipped
    // through would show as an extra 4 in the list compared below.
    gone[5] = 4;
    transits.insert(transits.begin() + 1, nlohmann::json{{"deleted", gone}});
    transits.push_back(nlohmann::json{{"deleted", gone}});
    nlohmann::json& trains = fixture.Rows("Treni");
    // A deleted copy of the first train goes in front of it; read as a row, it would raise the
    // train count to three.
    trains.insert(trains.begin(), nlohmann::json{{"deleted", trains[0]}});
    const auto read = ReadFixture(fixture);
    EXPECT_TRUE(read->result.complete);
    EXPECT_TRUE(read->screen.messages.empty());
    ASSERT_EQ(read->timetable->Trains().size(), 2u);
    std::vector<int> progr;
    for (const Transit& transit : read->timetable->Trains()[0].Transits()) {
      progr.push_back(transit.progr);
    }
    EXPECT_EQ(progr, (std::vector<int>{1, 2, 3}));
  }
}

// A reader that breaks down on one table only, as libmdb does on a damaged table: it crashes
// or hangs when asked for the rows of Transiti and reads everything else with the real reader.
std::filesystem::path BrokenReader(const ScratchDir& dir, const std::string& breakdown) {
  // The breakdown is part of the file name, so scripts of different kinds can lie in one
  // directory.
  const auto path = dir / ("reader-" + breakdown);
  std::ofstream script(path);
  // The script looks at its first argument for the word rows and at its third for the table.
  // "crash" kills its own shell with a segmentation fault, "pause" sleeps and then falls through
  // to the real reader, and any other word sleeps for ten minutes. With exec the sleep and the
  // real reader take over the shell's process instead of becoming its children, so stopping that
  // process leaves nothing behind.
  script << "#!/bin/sh\n"
         << "if [ \"$1\" = rows ] && [ \"$3\" = Transiti ]; then\n"
         << (breakdown == "crash"   ? "  kill -SEGV $$\n"
             : breakdown == "pause" ? "  sleep 3\n"
                                    : "  exec sleep 600\n")
         << "fi\n"
         << "exec '" << FENWARA_JET_READER_PATH << "' \"$@\"\n";
  // Closing writes out the buffered text; the script must be complete on disk before it is
  // started.
  script.close();
  // A newly written file is not executable, and without this permission the script could not be
  // started.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

TEST(ReadSourceDatabase, ATableTheReaderCannotReadFailsItsStepWithTheTableNamed) {
  ScratchDir dir;
  for (const std::string breakdown : {"crash", "hang"}) {
    SCOPED_TRACE(breakdown);
    jet::EngineOptions options = testing::TestEngineOptions();
    options.readerPath = BrokenReader(dir, breakdown);
    options.readerStart = jet::ReaderStart::Afresh;  // the stand-in acts per read
    options.stallLimit = std::chrono::milliseconds(1000);
    options.idleLimit = std::chrono::milliseconds(1000);  // the hanging reader sleeps
    const auto read = ReadFixture(TavirFixture(), options);
    EXPECT_TRUE(read->result.opened);
    EXPECT_FALSE(read->result.complete);
    ASSERT_EQ(read->screen.messages.size(), 1u);
    // The heading differs from the one for a missing table: here the statement is sound and
    // fetching its rows fails. Crash and hang must give the same text.
    EXPECT_EQ(read->screen.messages[0].text,
              "Errore estrazione Select SQL\n\n" + texts::TransitsQuery() + "\n\n" +
                  Cp1252FromUtf8(
                      "La tabella «Transiti» del file del database è danneggiata o illeggibile."));
    EXPECT_EQ(read->screen.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(read->screen.statusTexts, kAllStatusTexts);
    EXPECT_TRUE(read->timetable->Trains()[0].Contract());
    EXPECT_EQ(LiveChildren(), 0);
  }
}

// A reader held up without using the processor (a slow share, a loaded machine) is waiting,
// not hanging: only the idle limit, far longer than the stall limit, may stop it.
TEST(ReadSourceDatabase, AReaderThatWaitsWithoutWorkingIsNotTakenForAHang) {
  ScratchDir dir;
  jet::EngineOptions options = testing::TestEngineOptions();
  options.readerPath = BrokenReader(dir, "pause");
  options.readerStart = jet::ReaderStart::Afresh;  // the stand-in acts per read
  // The script sleeps 3 seconds, six times this limit. If waiting counted as stalling, the read
  // would be stopped and would end incomplete.
  options.stallLimit = std::chrono::milliseconds(500);
  const auto read = ReadFixture(TavirFixture(), options);
  EXPECT_TRUE(read->result.opened);
  EXPECT_TRUE(read->result.complete);
  EXPECT_TRUE(read->screen.messages.empty());
  EXPECT_EQ(LiveChildren(), 0);
}

// The transits and contracts a timetable holds: none before their steps have run.
std::size_t DetailsRead(const CTimetable& timetable) {
  // For the default fixture the sum is 4: three transits and one contract for train 2301, nothing
  // for train 10.
  std::size_t details = 0;
  for (const CTrain& train : timetable.Trains()) {
    details += train.Transits().size() + (train.Contract() ? 1u : 0u);
  }
  return details;
}

// Asked between the train headers and the contracts, once, with the categories the whole read
// ends with; a yes leaves the read exactly as a read without the check.
TEST(CategoriesCheck, IsAskedOnceBeforeTheDetailsWithTheFinalCategoriesAndAYesChangesNothing) {
  ScratchDir dir;
  // The file is written once and read twice, so any difference between the two reads can come only
  // from the check.
  const std::string path = TavirFixture().Write(dir / "tavir.mdb").string();
  const auto unasked = ReadPath(path);
  std::vector<std::vector<std::string>> asked;
  // The start value is one the count cannot have here, so the 0 expected below proves that the
  // callback set it.
  std::size_t detailsWhenAsked = 99;
  const auto checked =
      ReadPath(path, testing::TestEngineOptions(), [&](const CTimetable& timetable) {
        asked.push_back(timetable.Categories());
        detailsWhenAsked = DetailsRead(timetable);
        return true;
      });
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], unasked->timetable->Categories());
  EXPECT_EQ(asked[0], (std::vector<std::string>{"Regionale", "Intercity"}));
  EXPECT_EQ(detailsWhenAsked, 0u);
  EXPECT_TRUE(checked->result.complete);
  EXPECT_FALSE(checked->result.stoppedWithCategories);
  EXPECT_EQ(checked->screen.statusTexts, kAllStatusTexts);
  // The recorded events must match as well, so the check may not add, drop or reorder anything on
  // the screen.
  EXPECT_EQ(checked->screen.events, unasked->screen.events);
  EXPECT_EQ(testing::Dump(*checked->timetable), testing::Dump(*unasked->timetable));
  EXPECT_EQ(DetailsRead(*checked->timetable), 4u);
}

// A no ends the read after the train headers, silently, whatever the later tables hold: their
// failures, which a yes meets, are never met, and the readers already started on them (one
// that would never finish among them) are stopped and gone when the read returns.
TEST(CategoriesCheck, ANoEndsTheReadAfterTheTrainHeadersWhateverTheLaterTablesHold) {
  ScratchDir dir;
  struct Case {
    const char* name;
    TavirFixture fixture;
    std::string breakdown;  // of the reader, on Transiti
  };
  TavirFixture noTransits;
  noTransits.Remove("Transiti");
  TavirFixture noContracts;
  noContracts.Remove("AssociazioniDr");
  TavirFixture textDistances;
  // Column 9 is Metri. Its type and its cells are changed together, so the table itself is well
  // formed and only the type is not what the read expects.
  textDistances.Columns("Transiti")[9] = testing::TextColumn("Metri", 10);
  for (nlohmann::json& row : textDistances.Rows("Transiti")) {
    row[9] = "molti";
  }
  const Case cases[] = {
      {"sound", TavirFixture(), ""},
      {"no Transiti", noTransits, ""},
      {"no AssociazioniDr", noContracts, ""},
      {"Metri of Transiti as text", textDistances, ""},
      {"a Transiti reader that crashes", TavirFixture(), "crash"},
      {"a Transiti reader that hangs", TavirFixture(), "hang"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    jet::EngineOptions options = testing::TestEngineOptions();
    if (!c.breakdown.empty()) {
      options.readerPath = BrokenReader(dir, c.breakdown);
      options.readerStart = jet::ReaderStart::Afresh;  // the stand-in acts per read
      options.stallLimit = std::chrono::milliseconds(1000);
      options.idleLimit = std::chrono::milliseconds(1000);  // the hanging reader sleeps
    }
    // The first read answers yes, to prove that each case really is what its name says: all but
    // the sound one must fail with exactly one message. Otherwise the silence of the second read
    // would prove nothing.
    const auto whole = ReadFixture(c.fixture, options, [](const CTimetable&) { return true; });
    EXPECT_EQ(whole->result.complete, std::string(c.name) == "sound");
    EXPECT_EQ(whole->screen.messages.size(), std::string(c.name) == "sound" ? 0u : 1u);
    int asked = 0;
    const auto read = ReadFixture(c.fixture, options, [&](const CTimetable&) {
      ++asked;
      return false;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(read->result.opened);
    EXPECT_FALSE(read->result.complete);
    EXPECT_TRUE(read->result.stoppedWithCategories);
    EXPECT_TRUE(read->screen.messages.empty());
    // Two status texts: the read ends before the contracts step announces itself.
    EXPECT_EQ(read->screen.statusTexts,
              (std::vector<std::string>{kAllStatusTexts[0], kAllStatusTexts[1]}));
    EXPECT_EQ(read->timetable->Trains().size(), 2u);
    EXPECT_EQ(DetailsRead(*read->timetable), 0u);
    EXPECT_EQ(read->screen.barsAlive, 0);
    EXPECT_EQ(LiveChildren(), 0);
  }
}

// A read already incomplete when the headers end (or ended before them) is not judged early:
// it runs as without the check and is told as incomplete at its end.
TEST(CategoriesCheck, IsNotAskedOfAReadAlreadyIncomplete) {
  // The count of status texts shows where each read ends: 1 when the empty period stops it, 2 when
  // the headers step fails for want of Classifica, 4 when a backwards period lets every step run.
  struct Case {
    const char* name;
    TavirFixture fixture;
    std::size_t statusTexts;
  };
  TavirFixture noPeriod;
  noPeriod.Rows("orario") = nlohmann::json::array();
  TavirFixture backwardsPeriod;
  backwardsPeriod.Rows("orario") =
      nlohmann::json::array({nlohmann::json::array({"2020-01-07", "2020-01-06"})});
  TavirFixture noCategories;
  noCategories.Remove("Classifica");
  const Case cases[] = {
      {"empty period table", noPeriod, 1},
      {"period ending before it starts", backwardsPeriod, 4},
      {"no Classifica", noCategories, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    const auto read = ReadFixture(c.fixture, testing::TestEngineOptions(), [&](const CTimetable&) {
      ++asked;
      // The answer is no on purpose: if the check were asked after all, the read would also stop
      // early and the flags below would differ.
      return false;
    });
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(read->result.opened);
    EXPECT_FALSE(read->result.complete);
    EXPECT_FALSE(read->result.stoppedWithCategories);
    EXPECT_EQ(read->screen.statusTexts.size(), c.statusTexts);
    EXPECT_EQ(LiveChildren(), 0);
  }
}

TEST(ReadSourceDatabase, TheSourceFileIsNeverModified) {
  ScratchDir dir;
  const auto path = TavirFixture().Write(dir / "tavir.mdb");
  const std::string before = testing::ReadBytes(path);
  // The time is compared as well as the bytes, since writing the same content back would leave the
  // bytes equal.
  const auto modified = std::filesystem::last_write_time(path);
  const auto read = ReadPath(path.string());
  EXPECT_TRUE(read->result.complete);
  EXPECT_EQ(testing::ReadBytes(path), before);
  EXPECT_EQ(std::filesystem::last_write_time(path), modified);
}

}  // namespace
}  // namespace fenwara
