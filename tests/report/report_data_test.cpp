/*
 * Reads whole communication folders from disk and compares the figures worked out of them with
 * known ones: a small hand-made communication, then a stored sample. Both go through Read, which
 * expects the folder to pass the check before its figures are used. The last test damages a folder
 * in several ways and calls ReadSoundCommunication itself, because there the missing figures, the
 * folder's state and the number of faults are the result.
 */
#include "report/report_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>

#include "report/report_fixture.h"

namespace fenwara::report {
namespace {

namespace fs = std::filesystem;
using testing::HandMadeCommunication;
using testing::ScratchFolder;

// A folder that is refused fails the expectation but does not end the test: empty figures take the
// place of the missing ones, so the caller's own comparisons still run and report.
ReportData Read(const fs::path& folder) {
  ReportReading reading = ReadSoundCommunication(folder.string());
  EXPECT_TRUE(reading.soundness.Sound());
  return reading.data.value_or(ReportData{});
}

// The hand-made communication, worked out from its files: period 30/01 to 02/02/2020 written on
// 25/01; two headers, train 3456 contracted; four transit records; running days 31/01 and 01/02
// for train 3456, 30/01 for train 77. The sheet: 3456 runs 12,345 km in 40m on 2 days, 20,000
// contracted km in 1h 10m; 77 runs 0,500 km in 1h 01m on 1 day, nothing contracted.
TEST(ReportData, HandMadeCommunicationGivesTheFiguresOfItsFiles) {
  ScratchFolder folder;
  HandMadeCommunication().Write(folder.Path());
  const ReportData data = Read(folder.Path());
  EXPECT_EQ(data.generated, CCalendarDate(2020, 1, 25));
  EXPECT_EQ(data.first, CCalendarDate(2020, 1, 30));
  EXPECT_EQ(data.last, CCalendarDate(2020, 2, 2));
  EXPECT_EQ(data.operatorName, "Rotalnet Lendra");
  EXPECT_EQ(data.totals.trains, 2u);
  EXPECT_EQ(data.totals.contractedTrains, 1u);
  EXPECT_EQ(data.totals.transits, 4u);
  EXPECT_EQ(data.totals.runningDays, 3u);
  // Distance and time are each train's daily value times its running days: 2 * 12345 + 500 = 25190
  // metres, and 2 * 40 + 61 = 141 minutes.
  EXPECT_EQ(data.totals.metres, 2 * 12345 + 500);
  EXPECT_EQ(data.totals.minutes, 2 * 40 + 61);
  // The contracted figures are not multiplied by the two running days: the sheet's 20,000 km stays
  // 20000 metres and its 1h 10m stays 70 minutes.
  EXPECT_EQ(data.totals.contractMetres, 20000);
  EXPECT_EQ(data.totals.contractMinutes, 70);
  // One entry for each day of the period, in date order: train 77 on 30/01, train 3456 on 31/01
  // and 01/02. 02/02 keeps its place with a zero, and the entries add up to the three running
  // days.
  EXPECT_EQ(data.trainsPerDay, (std::vector<std::uint32_t>{1, 1, 1, 0}));
  // Merci comes first although its train, 77, has the second header: the categories stand in order
  // of name, not of the files.
  ASSERT_EQ(data.categories.size(), 2u);
  EXPECT_EQ(data.categories[0].name, "Merci");
  EXPECT_EQ(data.categories[0].trains, 1u);
  EXPECT_EQ(data.categories[0].runningDays, 1u);
  EXPECT_EQ(data.categories[0].metres, 500);
  EXPECT_EQ(data.categories[1].name, "Regionale");
  EXPECT_EQ(data.categories[1].trains, 1u);
  EXPECT_EQ(data.categories[1].runningDays, 2u);
  EXPECT_EQ(data.categories[1].metres, 2 * 12345);
}

// The sample's communication: 126 headers, 1627 transits, 11747 running days over the 182 days
// from 15/12/2019 to 13/06/2020, and the sheet's categories (counted with awk from its rows).
TEST(ReportData, SampleCommunicationGivesItsCountsPerDayAndCategory) {
  // FENWARA_SOURCE_DIR must be set in the environment to the root of the source tree, under which
  // the sample is stored.
  const fs::path golden =
      fs::path(std::getenv("FENWARA_SOURCE_DIR")) / "tests/cli/golden/passenger-only";
  const ReportData data = Read(golden);
  EXPECT_EQ(data.generated, CCalendarDate(2020, 6, 20));
  EXPECT_EQ(data.totals.trains, 126u);
  EXPECT_EQ(data.totals.transits, 1627u);
  EXPECT_EQ(data.totals.runningDays, 11747u);
  ASSERT_EQ(data.trainsPerDay.size(), 182u);
  // A train running on a day counts once in that day's entry and once in the running days, so the
  // two sums must agree.
  EXPECT_EQ(std::accumulate(data.trainsPerDay.begin(), data.trainsPerDay.end(), 0u), 11747u);
  struct Expected {
    const char* name;
    std::uint64_t trains;
    std::uint64_t runningDays;
  };
  // The rows also add up to the totals above: 11 + 82 + 33 = 126 trains and 1075 + 7538 + 3134 =
  // 11747 running days.
  const Expected expected[] = {
      {"Interregionale", 11, 1075}, {"Regionale", 82, 7538}, {"Regionale Veloce", 33, 3134}};
  ASSERT_EQ(data.categories.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(data.categories[i].name, expected[i].name);
    EXPECT_EQ(data.categories[i].trains, expected[i].trains) << expected[i].name;
    EXPECT_EQ(data.categories[i].runningDays, expected[i].runningDays) << expected[i].name;
  }
}

// A folder the check does not pass gives no figures, and says why.
TEST(ReportData, FolderThatIsNotASoundCommunicationGivesNoFigures) {
  struct Case {
    const char* what;
    // Receives a folder that exists and is empty, and leaves it as the case needs it. A plain
    // function pointer is enough because the lambdas capture nothing.
    void (*damage)(const fs::path& folder);
    check::FolderState state;
    std::uint64_t faults;
  };
  const Case cases[] = {
      {"a header cut short",
       [](const fs::path& folder) {
         HandMadeCommunication communication;
         // A whole header record has 229 characters; the cut counts as one fault.
         communication.files["RT_HDORA.TXT"][0].resize(200);
         communication.Write(folder);
       },
       check::FolderState::Folder, 1},
      {"the sheet missing",
       [](const fs::path& folder) {
         HandMadeCommunication().Write(folder);
         fs::remove(folder / "FoglioRiepilogo.TXT");
       },
       check::FolderState::Folder, 1},
      {"no folder there", [](const fs::path& folder) { fs::remove_all(folder); },
       check::FolderState::Missing, 0},
      {"a file in its place",
       [](const fs::path& folder) {
         // The folder has to go before a file can take its name. The stream is a temporary, so the
         // file is closed, with its byte written, before the folder is read.
         fs::remove_all(folder);
         std::ofstream(folder) << "x";
       },
       check::FolderState::File, 0},
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    // The damage is done to a folder inside the scratch folder, so a case can remove or replace it
    // and leave the scratch folder itself standing.
    const fs::path folder = scratch.Path() / "comunicazione";
    fs::create_directory(folder);
    c.damage(folder);
    const ReportReading reading = ReadSoundCommunication(folder.string());
    EXPECT_FALSE(reading.data) << c.what;
    EXPECT_EQ(reading.soundness.state, c.state) << c.what;
    // No faults does not mean sound: a missing folder and a file in its place both count zero, and
    // only the state tells them apart from a good one.
    EXPECT_EQ(reading.soundness.faults, c.faults) << c.what;
  }
}

}  // namespace
}  // namespace fenwara::report
