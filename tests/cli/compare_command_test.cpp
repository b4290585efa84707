// fenwara-cli --compare on real communications: the bundled sample's, against the sample's
// database changed in each way, written by jet-write and converted by the batch converter.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "jetwrite/jet_write.h"

namespace fenwara {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// 2020-06-20, the day the sample's golden communication was made, and the day after.
constexpr const char* kGoldenDay = "1592611200";
// One day (86400 seconds) after the golden day. A folder converted under it also differs in its
// generation date, which is why the first change expected below is from 20/06/2020 to 21/06/2020.
constexpr const char* kNextDay = "1592697600";

// FENWARA_SOURCE_DIR must be set in the environment of the test run: getenv gives null for an
// unset variable, and a path cannot be built from null.
fs::path SourceDir() {
  return fs::path(std::getenv("FENWARA_SOURCE_DIR"));
}

fs::path Golden() {
  return SourceDir() / "tests" / "cli" / "golden" / "passenger-only";
}

// Reads in binary, so line endings reach the comparisons unchanged. A file that cannot be opened
// gives an empty string, the same as an empty file.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Single quotes keep the shell from splitting a path at spaces. A path that itself holds a single
// quote would end the quoting early. The program's own messages put folders in the same quotes, so
// the expected texts use this too.
std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

// What one run left behind. The status stays -1 unless the process exited by itself, so a crash
// cannot pass for one of the exit codes 0, 1 and 2.
struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Gives each test a scratch folder of its own, where its databases, converted folders and captured
// output go, so the golden folder in the source tree is only read.
class CompareCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests apart when several processes run them at once.
    m_work = fs::temp_directory_path() /
             ("fenwara-compare-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier process with the same id would otherwise mix old files with the
    // new ones.
    fs::remove_all(m_work);
    fs::create_directories(m_work);
  }
  void TearDown() override { fs::remove_all(m_work); }

  CliRun Cli(const std::string& arguments) const {
    const fs::path out = m_work / "stdout";
    const fs::path err = m_work / "stderr";
    // The two streams go to separate files because the tests judge them separately. Both files are
    // overwritten by the next call, so their contents are copied into the result.
    const std::string command = std::string("LC_ALL=C.UTF-8 ") + FENWARA_CLI_PATH + " " +
                                arguments + " >" + Quoted(out) + " 2>" + Quoted(err);
    const int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code: an exit with 1 usually arrives as 256,
    // and WEXITSTATUS turns it back into 1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Bytes(out), Bytes(err)};
  }

  // The sample's database as changed, converted as the golden communication was.
  fs::path Converted(const json& database, const char* day) const {
    // The database and folder names are fixed, so a second call in the same test would write over
    // the first one's result.
    const fs::path mdb = m_work / "changed.mdb";
    jetwrite::WriteJetFile(database, mdb);
    const fs::path folder = m_work / "changed";
    const std::string command =
        std::string("SOURCE_DATE_EPOCH=") + day + " " + FENWARA_CLI_PATH + " -q -o " +
        Quoted(folder) + " -p Regionale -p 'Regionale Veloce' -p Interregionale " + Quoted(mdb);
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function must return a
    // path. After a failed conversion the test is marked failed but still goes on to the
    // comparison.
    EXPECT_EQ(std::system(command.c_str()), 0);
    return folder;
  }

  // For tests that need a second folder or want to damage one. The name must not be one already
  // used in the scratch folder.
  fs::path CopyOfGolden(const std::string& name) const {
    const fs::path copy = m_work / name;
    fs::copy(Golden(), copy);
    return copy;
  }

  fs::path m_work;
};

json Sample() {
  std::ifstream in(SourceDir() / "samples" / "tavir-sample.json");
  return json::parse(in);
}

// Returns a reference into the database, so edits through it change the database itself. Adding or
// erasing rows can invalidate references to single rows taken earlier.
json& Rows(json& database, const std::string& table) {
  for (json& t : database["tables"]) {
    if (t["name"] == table) {
      return t["rows"];
    }
  }
  throw std::runtime_error("no table " + table);
}

