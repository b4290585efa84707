#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "jet_database_writer.h"

// Deterministic TAVIR-shaped timetables of the fictional region of Lendra, at any scale:
// the period, categories, stations, running-day vectors, trains, contracts and transits in the
// tables and columns the converter reads.
namespace fenwara::jetwrite {

struct TavirOptions {
  int trains = 150;
  std::uint64_t seed = 1;
  int period_days = 182;  // from 2019-12-15
};

// Where the generated tables go: a database being written, or a JSON description.
class TableSink {
 public:
  virtual ~TableSink() = default;
  virtual void BeginTable(const std::string& name,
                          const std::vector<ColumnDefinition>& columns) = 0;
  virtual void AddRow(const nlohmann::json& row) = 0;
};

void GenerateTavir(const TavirOptions& options, TableSink& sink);

// Builds the JSON description of the documented format (format "jet4").
class DescriptionSink : public TableSink {
 public:
  void BeginTable(const std::string& name, const std::vector<ColumnDefinition>& columns) override;
  void AddRow(const nlohmann::json& row) override;
  nlohmann::json Description() const;

 private:
  nlohmann::json tables_ = nlohmann::json::array();
};

class DatabaseSink : public TableSink {
 public:
  explicit DatabaseSink(JetDatabaseWriter& writer) : writer_(writer) {}
  void BeginTable(const std::string& name, const std::vector<ColumnDefinition>& columns) override {
    writer_.BeginTable(name, columns);
  }
  void AddRow(const nlohmann::json& row) override { writer_.AddRow(row); }

 private:
  JetDatabaseWriter& writer_;
};

}  // namespace fenwara::jetwrite
