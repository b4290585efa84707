#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace fenwara::jet {

// A column as a statement names it: the item of its FROM list and the column name, both as
// the SQL text writes them. An unqualified name (qualified = false) is sought in every table.
struct PlanColumn {
  std::size_t from = 0;
  std::string column;
  bool qualified = true;
};

// One AND-ed condition of the WHERE clause, in the order the text writes it: two columns that
// are equal, or a column equal to a text literal.
struct PlanCondition {
  PlanColumn left;
  std::optional<PlanColumn> right;
  std::string literal;  // when right is empty
  // For a key condition: the cause the driving rows it finds no match for are kept under (see
  // PlanResult::leftOut); 0 keeps nothing of them.
  int leftOutCause = 0;
};

// An item of the FROM list: the table and, when it has one, its alias.
struct PlanTable {
  std::string table;
  std::string alias;
};

// One statement, declared beside its SQL text, in the one shape the conversion needs: the
// first table of the FROM list drives, every further one is looked up by one key equal to a
// column of the first; literal conditions filter the first; the order is by columns of the
// first, ties (and a statement without ORDER BY) kept in stored order, the first table's
// first, then each looked-up table's in FROM order.
struct CStatementPlan {
  std::string sql;  // as messages quote it
  std::vector<PlanTable> from{};
  std::vector<PlanColumn> select{};
  std::vector<PlanCondition> where{};
  std::vector<PlanColumn> orderBy{};
  // The first table's columns that name a driving row a key condition leaves out.
  std::vector<PlanColumn> leftOutKeys{};
  // Every column of the one table, in definition order, in place of select.
  bool selectAll = false;
};

}  // namespace fenwara::jet