// Columns of the sample's Treni and Transiti rows.
enum TrainColumn { kTrainNumber = 0, kTrainCategory = 1, kTrainVector = 4, kTrainMetres = 7 };
// A transit is found by its train number and its progr together. Times are seconds from midnight
// and distances are metres: a departure of 79990 is 22:13:10, told as 22:13, and 33500 is told as
// 33,500 km.
enum TransitColumn {
  kTransitNumber = 0,
  kTransitProgr = 5,
  kTransitStation = 6,
  kTransitArrival = 7,
  kTransitDeparture = 8,
  kTransitMetres = 9,
  kTransitStopType = 10
};

// Throws when the train is missing, so an edit aimed at a train the sample lacks fails the test
// instead of passing unnoticed.
json& TrainRow(json& database, int number) {
  for (json& row : Rows(database, "Treni")) {
    if (row[kTrainNumber] == number) {
      return row;
    }
  }
  throw std::runtime_error("no train " + std::to_string(number));
}

json& TransitRow(json& database, int number, int progr) {
  for (json& row : Rows(database, "Transiti")) {
    if (row[kTransitNumber] == number && row[kTransitProgr] == progr) {
      return row;
    }
  }
  throw std::runtime_error("no transit " + std::to_string(number));
}

// Drops the rows for which the predicate returns true and keeps the others in their order. The
// array is replaced as a whole, so references to its rows do not outlive the call.
template <typename Keep>
void EraseRows(json& rows, const Keep& erase) {
  json kept = json::array();
  for (const json& row : rows) {
    if (!erase(row)) {
      kept.push_back(row);
    }
  }
  rows = kept;
}

// The sample changed once in each way a comparison tells.
json ChangedSample() {
  json database = Sample();
  TrainRow(database, 2000)[kTrainCategory] = "IR";
  TrainRow(database, 2002)[kTrainMetres] = 233000;
  TrainRow(database, 2007)[kTrainVector] = 1;
  TransitRow(database, 2008, 2)[kTransitStopType] = "F";
  TransitRow(database, 2010, 3)[kTransitDeparture] = 79990;
  TransitRow(database, 2010, 4)[kTransitMetres] = 33500;
  // The transits after the erased one keep their numbers, leaving a gap at 2. The comparison is
  // expected to tell one transit removed and nothing about those that follow.
  EraseRows(Rows(database, "Transiti"),
            [](const json& row) { return row[kTransitNumber] == 2013 && row[kTransitProgr] == 2; });
  // A stop of 2026 between its third and fourth: the later ones move up by one.
  for (json& row : Rows(database, "Transiti")) {
    // This must come before the new stop is added: otherwise the new row, numbered 4, would be
    // moved to 5 along with the rest.
    if (row[kTransitNumber] == 2026 && row[kTransitProgr] >= 4) {
      row[kTransitProgr] = row[kTransitProgr].get<int>() + 1;
    }
  }
  // A copy, not a reference, so the third transit itself stays as it was.
  json stop = TransitRow(database, 2026, 3);
  stop[kTransitProgr] = 4;
  stop[kTransitStation] = "LN0039";
  // Arrival is set while the departure is still the third transit's. With the next two lines
  // swapped around, it would fall 60 seconds after the new departure instead of 60 before it.
  stop[kTransitArrival] = stop[kTransitDeparture].get<int>() + 60;
  stop[kTransitDeparture] = stop[kTransitDeparture].get<int>() + 120;
  stop[kTransitMetres] = stop[kTransitMetres].get<int>() + 100;
  Rows(database, "Transiti").push_back(stop);
  // Removing this one row accounts for ten expected lines: the contract itself, its length, its
  // time and the seven transits that leave the contracted stretch.
  EraseRows(Rows(database, "AssociazioniDr"),
            [](const json& row) { return row[0] == "ZQ" && row[1] == 2016; });
  // The train has to go from all three tables, or its contract and transits would be left without
  // a train. Its number is in column 1 of AssociazioniDr and in column 0 of the other two.
  for (const char* table : {"Treni", "Transiti", "AssociazioniDr"}) {
    EraseRows(Rows(database, table), [table](const json& row) {
      return row[std::string(table) == "AssociazioniDr" ? 1 : 0] == 2019;
    });
  }
  // 2020 again as 2999.
  json added = TrainRow(database, 2020);
  added[kTrainNumber] = 2999;
  Rows(database, "Treni").push_back(added);
  // The copies are gathered first and added afterwards, because adding to the array while looping
  // over it could invalidate the loop's iterators.
  json transits = json::array();
  for (const json& row : Rows(database, "Transiti")) {
    if (row[kTransitNumber] == 2020) {
      json copy = row;
      copy[kTransitNumber] = 2999;
      transits.push_back(copy);
    }
  }
  for (const json& row : transits) {
    Rows(database, "Transiti").push_back(row);
  }
  return database;
}

