/*
 * Checks that WithStorageOrderTieBreak ends a plain SELECT's ordering with the row id of each
 * table in FROM, or returns no value when the statement has to stay as it is. Each case compares
 * the complete text, so spacing counts too.
 */
#include "jet/storage_order.h"

#include <gtest/gtest.h>

#include <ostream>

namespace fenwara::jet {
namespace {

struct RewriteCase {
  const char* sql;
  const char* expected;  // nullptr: left as written
};

// How the case reads in test names and failure messages.
void PrintTo(const RewriteCase& c, std::ostream* os) {
  *os << '"' << c.sql << '"';
}

class StorageOrderTest : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(StorageOrderTest, AppendsTheStorageOrderOfEveryTableInFromOrder) {
  const RewriteCase c = GetParam();
  const std::optional<std::string> rewritten = WithStorageOrderTieBreak(c.sql, "_rowid_");
  if (c.expected == nullptr) {
    // The message is evaluated only when the check fails, which means a value is present to
    // dereference.
    EXPECT_FALSE(rewritten.has_value()) << *rewritten;
  } else {
    // ASSERT leaves the test here when there is no value, since the next line dereferences it.
    ASSERT_TRUE(rewritten.has_value());
    EXPECT_EQ(*rewritten, c.expected);
  }
}

// An alias takes the place of the table name, so Stazioni AS s gives s._rowid_. Existing sort keys
// stay in front and the new ones only break ties; trailing blanks go. An ORDER BY inside a
// subquery does not count as the statement's own.
INSTANTIATE_TEST_SUITE_P(
    Texts, StorageOrderTest,
    ::testing::Values(
        RewriteCase{"SELECT ValidoDa, ValidoA FROM orario",
                    "SELECT ValidoDa, ValidoA FROM orario ORDER BY orario._rowid_"},
        RewriteCase{"SELECT a.x FROM T1, Stazioni AS s, [Long Name] ln WHERE s.k = a.k",
                    "SELECT a.x FROM T1, Stazioni AS s, [Long Name] ln WHERE s.k = a.k ORDER BY "
                    "T1._rowid_, s._rowid_, ln._rowid_"},
        RewriteCase{"SELECT * FROM t, u WHERE t.a = 'x, y' ORDER BY t.a DESC, u.b  ",
                    "SELECT * FROM t, u WHERE t.a = 'x, y' ORDER BY t.a DESC, u.b, t._rowid_, "
                    "u._rowid_"},
        RewriteCase{"select * from t where t.a in (select b from u order by b)",
                    "select * from t where t.a in (select b from u order by b) ORDER BY "
                    "t._rowid_"},
        RewriteCase{"SELECT DISTINCT a FROM t", nullptr},
        RewriteCase{"SELECT a FROM t GROUP BY a", nullptr},
        RewriteCase{"SELECT a FROM t LIMIT 3", nullptr},
        RewriteCase{"SELECT a FROM t INNER JOIN u ON t.a = u.a", nullptr},
        RewriteCase{"SELECT a FROM (SELECT a FROM t)", nullptr},
        RewriteCase{"SELECT a FROM t UNION SELECT a FROM u", nullptr},
        RewriteCase{"SELECT 'open FROM t", nullptr}, RewriteCase{"SELECT 1", nullptr}));

}  // namespace
}  // namespace fenwara::jet
