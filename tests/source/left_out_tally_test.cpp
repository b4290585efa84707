// The rows a read leaves out because a key has no match: each counted under its cause with the
// keys that name it, while the timetable, the messages and the read's completeness stay what
// they are without those rows.

#include "source/left_out_tally.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "jetwrite/tavir_generator.h"
#include "source/reading_harness.h"
#include "source/timetable_dump.h"

namespace fenwara {

// How gtest shows a row in a failure.
void PrintTo(const LeftOutRow& row, std::ostream* out) {
  *out << "{" << static_cast<int>(row.cause) << ", " << row.train << ", " << row.value << "}";
}

namespace {

using nlohmann::json;
using testing::Dump;
using testing::ReadFixture;
using testing::ReadPath;
using testing::ScratchDir;
using testing::TavirFixture;

// A train of the fixture's period with the given keys.
json Train(int number, json category, json vector, const char* origin, const char* destination) {
  // The validity 2020-01-01 to 2020-01-07 is fixed, so a case varies just the four keys that can
  // lack a match: category, running-day vector, origin and destination. Category and vector are
  // json rather than plain types so that a case can pass nullptr for a Null column.
  return json::array({number, std::move(category), "2020-01-01", "2020-01-07", std::move(vector),
                      origin, destination, 52000, 21600, 25260});
}

// The MI and BG in the middle are constant; the two stations a case varies are the last two values
// of the row, from and to.
json Contract(const char* kind, int train, const char* from, const char* to) {
  return json::array(
      {kind, train, "2020-01-01", "2020-01-07", "MI", "BG", 30000, 21600, 23400, from, to});
}

// The start of validity is a parameter because a transit finds its train by number and validity
// together: a row with the right number and another date must count as having no train.
json Transit(int train, const char* validFrom, int progr, json station) {
  return json::array({train, validFrom, "2020-01-07", "MI", "BG", progr, std::move(station), 22000,
                      22000, 10000, "F"});
}

TEST(LeftOutTally, EachRowWithoutAMatchIsCountedUnderItsCauseAndChangesNothingElse) {
  using C = LeftOutCause;
  // One change to a fresh fixture and the rows it must leave out; an empty list means that the
  // change leaves nothing out.
  struct Case {
    const char* name;
    std::function<void(TavirFixture&)> change;
    LeftOutRows leftOut;
  };
  // A row is told once, under one cause, however many keys it lacks: train 2306 has an unknown
  // category, vector, origin and destination, and just the category XX is expected. A Null key is
  // told as an empty value.
  const Case cases[] = {
      {"category missing from Classifica",
       [](TavirFixture& f) { f.Rows("Treni").push_back(Train(2302, "XX", 1, "MI", "BG")); },
       {{C::TrainCategory, "2302", "XX"}}},
      {"Null category",
       [](TavirFixture& f) { f.Rows("Treni").push_back(Train(2302, nullptr, 1, "MI", "BG")); },
       {{C::TrainCategory, "2302", ""}}},
      {"running-day vector missing from VettoriCircola",
       [](TavirFixture& f) { f.Rows("Treni").push_back(Train(2303, "REG", 9, "MI", "BG")); },
       {{C::TrainRunningDays, "2303", "9"}}},
      {"origin missing from Stazioni",
       [](TavirFixture& f) { f.Rows("Treni").push_back(Train(2304, "REG", 1, "ZZ", "BG")); },
       {{C::TrainOrigin, "2304", "ZZ"}}},
      {"destination missing from Stazioni",
       [](TavirFixture& f) { f.Rows("Treni").push_back(Train(2305, "REG", 1, "MI", "ZZ")); },
       {{C::TrainDestination, "2305", "ZZ"}}},
      {"several keys missing: the first condition of the query",
       [](TavirFixture& f) { f.Rows("Treni").push_back(Train(2306, "XX", 9, "ZZ", "ZZ")); },
       {{C::TrainCategory, "2306", "XX"}}},
      {"a contract's second station missing",
       [](TavirFixture& f) {
         // MI is known and ZZ is not, so the value told has to be the second station, the one
         // without a match.
         f.Rows("AssociazioniDr").push_back(Contract("ZQ", 2301, "MI", "ZZ"));
       },
       {{C::ContractStation, "2301", "ZZ"}}},
      {"a contract of another kind is no row left out",
       [](TavirFixture& f) {
         // Both stations are unknown here, yet nothing is expected: the kind AB keeps the row out
         // of the contracts before its keys matter.
         f.Rows("AssociazioniDr").push_back(Contract("AB", 2301, "ZZ", "ZZ"));
       },
       {}},
      {"a contract whose train is absent",
       [](TavirFixture& f) {
         // The stations are known and the train is not. The row is then told with the missing
         // train number and, as its value, the contract's first station.
         f.Rows("AssociazioniDr").push_back(Contract("ZQ", 4444, "MI", "TV"));
       },
       {{C::ContractTrain, "4444", "MI"}}},
      {"a transit at a station missing from Stazioni",
       [](TavirFixture& f) { f.Rows("Transiti").push_back(Transit(2301, "2020-01-01", 4, "ZZ")); },
       {{C::TransitStation, "2301", "ZZ"}}},
      {"a transit without a station",
       [](TavirFixture& f) {
         f.Rows("Transiti").push_back(Transit(2301, "2020-01-01", 4, nullptr));
       },
       {{C::TransitStation, "2301", ""}}},
      {"transits of a train with another validity",
       [](TavirFixture& f) {
         // Train 2301 exists, but not with a validity starting on 2020-01-02. Both stations are
         // known, so the missing train is the one possible cause, and each of the two transits
         // gets an entry of its own.
         f.Rows("Transiti").push_back(Transit(2301, "2020-01-02", 1, "MI"));
         f.Rows("Transiti").push_back(Transit(2301, "2020-01-02", 2, "TV"));
       },
       {{C::TransitTrain, "2301", "MI"}, {C::TransitTrain, "2301", "TV"}}},
      {"a train left out takes its contract and its transits along",
       [](TavirFixture& f) {
         // Only the category XX has no match of its own. The contract and the two transits have
         // known stations and fail because train 2307 is itself left out, so one bad key gives
         // four entries.
         f.Rows("Treni").push_back(Train(2307, "XX", 1, "MI", "BG"));
         f.Rows("AssociazioniDr").push_back(Contract("ZQ", 2307, "MI", "TV"));
         f.Rows("Transiti").push_back(Transit(2307, "2020-01-01", 1, "MI"));
         f.Rows("Transiti").push_back(Transit(2307, "2020-01-01", 2, "BG"));
       },
       {{C::TrainCategory, "2307", "XX"},
        {C::ContractTrain, "2307", "MI"},
        {C::TransitTrain, "2307", "MI"},
        {C::TransitTrain, "2307", "BG"}}},
  };
  // The unchanged fixture is the yardstick for every case. It has to be complete and leave nothing
  // out, or equality with its dump would prove nothing, hence ASSERT and not EXPECT.
  const auto whole = ReadFixture(TavirFixture());
  ASSERT_TRUE(whole->result.complete);
  ASSERT_TRUE(whole->result.leftOut.empty());
  const std::string expected = Dump(*whole->timetable);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TavirFixture fixture;
    c.change(fixture);
    const auto read = ReadFixture(fixture);
    EXPECT_TRUE(read->result.opened);
    EXPECT_TRUE(read->result.complete);
    EXPECT_EQ(read->result.leftOut, c.leftOut);
    EXPECT_TRUE(read->screen.messages.empty());
    // Equal dumps show that the added rows left no trace in the timetable, not even a partly
    // filled train.
    EXPECT_EQ(Dump(*read->timetable), expected);
  }
}

// A read that stops still tells what its finished steps left out.
TEST(LeftOutTally, AReadThatStopsKeepsWhatItsEarlierStepsLeftOut) {
  // The unknown category is met while the trains are read, and the missing table stops the read at
  // a later step. The entry for train 2302 must survive that stop.
  TavirFixture fixture;
  fixture.Rows("Treni").push_back(Train(2302, "XX", 1, "MI", "BG"));
  fixture.Remove("Transiti");
  const auto read = ReadFixture(fixture);
  EXPECT_TRUE(read->result.opened);
  EXPECT_FALSE(read->result.complete);
  EXPECT_EQ(read->result.leftOut, (LeftOutRows{{LeftOutCause::TrainCategory, "2302", "XX"}}));
}

TEST(LeftOutTally, TheSampleAndGeneratedDatabasesLeaveNothingOut) {
  const auto sample =
      ReadPath(std::string(std::getenv("FENWARA_SOURCE_DIR")) + "/samples/tavir-sample.mdb");
  EXPECT_TRUE(sample->result.complete);
  // Guards against an empty pass: a read that found no trains would leave nothing out either.
  EXPECT_GT(sample->timetable->Trains().size(), 100u);
  EXPECT_EQ(sample->result.leftOut, LeftOutRows{});
  for (const char* format : {"jet4", "jet3"}) {
    jetwrite::TavirOptions options;
    options.trains = 60;
    jetwrite::DescriptionSink sink;
    jetwrite::GenerateTavir(options, sink);
    json description = sink.Description();
    // The generator's description is the same kind of data for both formats; this field alone
    // decides which one is written.
    description["format"] = format;
    ScratchDir dir;
    const auto generated =
        ReadPath(testing::WriteDatabase(description, dir / "generated.mdb").string());
    EXPECT_TRUE(generated->result.complete) << format;
    EXPECT_EQ(generated->timetable->Trains().size(), 60u) << format;
    EXPECT_EQ(generated->result.leftOut, LeftOutRows{}) << format;
  }
}

TEST(LeftOutTally, KeysAreToldInTheFormTheyAreStoredIn) {
  using jet::JetType;
  // The value's members are type, integer, real and text, in that order. Each case fills the one
  // its type uses, and KeyText has to pick it by the type.
  struct Case {
    jet::JetValueView value;
    std::string text;
  };
  // A date is a count of days from 1899-12-30, so 43831.0 is 2020/01/01. Null and Other have no
  // text form and give an empty string.
  const Case cases[] = {
      {{JetType::Long, -2301, 0.0, {}}, "-2301"},
      {{JetType::Integer, 12, 0.0, {}}, "12"},
      {{JetType::Text, 0, 0.0, "Milano C.le"}, "Milano C.le"},
      {{JetType::Double, 0, 2.5, {}}, "2.5"},
      {{JetType::Date, 0, 43831.0, {}}, "2020/01/01"},
      {{JetType::Null, 0, 0.0, {}}, ""},
      {{JetType::Other, 0, 0.0, {}}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyText(c.value), c.text) << static_cast<int>(c.value.type);
  }
}

}  // namespace
}  // namespace fenwara
