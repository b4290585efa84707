// The four plans against the SQL engine the conversion used to run their SQL texts on: over the
// same files, the plans' rows, in order, value for value and tag for tag, are SQLite's for the
// same SQL text. Generated timetables of several seeds and sizes in both formats, the sample,
// and small files that each hold one hostile kind of data.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>

#include "jet/jet_engine.h"
#include "jet/test_files.h"
#include "jetwrite/tavir_generator.h"
#include "source/source_texts.h"
#include "source/tavir_fixture.h"
#include "sqlite_reference.h"
#include "text/cp1252.h"

namespace fenwara {
namespace {

using jet::JetType;
using jet::JetValue;
using nlohmann::json;
using testing::ScratchDir;
using testing::TavirFixture;
using testing::TextColumn;
using testing::TypedColumn;

// The position in this array is also the position in the counts that ExpectSameAsReference
// returns: 0 period, 1 train headers, 2 contracts, 3 transits. The tests below index by it, so a
// change of order here has to be followed there.
const jet::CStatementPlan* const kPlans[] = {&texts::PeriodPlan(), &texts::TrainHeadersPlan(),
                                             &texts::ContractParametersPlan(),
                                             &texts::TransitsPlan()};

// Gives the number of the type, a colon and the value, so that two values differing in type alone
// still look different in a failure. Text is turned into UTF-8 for the test's output; Null and
// Other end at the colon.
std::string Shown(const JetValue& value) {
  std::string shown = std::to_string(static_cast<int>(value.type)) + ":";
  switch (value.type) {
    case JetType::Text:
      return shown + text::Utf8FromCp1252(value.text);
    case JetType::Single:
    case JetType::Double:
    case JetType::Date:
      // std::to_string prints six decimals, so reals that differ further down are shown alike even
      // though SameValue tells them apart.
      return shown + std::to_string(value.real);
    case JetType::Null:
    case JetType::Other:
      return shown;
    default:
      return shown + std::to_string(value.integer);
  }
}

// Compares every member, including those the type does not use, so both sides must fill the unused
// ones alike. The real is compared by its bytes: 0.0 and -0.0 differ, and a NaN equals a NaN of
// the same bits, where == would say the opposite in both cases.
bool SameValue(const JetValue& a, const JetValue& b) {
  return a.type == b.type && a.integer == b.integer && a.text == b.text &&
         std::memcmp(&a.real, &b.real, sizeof a.real) == 0;
}

// Runs the four plans on one file, in the steps' order on one open database, and holds each
// to the reference. Returns the row count of each statement.
std::vector<std::size_t> ExpectSameAsReference(const std::filesystem::path& path) {
  jet::CJetEngine engine(testing::TestEngineOptions());
  auto database = engine.OpenDatabase(path.string());
  std::vector<std::size_t> counts;
  for (const jet::CStatementPlan* plan : kPlans) {
    // Puts the SQL text into each failure, which tells the four statements apart.
    SCOPED_TRACE(plan->sql);
    const auto expected = testing::ReferenceRows(path, *plan);
    const auto actual = testing::ResultRows(*database, *plan);
    // The count comes from the reference, so the callers' checks for real rows do not depend on
    // the plans under test.
    counts.push_back(expected.size());
    EXPECT_EQ(actual.size(), expected.size());
    // When the row counts differ, the rows both sides have are still compared, which shows where
    // the two results part.
    for (std::size_t r = 0; r < std::min(actual.size(), expected.size()); ++r) {
      EXPECT_EQ(actual[r].size(), expected[r].size());
      // EXPECT_EQ records the failure but does not stop, and the loop below would index past the
      // shorter row. The early return leaves fewer than four counts when a later plan was still to
      // come.
      if (actual[r].size() != expected[r].size()) {
        return counts;
      }
      for (std::size_t n = 0; n < actual[r].size(); ++n) {
        if (!SameValue(actual[r][n], expected[r][n])) {
          ADD_FAILURE() << "row " << r << " column " << n << ": " << Shown(actual[r][n])
                        << " where the reference has " << Shown(expected[r][n]);
          // Stops at the first difference, since one misplaced row would otherwise report a
          // failure for nearly every row after it.
          return counts;
        }
      }
    }
  }
  return counts;
}

// --- Generated timetables and the sample ----------------------------------------------------

struct GeneratedCase {
  // The format is a value of the description's format field; trains and seed go to the generator.
  const char* format;
  int trains;
  std::uint64_t seed;
};

// gtest finds this overload by the type of its argument. Without it a failing case would be shown
// as the raw bytes of the struct.
void PrintTo(const GeneratedCase& generated, std::ostream* out) {
  *out << generated.format << ", " << generated.trains << " trains, seed " << generated.seed;
}

class GeneratedTimetables : public ::testing::TestWithParam<GeneratedCase> {};

TEST_P(GeneratedTimetables, PlansGiveTheReferenceRowsInItsOrder) {
  jetwrite::TavirOptions options;
  options.trains = GetParam().trains;
  options.seed = GetParam().seed;
  jetwrite::DescriptionSink sink;
  jetwrite::GenerateTavir(options, sink);
  json description = sink.Description();
  // Set after generation, so the two cases with 12 trains and seed 1 ask the generator for the
  // same thing and differ in the file format alone.
  description["format"] = GetParam().format;
  ScratchDir dir;
  const auto counts =
      ExpectSameAsReference(testing::WriteDatabase(description, dir / "generated.mdb"));
  // ASSERT, because the next line indexes the counts and a comparison that ended early can return
  // fewer than four.
  ASSERT_EQ(counts.size(), 4u);
  EXPECT_GT(counts[3], counts[1]);  // transits outnumber trains: the test saw real rows
}

// The name is built from all three parameters, as in jet4_150_trains_seed_7. gtest accepts
// letters, digits and underscores there and needs each name to be unique.
INSTANTIATE_TEST_SUITE_P(SeedsAndSizes, GeneratedTimetables,
                         ::testing::Values(GeneratedCase{"jet3", 12, 1},
                                           GeneratedCase{"jet4", 12, 1},
                                           GeneratedCase{"jet4", 150, 7},
                                           GeneratedCase{"jet3", 300, 42},
                                           GeneratedCase{"jet4", 900, 2026}),
                         [](const auto& test) {
                           return std::string(test.param.format) + "_" +
                                  std::to_string(test.param.trains) + "_trains_seed_" +
                                  std::to_string(test.param.seed);
                         });

TEST(SamplePlans, PlansGiveTheReferenceRowsInItsOrder) {
  const auto counts = ExpectSameAsReference(
      std::filesystem::path(std::getenv("FENWARA_SOURCE_DIR")) / "samples" / "tavir-sample.mdb");
  ASSERT_EQ(counts.size(), 4u);
  EXPECT_GT(counts[3], 0u);
}

// --- Hostile data ---------------------------------------------------------------------------

struct HostileCase {
  // A change made to a fresh fixture before it is written. The expected rows are not listed: they
  // are whatever SQLite gives for the changed file.
  const char* name;
  std::function<void(TavirFixture&)> change;
};

const HostileCase kHostileCases[] = {
    {"null keys never join",
     [](TavirFixture& f) {
       // Trains 7, 8 and 9 lack the category, the vector and the origin in turn. Stazioni and
       // Classifica get a Null key as well, so a join that took Null as equal to Null would
       // produce extra rows.
       f.Rows("Treni").push_back({7, nullptr, "2020-01-01", "2020-01-07", 1, "MI", "BG", 1, 2, 3});
       f.Rows("Treni").push_back(
           {8, "REG", "2020-01-01", "2020-01-07", nullptr, "MI", "BG", 1, 2, 3});
       f.Rows("Treni").push_back({9, "REG", "2020-01-01", "2020-01-07", 1, nullptr, "BG", 1, 2, 3});
       f.Rows("Stazioni").push_back({nullptr, "senza codice"});
       f.Rows("Classifica").push_back({nullptr, "senza classifica"});
       f.Rows("Transiti")
           .push_back({2301, "2020-01-01", "2020-01-07", "MI", "BG", 4, nullptr, 1, 1, 1, "A"});
       f.Rows("AssociazioniDr")
           .push_back({"ZQ", 10, "2020-01-01", "2020-01-07", "BG", "MI", 1, 2, 3, nullptr, "MI"});
       // A Null kind: comparing it with the filter's value yields Null, not true, so the row must
       // not pass.
       f.Rows("AssociazioniDr")
           .push_back({nullptr, 11, "2020-01-01", "2020-01-07", "BG", "MI", 1, 2, 3, "BG", "MI"});
     }},
    {"a station key present twice, once in other letter case, gives a row per match",
     [](TavirFixture& f) {
       // Matches multiply: a train from MI has one row for each station MI, and again for each row
       // of its category and of its vector. The keys bg and reg test letter case, and the trailing
       // blank in "BG " tests whether blanks count.
       f.Rows("Stazioni").push_back({"MI", "Milano bis"});
       f.Rows("Stazioni").push_back({"bg", "bergamo minuscolo"});
       f.Rows("Stazioni").push_back({"BG ", "Bergamo con spazio"});
       f.Rows("Classifica").push_back({"reg", "regionale minuscolo"});
       f.Rows("VettoriCircola").push_back({1, "0000000"});
     }},
    {"ties in the order keep the stored order",
     [](TavirFixture& f) {
       // The last column differs between rows that tie, so x, y, z, t and u show which row came
       // first. The rows marked n put Null into the train, the start of validity and Progr.
       nlohmann::json& transits = f.Rows("Transiti");
       transits.push_back({2301, "2020-01-01", "2020-01-07", "mi", "BG", 1, "TV", 1, 1, 1, "x"});
       transits.push_back({2301, "2020-01-01", "2020-01-07", "MI", "bg", 1, "BG", 2, 2, 2, "y"});
       transits.push_back({2301, "2020-01-01", "2020-01-07", "MI", "BG", 2, "MI", 3, 3, 3, "z"});
       transits.push_back({nullptr, "2020-01-01", "2020-01-07", "MI", "BG", 1, "MI", 4, 4, 4, "n"});
       transits.push_back({10, nullptr, "2020-01-07", "BG", "MI", nullptr, "BG", 5, 5, 5, "n"});
       transits.push_back({10, "2020-01-04", "2020-01-05", "BG", "MI", 1, "MI", 6, 6, 6, "t"});
       transits.push_back({10, "2020-01-04", "2020-01-05", "BG", "MI", 1, "BG", 7, 7, 7, "u"});
       // With letter case ignored, a transit at BG now matches two stations and gives two rows
       // with the same order key, so the order of the matches within one transit is tested too.
       f.Rows("Stazioni").push_back({"bg", "Bergamo bis"});
     }},
    {"transits stored in the order asked for, ties in other letter case among them",
     [](TavirFixture& f) {
       nlohmann::json& transits = f.Rows("Transiti");
       // Dropping the fixture's own rows makes the stored order exactly the one below: train 10
       // with Progr 1, 1, 2, then train 2301 with 1, 1. Rows t and u, like x and y, agree in
       // train, validity and Progr but write the two stations before Progr in different letter
       // case.
       transits = nlohmann::json::array();
       transits.push_back({10, "2020-01-04", "2020-01-05", "BG", "MI", 1, "MI", 6, 6, 6, "t"});
       transits.push_back({10, "2020-01-04", "2020-01-05", "bg", "mi", 1, "BG", 7, 7, 7, "u"});
       transits.push_back({10, "2020-01-04", "2020-01-05", "BG", "MI", 2, "MI", 8, 8, 8, "v"});
       transits.push_back({2301, "2020-01-01", "2020-01-07", "MI", "BG", 1, "BG", 1, 1, 1, "x"});
       transits.push_back({2301, "2020-01-01", "2020-01-07", "mi", "bg", 1, "MI", 2, 2, 2, "y"});
     }},
    {"Integer where Long is expected",
     [](TavirFixture& f) {
       // Columns are reached by position, and Progr is the sixth. SameValue compares the type as
       // well, so a plan that widened Integer to Long would fail even with the right number. The
       // row with -3 checks that the sign survives.
       f.Columns("Transiti")[5] = TypedColumn("Progr", "integer");
       f.Columns("Treni")[4] = TypedColumn("Circola", "integer");
       f.Columns("AssociazioniDr")[1] = TypedColumn("Treno", "integer");
       f.Rows("Transiti")
           .push_back({2301, "2020-01-01", "2020-01-07", "MI", "BG", -3, "MI", 1, 1, 1, "P"});
     }},
    {"a text key against a numeric key compares by the number it spells",
     [](TavirFixture& f) {
       // The rows already there need text keys too, hence the two assignments. To SQLite "1",
       // "1.0" and "1e0" spell 1 and " 2 " and "+2" spell 2, while "uno" and "0x1" spell no number
       // and match no vector.
       f.Columns("Treni")[4] = TextColumn("Circola", 10);
       f.Rows("Treni")[0][4] = "1";
       f.Rows("Treni")[1][4] = " 2 ";
       f.Rows("Treni").push_back(
           {11, "IC", "2020-01-01", "2020-01-07", "1.0", "MI", "BG", 1, 2, 3});
       f.Rows("Treni").push_back(
           {12, "IC", "2020-01-01", "2020-01-07", "uno", "MI", "BG", 1, 2, 3});
       f.Rows("Treni").push_back(
           {13, "IC", "2020-01-01", "2020-01-07", "1e0", "MI", "BG", 1, 2, 3});
       f.Rows("Treni").push_back({14, "IC", "2020-01-01", "2020-01-07", "+2", "MI", "BG", 1, 2, 3});
       f.Rows("Treni").push_back(
           {15, "IC", "2020-01-01", "2020-01-07", "0x1", "MI", "BG", 1, 2, 3});
       // The same comparison with the sides swapped: the station key is now the number and the
       // transits hold the text. "12" and "012" both find 12, "7.0" finds 7 and "12.5" finds
       // nothing.
       f.Columns("Stazioni")[0] = TypedColumn("Stazione", "long");
       f.Rows("Stazioni") = json::array({{12, "Dodici"}, {7, "Sette"}});
       f.Rows("Transiti")[0][6] = "12";
       f.Rows("Transiti")[1][6] = "012";
       f.Rows("Transiti")[2][6] = "12.5";
       f.Rows("Transiti")
           .push_back({2301, "2020-01-01", "2020-01-07", "MI", "BG", 4, "7.0", 1, 1, 1, "P"});
     }},
    {"the contract filter ignores letter case only",
     [](TavirFixture& f) {
       // A width of 4 leaves room for the three-character values. Of the five kinds zq and Zq pass
       // the filter, while "ZQ ", Z and ZQZ do not; the rows are otherwise identical.
       f.Columns("AssociazioniDr")[0] = TextColumn("dr", 4);
       for (const char* dr : {"zq", "Zq", "ZQ ", "Z", "ZQZ"}) {
         f.Rows("AssociazioniDr")
             .push_back({dr, 10, "2020-01-01", "2020-01-07", "BG", "MI", 1, 2, 3, "BG", "MI"});
       }
     }},
    {"real, Yes/No and currency keys",
     [](TavirFixture& f) {
       // Jet's SQL counts True as -1, which is a key of this table, and False as 0, which is not.
       // The key 2.5 has no whole-number counterpart at all.
       f.Columns("VettoriCircola")[0] = TypedColumn("Circola", "double");
       f.Rows("VettoriCircola") =
           json::array({{1.0, "1111111"}, {2.5, "0000001"}, {-1, "1010101"}});
       f.Columns("Treni")[4] = TypedColumn("Circola", "boolean");
       f.Rows("Treni")[0][4] = true;
       f.Rows("Treni")[1][4] = false;
       f.Columns("Transiti")[5] = TypedColumn("Progr", "currency");
     }},
    {"names in other letter case",
     [](TavirFixture& f) {
       f.Table("Stazioni")["name"] = "STAZIONI";
       // The fixture's table is looked up by its new spelling from here on, whereas the SQL texts
       // keep writing Stazioni.
       f.Columns("STAZIONI")[0]["name"] = "stazione";
       f.Columns("Transiti")[0]["name"] = "TRENO";
     }},
};

void PrintTo(const HostileCase& hostile, std::ostream* out) {
  *out << hostile.name;
}

// Combined with both formats, so each case runs once as jet3 and once as jet4.
class HostileData : public ::testing::TestWithParam<std::tuple<HostileCase, const char*>> {};

TEST_P(HostileData, PlansGiveTheReferenceRowsInItsOrder) {
  const auto& [hostile, format] = GetParam();
  TavirFixture fixture;
  fixture.SetFormat(format);
  hostile.change(fixture);
  ScratchDir dir;
  const auto counts = ExpectSameAsReference(fixture.Write(dir / "hostile.mdb"));
  ASSERT_EQ(counts.size(), 4u);
  // A sum, because a hostile change may leave a single statement without rows. The period
  // statement is not part of it, so its rows cannot stand in for joined ones.
  EXPECT_GT(counts[1] + counts[2] + counts[3], 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileData,
                         ::testing::Combine(::testing::ValuesIn(kHostileCases),
                                            ::testing::Values("jet3", "jet4")),
                         [](const auto& test) {
                           // The case names are sentences, so every character that is not a letter
                           // or digit becomes an underscore: "real, Yes/No and currency keys"
                           // gives real__Yes_No_and_currency_keys, followed by the format.
                           std::string name = std::get<0>(test.param).name;
                           for (char& c : name) {
                             // The cast matters because std::isalnum is undefined for a negative
                             // char.
                             c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                           }
                           return name + "_" + std::get<1>(test.param);
                         });

// --- Names the file lacks -------------------------------------------------------------------

struct MissingCase {
  // The change takes a name away, and preparing the plan must then fail with exactly this
  // description.
  const char* name;
  std::function<void(TavirFixture&)> change;
  const jet::CStatementPlan* plan;
  const char* description;  // UTF-8
};

const MissingCase kMissingCases[] = {
    {"table", [](TavirFixture& f) { f.Remove("Classifica"); }, &texts::TrainHeadersPlan(),
     "La tabella «Classifica» non esiste nel database."},
    {"first of two tables",
     [](TavirFixture& f) {
       // Both tables are gone, and the one named is Transiti, because the SQL text mentions it
       // first; the order of removal plays no part.
       f.Remove("Stazioni");
       f.Remove("Transiti");
     },
     &texts::TransitsPlan(), "La tabella «Transiti» non esiste nel database."},
    {"column of an aliased table",
     [](TavirFixture& f) { f.Columns("Stazioni")[1]["name"] = "Denominazione"; },
     &texts::ContractParametersPlan(), "Il campo «Nome» non esiste nella tabella «Stazioni»."},
    {"unqualified column", [](TavirFixture& f) { f.Columns("orario")[1]["name"] = "Fine"; },
     &texts::PeriodPlan(), "Il campo «ValidoA» non esiste in nessuna tabella della query."},
    {"filter column", [](TavirFixture& f) { f.Columns("AssociazioniDr")[0]["name"] = "tipo"; },
     &texts::ContractParametersPlan(), "Il campo «dr» non esiste nella tabella «AssociazioniDr»."},
    {"the first missing in the text's order",
     [](TavirFixture& f) {
       // Two columns are missing. Descrizione is reported although the column of Treni was renamed
       // first, since the text's order decides.
       f.Columns("Treni")[7]["name"] = "Lunghezza";
       f.Columns("Classifica")[1]["name"] = "Testo";
     },
     &texts::TrainHeadersPlan(), "Il campo «Descrizione» non esiste nella tabella «Classifica»."},
    {"order column", [](TavirFixture& f) { f.Columns("Transiti")[5]["name"] = "Ordine"; },
     &texts::TransitsPlan(), "Il campo «Progr» non esiste nella tabella «Transiti»."},
};

TEST(MissingNames, ThePreparedPlanNamesTheFirstMissingNameAsItsSqlTextWritesIt) {
  for (const MissingCase& missing : kMissingCases) {
    SCOPED_TRACE(missing.name);
    TavirFixture fixture;
    missing.change(fixture);
    ScratchDir dir;
    jet::CJetEngine engine(testing::TestEngineOptions());
    // Outside the try block: a file that lacks a name still has to open, and the error belongs to
    // Prepare.
    auto database = engine.OpenDatabase(fixture.Write(dir / "missing.mdb").string());
    try {
      database->Prepare(*missing.plan);
      // Reached only if Prepare accepted the plan, that is, if no error was thrown before any row
      // was asked for.
      ADD_FAILURE() << "prepared";
    } catch (const jet::JetError& error) {
      // The engine's descriptions are in code page 1252, where « is one byte instead of the two it
      // has in UTF-8, so the expected text is converted before the comparison.
      EXPECT_EQ(error.Description(), text::Cp1252FromUtf8(missing.description));
    }
  }
}

}  // namespace
}  // namespace fenwara
