// The rows a plan's key conditions leave out: which driving rows, under which condition's cause,
// by which values; and that keeping them changes nothing of the result.

#include "jet/plan_executor.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "jet/jet_engine.h"
#include "jet/test_files.h"

namespace fenwara::jet {
namespace {

using nlohmann::json;
using testing::ScratchDir;
using testing::TestEngineOptions;

constexpr int kCategory = 1;
constexpr int kVector = 2;

// SELECT D.N, Cat.Name, Vec.Bits FROM D, Cat, Vec WHERE D.K = 'ZQ' AND Cat.C = D.C AND
// Vec.V = D.V, leaving rows out under kCategory and, when `vectorCounted`, kVector.
CStatementPlan Plan(bool vectorCounted) {
  CStatementPlan plan;
  plan.sql =
      "SELECT D.N, Cat.Name, Vec.Bits FROM D, Cat, Vec WHERE D.K = 'ZQ' AND Cat.C = D.C "
      "AND Vec.V = D.V";
  plan.from = {{"D", {}}, {"Cat", {}}, {"Vec", {}}};
  plan.select = {{0, "N"}, {1, "Name"}, {2, "Bits"}};
  plan.where = {{{0, "K"}, std::nullopt, "ZQ"},
                {{1, "C"}, PlanColumn{0, "C"}, {}, kCategory},
                {{2, "V"}, PlanColumn{0, "V"}, {}, vectorCounted ? kVector : 0}};
  plan.leftOutKeys = {{0, "N"}};
  return plan;
}

json Tables(const json& driving) {
  return json::array(
      {{{"name", "D"},
        {"columns", json::array({{{"name", "N"}, {"type", "long"}},
                                 {{"name", "C"}, {"type", "text"}, {"size", 10}},
                                 {{"name", "V"}, {"type", "long"}},
                                 {{"name", "K"}, {"type", "text"}, {"size", 2}}})},
        {"rows", driving}},
       {{"name", "Cat"},
        {"columns", json::array({{{"name", "C"}, {"type", "text"}, {"size", 10}},
                                 {{"name", "Name"}, {"type", "text"}, {"size", 50}}})},
        {"rows",
         json::array({json::array({"REG", "Regionale"}), json::array({"IC", "Intercity"})})}},
       {{"name", "Vec"},
        {"columns", json::array({{{"name", "V"}, {"type", "long"}},
                                 {{"name", "Bits"}, {"type", "text"}, {"size", 20}}})},
        {"rows", json::array({json::array({1, "1111100"}), json::array({2, "0000011"})})}}});
}

// A left-out row as its three values read: cause, N, the value without a match ("" for Null).
struct Kept {
  std::int64_t cause;
  std::int64_t train;
  std::string value;
  bool operator==(const Kept&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Kept& kept) {
  return out << "{" << kept.cause << ", " << kept.train << ", \"" << kept.value << "\"}";
}

std::string Spelled(const JetValueView& value) {
  switch (value.type) {
    case JetType::Long:
      return std::to_string(value.integer);
    case JetType::Text:
      return std::string(value.text);
    default:
      return "";
  }
}

struct PlanRun {
  std::vector<std::int64_t> emitted;  // N of every result row, in order
  std::vector<Kept> leftOut;
};

PlanRun RunOver(const json& driving, bool vectorCounted) {
  ScratchDir dir;
  const auto path =
      testing::WriteDatabase({{"format", "jet4"}, {"tables", Tables(driving)}}, dir / "plan.mdb");
  CJetEngine engine(TestEngineOptions());
  auto database = engine.OpenDatabase(path.string());
  auto rows = database->Prepare(Plan(vectorCounted))->OpenResultSet();
  PlanRun run;
  for (; !rows->IsEOF(); rows->MoveNext()) {
    run.emitted.push_back(rows->GetColumn(0).integer);
  }
  const CRowSnapshot& leftOut = rows->LeftOut();
  for (std::size_t row = 0; row < leftOut.RowCount(); ++row) {
    EXPECT_EQ(leftOut.ViewAt(row, 1).type, JetType::Long);
    run.leftOut.push_back({leftOut.ViewAt(row, 0).integer, leftOut.ViewAt(row, 1).integer,
                           Spelled(leftOut.ViewAt(row, 2))});
  }
  return run;
}

TEST(PlanExecutorLeftOut, EachDrivingRowWithoutAMatchIsKeptUnderTheFirstConditionItFails) {
  struct Case {
    const char* name;
    json row;  // N, C, V, K
    bool emitted;
    std::vector<Kept> leftOut;
  };
  const Case cases[] = {
      {"both keys match", {10, "REG", 1, "ZQ"}, true, {}},
      {"keys match ignoring letter case", {11, "reg", 2, "ZQ"}, true, {}},
      {"category missing", {12, "XX", 1, "ZQ"}, false, {{kCategory, 12, "XX"}}},
      {"vector missing", {13, "IC", 9, "ZQ"}, false, {{kVector, 13, "9"}}},
      {"both missing: the first condition", {14, "XX", 9, "ZQ"}, false, {{kCategory, 14, "XX"}}},
      {"Null category", {15, nullptr, 1, "ZQ"}, false, {{kCategory, 15, ""}}},
      {"Null vector", {16, "IC", nullptr, "ZQ"}, false, {{kVector, 16, ""}}},
      {"another kind of row: filtered, not left out", {17, "XX", 9, "AB"}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanRun run = RunOver(json::array({c.row}), true);
    EXPECT_EQ(run.emitted.size(), c.emitted ? 1u : 0u);
    EXPECT_EQ(run.leftOut, c.leftOut);
  }
}

// All the cases in one table: the result is the same rows in the same order whether the
// lookups keep what they leave out or not, and the rows left out come in stored order.
TEST(PlanExecutorLeftOut, KeepingTheRowsLeftOutChangesNothingOfTheResult) {
  const json driving =
      json::array({json::array({12, "XX", 1, "ZQ"}), json::array({10, "REG", 1, "ZQ"}),
                   json::array({13, "IC", 9, "ZQ"}), json::array({17, "XX", 9, "AB"}),
                   json::array({11, "ic", 2, "ZQ"}), json::array({15, nullptr, 1, "ZQ"})});
  const PlanRun counted = RunOver(driving, true);
  const PlanRun partly = RunOver(driving, false);
  EXPECT_EQ(counted.emitted, (std::vector<std::int64_t>{10, 11}));
  EXPECT_EQ(partly.emitted, counted.emitted);
  EXPECT_EQ(counted.leftOut,
            (std::vector<Kept>{{kCategory, 12, "XX"}, {kVector, 13, "9"}, {kCategory, 15, ""}}));
  // A condition without a cause keeps nothing of what it leaves out.
  EXPECT_EQ(partly.leftOut, (std::vector<Kept>{{kCategory, 12, "XX"}, {kCategory, 15, ""}}));
}

}  // namespace
}  // namespace fenwara::jet