// Status 0 means no difference. The plain form then prints nothing, not even the totals, while the
// tab-separated form still prints its header line.
TEST_F(CompareCommandTest, IdenticalFoldersHaveNoDifference) {
  const CliRun run = Cli("--compare " + Quoted(Golden()) + " " + Quoted(CopyOfGolden("copy")));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  const CliRun tsv =
      Cli("--compare " + Quoted(Golden()) + " " + Quoted(Golden()) + " --format tsv");
  EXPECT_EQ(tsv.status, 0);
  EXPECT_EQ(tsv.out, "TRENO\tRELAZIONE\tTRANSITO\tSTAZIONE\tNOME\tMODIFICA\tPRIMA\tDOPO\n");
}

TEST_F(CompareCommandTest, EachChangeOfTheSampleIsToldOnce) {
  const fs::path changed = Converted(ChangedSample(), kNextDay);
  const CliRun run = Cli("--compare " + Quoted(Golden()) + " " + Quoted(changed));
  // Status 1 says that differences were found and is not a failure, so standard error must be
  // empty.
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.err, "");
  // The date comes first, then the trains by number. The totals follow from the edits: trains 126
  // - 1 + 1 = 126; transits 1627 - 1 + 1 - 9 + 15 = 1633; running days 11747 + 56 = 11803, the 56
  // being train 2007's 65 added dates less 9 Sundays.
  EXPECT_EQ(run.out, R"(data di generazione: da 20/06/2020 a 21/06/2020
treno 2000 (Campòlieto / Vàlle Fònda): categoria da «Regionale» a «Interregio»
treno 2002 (Montebèllo Lendrese / Pontelùce): lunghezza da 232,756 km a 233,000 km
treno 2007 (Campòlieto / Càsale Sèvio): circola in più dal 03/03/2020 al 06/05/2020, domenica esclusa
treno 2008 (Vìllanova Alta / Colle Sant'Ilàrio): transito 2 a LN0011 Pièvetorta: non più fermata di tipo T
treno 2010 (Marìna di Valmòra / Vàlle Fònda): transito 3 a LN0031 Fontanèlle: partenza da 22:11 a 22:13
treno 2010 (Marìna di Valmòra / Vàlle Fònda): transito 4 a LN0030 Ripabiànca: progressiva da 33,396 km a 33,500 km
treno 2013 (Càsale Sèvio / Castagnèto): transito 2 tolto a LN0035 Terràlba (km 7,832, arrivo 8:53, partenza 8:53)
treno 2016 (Torrenèra / Pièvetorta): non più contrattualizzato
treno 2016 (Torrenèra / Pièvetorta): lunghezza contrattuale da 54,277 km a 0,000 km
treno 2016 (Torrenèra / Pièvetorta): tempo contrattuale da 57m a 0m
treno 2016 (Torrenèra / Pièvetorta): transito 1 a LN0017 Torrenèra: non più nella tratta contrattuale
treno 2016 (Torrenèra / Pièvetorta): transito 2 a LN0016 Sèrravalle: non più nella tratta contrattuale
treno 2016 (Torrenèra / Pièvetorta): transito 3 a LN0015 Campòlieto: non più nella tratta contrattuale
treno 2016 (Torrenèra / Pièvetorta): transito 4 a LN0014 Portosàle: non più nella tratta contrattuale
treno 2016 (Torrenèra / Pièvetorta): transito 5 a LN0013 Rocca Ardènte: non più nella tratta contrattuale
treno 2016 (Torrenèra / Pièvetorta): transito 6 a LN0012 Vìllanova Alta: non più nella tratta contrattuale
treno 2016 (Torrenèra / Pièvetorta): transito 7 a LN0011 Pièvetorta: non più nella tratta contrattuale
treno 2019 (Mària di Lèndra / Sàlice): tolto: «Regionale», 9 transiti, 121 giorni di circolazione
treno 2026 (Sèrravalle / Vàlle Fònda): transito 4 aggiunto a LN0039 Quèrceto (km 9,435, arrivo 14:05, partenza 14:06)
treno 2999 (Città di Valmòra / Sèrravalle): aggiunto: «Regionale», 15 transiti, 121 giorni di circolazione

riepilogo                          prima            dopo
treni                                126             126
transiti                            1627            1633
giorni di circolazione             11747           11803
km programmati               1272397,793     1289288,800
km contrattuali              1062732,486     1052586,922
ore programmate               20180h 39m      20482h 32m
ore contrattuali              16927h 36m      16785h 03m
differenze: 21
)");
}

