#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "jet/jet_engine.h"
#include "jet/reader_process.h"
#include "jet/table_store.h"

namespace fenwara::jet {

struct DatabaseState {
  std::filesystem::path readerPath;
  ReaderLimits limits;
  std::string absolutePath;
  std::unique_ptr<CTableStore> store;  // null once closed
};

struct StatementState {
  std::shared_ptr<DatabaseState> database;
  ParsedQuery query;

  ~StatementState() { sqlite3_finalize(query.statement); }
};

}  // namespace fenwara::jet
