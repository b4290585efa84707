#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "jet/row_snapshot.h"
#include "jet/statement_plan.h"
#include "jet/table_catalog.h"

namespace fenwara::jet {

// A column of the file: the FROM item that names it and its position in the table.
struct BoundColumn {
  std::size_t from = 0;
  std::size_t position = 0;
};

// A plan with every name found in the file.
struct BoundPlan {
  std::vector<std::size_t> tables;  // the catalog table of each FROM item
  std::vector<BoundColumn> select;
  // For FROM item k > 0 (at k - 1): its key column and the first table's column it equals.
  struct Lookup {
    BoundColumn key;
    BoundColumn driving;
    int leftOutCause = 0;
  };
  std::vector<Lookup> lookups;
  struct Filter {
    BoundColumn column;
    std::string literal;
  };
  std::vector<Filter> filters;
  std::vector<BoundColumn> orderBy;
  std::vector<BoundColumn> leftOutKeys;
};

// Finds the plan's tables and columns, reading their definitions, and checks that the plan has
// the shape the executor runs. Names missing from the file throw JetError with the description
// that quotes them as the SQL text writes them, the first in the text's order.
BoundPlan BindPlan(const CStatementPlan& plan, CTableCatalog& catalog);

// The result of a plan: its rows, and the order to read them in when it is not the order they
// were kept in.
struct PlanResult {
  CRowSnapshot rows;
  std::size_t columns = 0;
  std::vector<std::uint32_t> order;  // empty: as kept
  // The driving rows a key condition left out (a Null key matches nothing), one row each in
  // stored order, kept under the first condition in FROM order that found no match when that
  // condition has a cause: the cause (Long), the plan's leftOutKeys, then the driving value that
  // found no match. Rows a literal condition filters out are not among them.
  CRowSnapshot leftOut;
};

// Runs the plan over the rows the readers send; reading failures throw JetError.
void RunPlan(const BoundPlan& plan, CTableCatalog& catalog, PlanResult& result);

}  // namespace fenwara::jet
