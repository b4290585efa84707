// Columns as TAVIR files really declare them: another Jet type of the same meaning than the
// fixture's (a text of another size, a memo for a text and back, a 16-bit key joined to a
// 32-bit one, a date with a time of day) reads exactly as the fixture does; a type the typed
// read does not take for its kind (16-bit or 8-bit integers, floating-point, currency, texts
// for dates) gives that column's type message, whichever step reads it.

#include <gtest/gtest.h>

#include <functional>

#include "source/reading_harness.h"
#include "source/source_texts.h"
#include "source/timetable_dump.h"
#include "text/cp1252.h"

namespace fenwara {
namespace {

using testing::TavirFixture;
using testing::TextColumn;
using testing::TypedColumn;
using text::Cp1252FromUtf8;

// The callback edits a fixture before it is read, and the name labels the case when a check fails.
// An edit replaces a whole column description, so it must repeat the column's name as well as give
// the new type.
struct SameMeaning {
  const char* name;
  std::function<void(TavirFixture&)> change;
};

// The unedited fixture is read once, and its dump is the yardstick for the cases below. Comparing
// whole dumps shows a difference anywhere in the timetable, including a train or transit lost
// because a join stopped matching.
TEST(ColumnTypes, AnotherTypeOfTheSameMeaningReadsAsTheFixture) {
  const std::string expected = testing::Dump(*testing::ReadFixture(TavirFixture())->timetable);
  const std::vector<SameMeaning> cases = {
      {"codes of 255 and 10 characters joined",
       [](TavirFixture& f) {
         // The two sides of the origin join get different declared sizes, so the codes have to
         // match by their text and not by column width.
         f.Columns("Treni")[5] = TextColumn("Origine", 255);
         f.Columns("Stazioni")[0] = TextColumn("Stazione", 10);
       }},
      {"category description as memo",
       [](TavirFixture& f) { f.Columns("Classifica")[1] = TypedColumn("Descrizione", "memo"); }},
      {"running-day vector as text(255)",
       [](TavirFixture& f) { f.Columns("VettoriCircola")[1] = TextColumn("Vettore", 255); }},
      {"station names as memo",
       [](TavirFixture& f) { f.Columns("Stazioni")[1] = TypedColumn("Nome", "memo"); }},
      {"stop type as memo, dr as text(4)",
       [](TavirFixture& f) {
         f.Columns("Transiti")[10] = TypedColumn("TipoFermata", "memo");
         f.Columns("AssociazioniDr")[0] = TextColumn("dr", 4);
       }},
      {"16-bit Circola in Treni joined to the 32-bit key of VettoriCircola",
       [](TavirFixture& f) { f.Columns("Treni")[4] = TypedColumn("Circola", "integer"); }},
      {"8-bit Circola key in VettoriCircola",
       [](TavirFixture& f) { f.Columns("VettoriCircola")[0] = TypedColumn("Circola", "byte"); }},
      {"dates with a time of day in every table",
       [](TavirFixture& f) {
         // The period now ends one second before midnight and must still give 2020-01-07, not
         // round up to the 8th. Train row 0 starts at 13:45 while the transits say 08:30 of the
         // same day, so the dump can only agree if keys compare calendar days.
         f.Rows("orario")[0] = {"2020-01-01T00:00:01", "2020-01-07T23:59:59"};
         f.Rows("Treni")[0][2] = "2020-01-01T13:45:00";
         f.Rows("Treni")[1][3] = "2020-01-05T06:00:00";
         f.Rows("AssociazioniDr")[0][3] = "2020-01-07T12:00:00";
         for (nlohmann::json& transit : f.Rows("Transiti")) {
           transit[1] = "2020-01-01T08:30:00";
         }
       }},
  };
  for (const SameMeaning& change : cases) {
    SCOPED_TRACE(change.name);
    // A fresh fixture per case keeps one edit from carrying over into the next.
    TavirFixture fixture;
    change.change(fixture);
    const auto read = testing::ReadFixture(fixture);
    EXPECT_TRUE(read->result.complete);
    EXPECT_TRUE(read->screen.messages.empty());
    EXPECT_EQ(testing::Dump(*read->timetable), expected);
  }
}

// The query is held as a function and called when the expected text is built. It names the step
// that must report the fault, because the message ends with that step's SQL.
struct OtherKind {
  const char* name;
  std::function<void(TavirFixture&)> change;
  std::function<std::string()> query;
  const char* message;  // UTF-8, before the SQL text
};

// The number after # is the column's place in the query result, counted from 0, which can differ
// from its place in the table. Contract metres are column 6 of AssociazioniDr but #5 in the
// message, and the station name is column 1 of Stazioni but #10 among the train headers.
TEST(ColumnTypes, ATypeTheReadDoesNotTakeGivesItsColumnsTypeMessage) {
  const std::vector<OtherKind> cases = {
      {"16-bit train number in Transiti",
       [](TavirFixture& f) { f.Columns("Transiti")[0] = TypedColumn("Treno", "integer"); },
       texts::TransitsQuery, "Errore campo (#0) Non è un LONG\n\n"},
      {"8-bit progressive number",
       [](TavirFixture& f) { f.Columns("Transiti")[5] = TypedColumn("Progr", "byte"); },
       texts::TransitsQuery, "Errore campo (#5) Non è un LONG\n\n"},
      {"floating-point metres in Treni",
       [](TavirFixture& f) { f.Columns("Treni")[7] = TypedColumn("Metri", "double"); },
       texts::TrainHeadersQuery, "Errore campo (#7) Non è un LONG\n\n"},
      {"single-precision contract metres",
       [](TavirFixture& f) { f.Columns("AssociazioniDr")[6] = TypedColumn("Metri", "single"); },
       texts::ContractParametersQuery, "Errore campo (#5) Non è un LONG\n\n"},
      {"currency arrival time",
       [](TavirFixture& f) { f.Columns("Treni")[9] = TypedColumn("OraArrivo", "currency"); },
       texts::TrainHeadersQuery, "Errore campo (#9) Non è un LONG\n\n"},
      {"period start as text",
       [](TavirFixture& f) { f.Columns("orario")[0] = TextColumn("ValidoDa", 10); },
       texts::PeriodQuery, "Errore campo (#0) Non è una data\n\n"},
      {"contract validity end as a number of days",
       [](TavirFixture& f) {
         // The stored value changes together with the type. Counted in days from 1899-12-30, 43837
         // is 2020-01-07, so the number could pass for a date; it is refused because the column is
         // not declared as one.
         f.Columns("AssociazioniDr")[3] = TypedColumn("ValidoA", "double");
         f.Rows("AssociazioniDr")[0][3] = 43837.0;
       },
       texts::ContractParametersQuery, "Errore campo (#2) Non è una data\n\n"},
      {"station name as a yes/no value",
       [](TavirFixture& f) {
         f.Columns("Stazioni")[1] = TypedColumn("Nome", "boolean");
         // Each station row needs a yes/no value to suit the new column type. The train headers
         // are read before the transits, so their query is the one reported although both steps
         // use station names.
         for (nlohmann::json& station : f.Rows("Stazioni")) {
           station[1] = true;
         }
       },
       texts::TrainHeadersQuery, "Errore campo (#10) Non è un CHAR\n\n"},
  };
  for (const OtherKind& change : cases) {
    SCOPED_TRACE(change.name);
    TavirFixture fixture;
    change.change(fixture);
    const auto read = testing::ReadFixture(fixture);
    EXPECT_TRUE(read->result.opened);
    EXPECT_FALSE(read->result.complete);
    // A single message shows that the read stops at the first failing step. The check is an ASSERT
    // because the lines after it index the list.
    ASSERT_EQ(read->screen.messages.size(), 1u);
    // The expected message is written in UTF-8, where "è" takes two bytes, while the screen
    // receives Windows-1252, where it takes one. Without the conversion the comparison would fail
    // on the accent.
    EXPECT_EQ(read->screen.messages[0].text,
              Cp1252FromUtf8(change.message) + change.query() + "\n\n");
    EXPECT_EQ(read->screen.messages[0].icon, MessageIcon::Error);
  }
}

}  // namespace
}  // namespace fenwara
