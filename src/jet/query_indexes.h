#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fenwara::jet {

struct IndexRequest {
  std::string table;
  std::vector<std::string> columns;
};

// The indexes that let the SQL engine run a plain query (see ParsePlainSelect) without a sort
// and without building a temporary index every time it runs:
//  - when every ORDER BY term is a column of the first table of the FROM list, one index on
//    those columns of that table; its entries end with the rowid, so the storage-order
//    tie-break comes for free;
//  - for each equality "a.x = b.y" of a WHERE made only of AND-ed terms, an index on the
//    column of the side that is not the first table (the tables after the first are looked up,
//    the first is walked).
// Only bare names are considered; anything else asks for nothing and the query runs as before.
std::vector<IndexRequest> IndexesForQuery(std::string_view sql);

}  // namespace fenwara::jet
