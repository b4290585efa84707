#pragma once

#include <memory>

#include "jet/jet_engine.h"
#include "jet/table_store.h"

namespace fenwara::jet {

struct DatabaseState {
  std::unique_ptr<CTableStore> store;  // null once closed
};

struct StatementState {
  std::shared_ptr<DatabaseState> database;
  ParsedQuery query;  // owns its SQL statement
};

}  // namespace fenwara::jet
