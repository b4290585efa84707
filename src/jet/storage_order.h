#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fenwara::jet {

// Jet returns the rows of a query in the storage order of the first table of its FROM list,
// then of the tables after it, wherever its ORDER BY leaves the order open. The SQL engine
// promises no order at all, so the text it runs gets those storage orders appended to its
// ORDER BY (or an ORDER BY of them), as qualifier.rowidName for each table in FROM order.
//
// Only the plain form "SELECT ... FROM t [AS a], ... [WHERE ...] [ORDER BY ...]" is
// rewritten; any other text gives nothing and runs as written.
std::optional<std::string> WithStorageOrderTieBreak(std::string_view sql,
                                                    std::string_view rowidName);

}  // namespace fenwara::jet