// The same 21 differences, in the same order, as eight columns and without totals. Values are raw:
// metres (232756), minutes (57), 1 or 0 for yes or no. Something added has an empty PRIMA,
// something removed an empty DOPO, and several values in one column are joined by semicolons.
TEST_F(CompareCommandTest, TabSeparatedLinesForScripts) {
  const fs::path changed = Converted(ChangedSample(), kNextDay);
  const CliRun run = Cli("--compare " + Quoted(Golden()) + " " + Quoted(changed) + " --format=tsv");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(
      run.out,
      "TRENO\tRELAZIONE\tTRANSITO\tSTAZIONE\tNOME\tMODIFICA\tPRIMA\tDOPO\n"
      "\t\t\t\t\tdata-generazione\t20/06/2020\t21/06/2020\n"
      "2000\tCampòlieto / Vàlle Fònda\t\t\t\tcategoria\tRegionale\tInterregio\n"
      "2002\tMontebèllo Lendrese / Pontelùce\t\t\t\tlunghezza\t232756\t233000\n"
      "2007\tCampòlieto / Càsale Sèvio\t\t\t\tgiorni-aggiunti\t\t03/03/2020 - 06/05/2020 "
      "tranne domenica\n"
      "2008\tVìllanova Alta / Colle Sant'Ilàrio\t2\tLN0011\tPièvetorta\tfermata-t\t1\t0\n"
      "2010\tMarìna di Valmòra / Vàlle Fònda\t3\tLN0031\tFontanèlle\tpartenza\t22:11\t22:13\n"
      "2010\tMarìna di Valmòra / Vàlle Fònda\t4\tLN0030\tRipabiànca\tprogressiva\t33396\t33500\n"
      "2013\tCàsale Sèvio / Castagnèto\t2\tLN0035\tTerràlba\ttransito-tolto\t7832;8:53;8:53\t\n"
      "2016\tTorrenèra / Pièvetorta\t\t\t\tcontrattualizzato\t1\t0\n"
      "2016\tTorrenèra / Pièvetorta\t\t\t\tlunghezza-contrattuale\t54277\t0\n"
      "2016\tTorrenèra / Pièvetorta\t\t\t\tpercorrenza-contrattuale\t57\t0\n"
      "2016\tTorrenèra / Pièvetorta\t1\tLN0017\tTorrenèra\ttratta-contrattuale\t1\t0\n"
      "2016\tTorrenèra / Pièvetorta\t2\tLN0016\tSèrravalle\ttratta-contrattuale\t1\t0\n"
      "2016\tTorrenèra / Pièvetorta\t3\tLN0015\tCampòlieto\ttratta-contrattuale\t1\t0\n"
      "2016\tTorrenèra / Pièvetorta\t4\tLN0014\tPortosàle\ttratta-contrattuale\t1\t0\n"
      "2016\tTorrenèra / Pièvetorta\t5\tLN0013\tRocca Ardènte\ttratta-contrattuale\t1\t0\n"
      "2016\tTorrenèra / Pièvetorta\t6\tLN0012\tVìllanova Alta\ttratta-contrattuale\t1\t0\n"
      "2016\tTorrenèra / Pièvetorta\t7\tLN0011\tPièvetorta\ttratta-contrattuale\t1\t0\n"
      "2019\tMària di Lèndra / Sàlice\t\t\t\ttreno-tolto\tRegionale;9;121\t\n"
      "2026\tSèrravalle / Vàlle Fònda\t4\tLN0039\tQuèrceto\ttransito-aggiunto\t\t9435;14:05;14:06\n"
      "2999\tCittà di Valmòra / Sèrravalle\t\t\t\ttreno-aggiunto\t\tRegionale;15;121\n");
}

