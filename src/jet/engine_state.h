#pragma once

#include <memory>

#include "jet/jet_engine.h"
#include "jet/plan_executor.h"
#include "jet/table_catalog.h"

namespace fenwara::jet {

struct DatabaseState {
  std::unique_ptr<CTableCatalog> catalog;  // null once closed
};

struct StatementState {
  std::shared_ptr<DatabaseState> database;
  BoundPlan plan;
};

}  // namespace fenwara::jet
