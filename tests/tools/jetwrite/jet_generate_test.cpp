/*
 * Generates timetable databases and reads them back to check that their tables agree with each
 * other. Generate sends the generator's output through a sink into the database writer;
 * DumpWithLibmdb then returns the file as JSON, which Tables indexes by table name. Rows are
 * arrays, so the checks address columns by position. Further tests compare whole files byte by
 * byte, for equal and different seeds and for the command-line tools, whose paths come from
 * macros.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "jetwrite/jet_database_writer.h"
#include "jetwrite/tavir_generator.h"
#include "reader_dumps.h"

namespace fenwara::jetwrite {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class GeneratedDatabase : public ::testing::Test {
 protected:
  GeneratedDatabase() {
    std::string pattern = (fs::temp_directory_path() / "jetgenerate-XXXXXX").string();
    // A constructor cannot use the ASSERT macros, which return from the function, so a failure is
    // thrown.
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a temporary directory");
    }
    dir_ = pattern;
  }
  ~GeneratedDatabase() override { fs::remove_all(dir_); }

  // The options are given as number of trains, seed and days of the period, as in {150, 7, 182}.
  fs::path Generate(const TavirOptions& options, const std::string& name) {
    const fs::path file = dir_ / name;
    JetDatabaseWriter writer(JetVersion::kJet4, file);
    DatabaseSink sink(writer);
    GenerateTavir(options, sink);
    // Called after the generator's last row and before the path is returned, so that callers read
    // a finished file.
    writer.Finish();
    return file;
  }

  static std::string Contents(const fs::path& file) {
    std::string contents(fs::file_size(file), '\0');
    std::ifstream(file, std::ios::binary)
        .read(contents.data(), static_cast<std::streamsize>(contents.size()));
    return contents;
  }

  // Maps a table's name to its rows. The order of the tables is lost here, so a test that cares
  // for it must read the dump itself.
  static std::map<std::string, json> Tables(const json& dump) {
    std::map<std::string, json> tables;
    for (const json& table : dump["tables"]) {
      tables[table["name"]] = table["rows"];
    }
    return tables;
  }

  fs::path dir_;
};

TEST_F(GeneratedDatabase, HoldsAConsistentTimetableInTheTavirTables) {
  const fs::path file = Generate({150, 7, 182}, "tavir.mdb");
  const json dump = testing::DumpWithLibmdb(file);
  std::vector<std::string> names;
  for (const json& table : dump["tables"]) {
    names.push_back(table["name"]);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"orario", "Classifica", "Stazioni", "VettoriCircola",
                                             "Treni", "AssociazioniDr", "Transiti"}));
  auto tables = Tables(dump);

  ASSERT_EQ(tables["orario"].size(), 1u);
  // Dates are counted in days, and 43814 is the first day. The last day belongs to the period, so
  // 182 days end 181 days later.
  EXPECT_DOUBLE_EQ(tables["orario"][0][0]["days"].get<double>(), 43814);        // 2019-12-15
  EXPECT_DOUBLE_EQ(tables["orario"][0][1]["days"].get<double>(), 43814 + 181);  // 2020-06-13

  std::set<std::string> categories;
  std::set<std::string> folded_descriptions;
  for (const json& row : tables["Classifica"]) {
    categories.insert(row[0].get<std::string>());
    std::string folded = row[1];
    for (char& c : folded) {
      // The cast to unsigned char is needed because tolower is undefined for negative values,
      // which accented bytes can give where char is signed.
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    folded_descriptions.insert(folded);
  }
  // The set holds fewer entries than the table has rows only if two descriptions became equal once
  // folded.
  EXPECT_LT(folded_descriptions.size(), tables["Classifica"].size())
      << "two categories differ only in letter case";

  std::set<std::string> stations;
  for (const json& row : tables["Stazioni"]) {
    stations.insert(row[0].get<std::string>());
  }
  EXPECT_EQ(stations.size(), 40u);

  std::set<std::int64_t> circulations;
  for (const json& row : tables["VettoriCircola"]) {
    circulations.insert(row[0].get<std::int64_t>());
    // One character for each of the 182 days, 0 or 1.
    EXPECT_EQ(row[1].get<std::string>().size(), 182u);
    EXPECT_EQ(row[1].get<std::string>().find_first_not_of("01"), std::string::npos);
  }

  ASSERT_EQ(tables["Treni"].size(), 150u);
  std::map<std::int64_t, json> trains;
  for (const json& row : tables["Treni"]) {
    EXPECT_TRUE(categories.contains(row[1])) << row.dump();
    EXPECT_TRUE(circulations.contains(row[4])) << row.dump();
    EXPECT_TRUE(stations.contains(row[5]) && stations.contains(row[6])) << row.dump();
    // Kept by train number, so that the associations and transits below can be checked against
    // their train.
    trains[row[0].get<std::int64_t>()] = row;
  }

  std::map<std::string, int> contracts_by_dr;
  for (const json& row : tables["AssociazioniDr"]) {
    ++contracts_by_dr[row[0].get<std::string>()];
    ASSERT_TRUE(trains.contains(row[1].get<std::int64_t>()));
    const json& train = trains[row[1].get<std::int64_t>()];
    // The association repeats values of its train, though not always in the same column: its
    // column 4 is the train's column 5.
    EXPECT_EQ(row[2], train[2]);
    EXPECT_EQ(row[4], train[5]);
    EXPECT_TRUE(stations.contains(row[9]) && stations.contains(row[10]));
  }
  EXPECT_GT(contracts_by_dr["ZQ"], 100);
  EXPECT_GT(contracts_by_dr.size(), 1u);

  // Transits of one train are consecutive; Progr runs 1..n, not always in storage order.
  std::map<std::int64_t, std::vector<std::int64_t>> progr_by_train;
  for (const json& row : tables["Transiti"]) {
    ASSERT_TRUE(trains.contains(row[0].get<std::int64_t>()));
    EXPECT_TRUE(stations.contains(row[6]));
    // Pushed in storage order, which the check for sorted numbers below depends on.
    progr_by_train[row[0].get<std::int64_t>()].push_back(row[5].get<std::int64_t>());
  }
  EXPECT_EQ(progr_by_train.size(), 150u);
  int out_of_order = 0;
  for (auto& [number, progr] : progr_by_train) {
    // Must be asked before the sort, which would hide the storage order.
    if (!std::is_sorted(progr.begin(), progr.end())) {
      ++out_of_order;
    }
    std::sort(progr.begin(), progr.end());
    for (std::size_t k = 0; k < progr.size(); ++k) {
      // After sorting, this finds gaps and duplicates alike: 1, 2, 2 fails at k = 2, where 3 is
      // expected.
      EXPECT_EQ(progr[k], static_cast<std::int64_t>(k + 1)) << "train " << number;
    }
  }
  // At least one train must be stored out of order, so that readers of the file have to sort by
  // Progr.
  EXPECT_GT(out_of_order, 0);
}

TEST_F(GeneratedDatabase, TheSameSeedGivesTheSameFileAndAnotherSeedAnother) {
  // The files have different names but must hold the same bytes, so neither the name nor the time
  // of writing may enter the content.
  const std::string first = Contents(Generate({60, 3, 182}, "a.mdb"));
  EXPECT_EQ(first, Contents(Generate({60, 3, 182}, "b.mdb")));
  EXPECT_NE(first, Contents(Generate({60, 4, 182}, "c.mdb")));
}

TEST_F(GeneratedDatabase, TheToolWritesTheDatabaseOrItsDescription) {
  const fs::path database = dir_ / "tool.mdb";
  const fs::path description = dir_ / "tool.json";
  const std::string tool = FENWARA_JET_GENERATE_TOOL;
  ASSERT_EQ(std::system((tool + " --trains 20 --seed 5 '" + database.string() + "'").c_str()), 0);
  // The same trains and seed as above; only the output's name differs, ending in .json instead of
  // .mdb.
  ASSERT_EQ(std::system((tool + " --trains 20 --seed 5 '" + description.string() + "'").c_str()),
            0);
  std::ifstream in(description);
  const json parsed = json::parse(in);
  // The description and the database hold the same rows.
  const fs::path rewritten = dir_ / "rewritten.mdb";
  const std::string write_tool = FENWARA_JET_WRITE_TOOL;
  ASSERT_EQ(
      std::system(
          (write_tool + " '" + description.string() + "' '" + rewritten.string() + "'").c_str()),
      0);
  // Equal bytes show that the description loses nothing the writer needs to build the same
  // database.
  EXPECT_EQ(Contents(database), Contents(rewritten));
  EXPECT_EQ(parsed["tables"].size(), 7u);
  // This command names a database that is already there and gives no seed; it must end with a
  // status other than zero.
  EXPECT_NE(std::system((tool + " --trains 20 '" + database.string() + "' 2>/dev/null").c_str()),
            0);
}

#if FENWARA_LARGE_TESTS
// Built only when FENWARA_LARGE_TESTS is set. It checks sizes alone: 30000 trains over 365 days,
// with more than 400000 transits.
TEST_F(GeneratedDatabase, WritesTheNationalScale) {
  const fs::path file = Generate({30000, 1, 365}, "national.mdb");
  auto tables = Tables(testing::DumpWithLibmdb(file));
  EXPECT_EQ(tables["Treni"].size(), 30000u);
  EXPECT_GT(tables["Transiti"].size(), 400000u);
  EXPECT_EQ(tables["VettoriCircola"][0][1].get<std::string>().size(), 365u);
}
#endif

}  // namespace
}  // namespace fenwara::jetwrite