// A folder with a fault is not compared: the message names it and points to --check.
TEST_F(CompareCommandTest, AFaultyOrMissingFolderIsTrouble) {
  const fs::path faulty = CopyOfGolden("faulty");
  std::string header = Bytes(faulty / "RT_HDORA.TXT");
  // One byte less is enough to give the folder exactly one error, which the message counts.
  header.erase(10, 1);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // program reads it.
  std::ofstream(faulty / "RT_HDORA.TXT", std::ios::binary) << header;
  const fs::path missing = m_work / "nessuna";
  // Both folders are bad at once, to show that the first fault does not hide the second: one
  // message for each is expected, in the order of the arguments.
  const CliRun run = Cli("--compare " + Quoted(faulty) + " " + Quoted(missing));
  // Status 2 sets a comparison that could not be made apart from one that found differences.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "fenwara-cli: errore: --compare: la comunicazione in " + Quoted(faulty) +
                         " ha 1 errore e non si può confrontare: per l'elenco degli errori, "
                         "fenwara-cli --check " +
                         faulty.string() + "\nfenwara-cli: errore: --compare: la cartella " +
                         Quoted(missing) + " non esiste\n");
}

#if FENWARA_LARGE_TESTS
// Two national timetables of 30000 trains from different seeds: every train differs somehow,
// and the comparison still ends with the totals of both.
TEST_F(CompareCommandTest, NationalCommunicationsOfDifferentSeeds) {
  std::vector<fs::path> folders;
  for (const char* seed : {"1", "2"}) {
    const fs::path mdb = m_work / (std::string("seed") + seed + ".mdb");
    const fs::path folder = m_work / (std::string("seed") + seed);
    // ASSERT ends the test here, since without the database nothing after this step could work.
    ASSERT_EQ(std::system((std::string(FENWARA_JET_GENERATE_PATH) + " --trains 30000 --seed " +
                           seed + " " + Quoted(mdb))
                              .c_str()),
              0);
    ASSERT_EQ(std::system((std::string(FENWARA_CLI_PATH) + " -q --include-non-passenger -o " +
                           Quoted(folder) + " " + Quoted(mdb))
                              .c_str()),
              0);
    fs::remove(mdb);
    folders.push_back(folder);
  }
  const CliRun run = Cli("--compare " + Quoted(folders[0]) + " " + Quoted(folders[1]));
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.err, "");
  std::istringstream lines(run.out);
  std::uint64_t changeLines = 0;
  std::string line;
  // Stops at the blank line before the totals and consumes it, so the next loop starts at the
  // summary's heading.
  while (std::getline(lines, line) && !line.empty()) {
    ++changeLines;
  }
  std::vector<std::string> summary;
  while (std::getline(lines, line)) {
    summary.push_back(line);
  }
  // A heading, seven totals and the count of differences. The checks below index up to 8, so a
  // shorter summary must end the test here.
  ASSERT_EQ(summary.size(), 9u);
  EXPECT_EQ(summary[1], "treni                              30000           30000");
  // Some 465000 transits and 2.8 million running days on each side.
  EXPECT_TRUE(summary[2].starts_with("transiti                          46")) << summary[2];
  // The figures are right-aligned, so the spaces in the prefix also fix the number of digits: here
  // seven, from 2000000 to 2999999. Only the first folder's column is checked.
  EXPECT_TRUE(summary[3].starts_with("giorni di circolazione           2")) << summary[3];
  // The count the program states must equal the change lines it really printed.
  EXPECT_EQ(summary[8], "differenze: " + std::to_string(changeLines));
  EXPECT_GT(changeLines, 30000u);
}
#endif

}  // namespace
}  // namespace fenwara
