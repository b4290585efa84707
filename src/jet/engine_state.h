#pragma once

#include <memory>

#include "jet/jet_engine.h"
#include "jet/plan_executor.h"
#include "jet/read_ahead.h"
#include "jet/table_catalog.h"

namespace fenwara::jet {

struct DatabaseState {
  std::unique_ptr<CTableCatalog> catalog;  // null once closed
  std::unique_ptr<CReadAhead> readAhead;   // while plans are read ahead

  // The catalog for the caller's own use: any reading ahead has ended first.
  CTableCatalog& OwnCatalog() {
    if (readAhead) {
      readAhead->WaitUntilDone();
    }
    return *catalog;
  }
  void Close() {
    readAhead.reset();
    catalog.reset();
  }
};

struct StatementState {
  std::shared_ptr<DatabaseState> database;
  const CStatementPlan* source = nullptr;
  BoundPlan plan;
};

}  // namespace fenwara::jet
