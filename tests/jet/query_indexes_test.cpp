#include "jet/query_indexes.h"

#include <gtest/gtest.h>

#include <ostream>

namespace fenwara::jet {
namespace {

// Each index written as table(column,column).
std::vector<std::string> Described(const std::vector<IndexRequest>& requests) {
  std::vector<std::string> texts;
  for (const IndexRequest& request : requests) {
    std::string text = request.table + "(";
    for (const std::string& column : request.columns) {
      text += (&column == &request.columns.front() ? "" : ",") + column;
    }
    texts.push_back(text + ")");
  }
  return texts;
}

struct IndexCase {
  const char* sql;
  std::vector<std::string> expected;
};

// How the case reads in test names and failure messages.
void PrintTo(const IndexCase& c, std::ostream* os) {
  *os << '"' << c.sql << '"';
}

class QueryIndexesTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(QueryIndexesTest, AsksForTheOrderOfTheFirstTableAndTheLookupsOfTheOthers) {
  EXPECT_EQ(Described(IndexesForQuery(GetParam().sql)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QueryIndexesTest,
    ::testing::Values(
        IndexCase{"SELECT T.a, S.n FROM Transiti AS T, Stazioni AS S WHERE S.k = T.k "
                  "ORDER BY T.a, t.b ASC, T.c",
                  {"Transiti(a,b,c)", "Stazioni(k)"}},
        // A table joined twice under two names needs its index once.
        IndexCase{"SELECT x FROM Treni, Stazioni AS i, Stazioni f WHERE i.S = Treni.O AND "
                  "Treni.D = f.s AND Treni.dr = 'ZQ'",
                  {"Stazioni(S)"}},
        // The first table is walked in storage order: its own join column needs nothing.
        IndexCase{"SELECT x FROM A, B WHERE A.k = B.k", {"B(k)"}},
        // An ORDER BY that is not made of the first table's columns alone asks for nothing.
        IndexCase{"SELECT x FROM A, B WHERE A.k = B.k ORDER BY A.x, B.y", {"B(k)"}},
        IndexCase{"SELECT x FROM A ORDER BY A.x DESC", {}},
        IndexCase{"SELECT x FROM A ORDER BY x", {}},
        IndexCase{"SELECT x FROM A ORDER BY A.x + 1", {}},
        IndexCase{"SELECT x FROM A ORDER BY A.x COLLATE BINARY", {}},
        // Conditions that are not a plain conjunction of equalities.
        IndexCase{"SELECT x FROM A, B WHERE A.k = B.k OR A.j = B.j", {}},
        IndexCase{"SELECT x FROM A, B WHERE (A.k = B.k)", {}},
        IndexCase{"SELECT x FROM A, B WHERE A.k < B.k", {}},
        IndexCase{"SELECT x FROM A, B WHERE A.k = B.k + 1", {}},
        IndexCase{"SELECT x FROM A, [B b] AS b WHERE A.k = b.k", {}},
        // Forms that are not plain selects.
        IndexCase{"SELECT x FROM A INNER JOIN B ON A.k = B.k ORDER BY A.x", {}},
        IndexCase{"SELECT DISTINCT x FROM A ORDER BY A.x", {}},
        IndexCase{"SELECT 'open FROM A ORDER BY A.x", {}}));

}  // namespace
}  // namespace fenwara::jet
