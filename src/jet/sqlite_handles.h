#pragma once

#include <sqlite3.h>

#include <memory>

namespace fenwara::jet {

// Owners of the SQL engine's objects. A connection closed while statements of it live is
// closed once the last of them is finalized (sqlite3_close_v2), so the two may end in any order.
struct ConnectionCloser {
  void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using SqliteConnection = std::unique_ptr<sqlite3, ConnectionCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

}  // namespace fenwara::jet
