#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Streaming form of the writer: tables are declared one after the other and their rows handed
// over one at a time, so that databases of any size are written without holding their rows.
namespace fenwara::jetwrite {

enum class JetVersion { kJet3, kJet4 };

struct ColumnDefinition {
  std::string name;
  std::string type;  // byte, integer, long, single, double, currency, boolean, datetime, text, memo
  int size = 0;      // characters, text columns only
};

class JetDatabaseWriter {
 public:
  // Nothing appears at `output` until Finish succeeds.
  JetDatabaseWriter(JetVersion version, const std::filesystem::path& output);
  ~JetDatabaseWriter();
  JetDatabaseWriter(const JetDatabaseWriter&) = delete;
  JetDatabaseWriter& operator=(const JetDatabaseWriter&) = delete;

  // Ends the previous table, if any, and starts a new one.
  void BeginTable(const std::string& name, const std::vector<ColumnDefinition>& columns);
  // One JSON array with a value per column, in the JSON description's value forms.
  void AddRow(const nlohmann::json& row);
  // A row stored in its place among the others, flagged deleted: readers pass over it and the
  // table's row count leaves it out.
  void AddDeletedRow(const nlohmann::json& row);
  // Writes the catalogue and the table definitions and moves the file into place.
  void Finish();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fenwara::jetwrite
