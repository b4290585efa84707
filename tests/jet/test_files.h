#pragma once

// Files and processes for tests of the Jet reading: the Access-made samples kept with the tests,
// scratch folders, fixture databases written by the project's Jet writer, and the reader children.

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "jet/jet_engine.h"
#include "jetwrite/jet_write.h"

namespace fenwara::testing {

inline std::filesystem::path AccessSamples() {
  return std::filesystem::path(std::getenv("FENWARA_SOURCE_DIR")) / "tests" / "data" /
         "jet-samples";
}

// One table read by a plan: the named columns (all of them when none is named), the rows whose
// text column equals a literal (when a column is given), in the order of the named columns.
struct TableQuery {
  std::string table;
  std::vector<std::string> columns{};
  std::pair<std::string, std::string> textEquals{};
  std::vector<std::string> orderBy{};
};

// The plan of the query, with the SQL text a message quotes for it.
inline jet::CStatementPlan TablePlan(const TableQuery& query) {
  auto list = [](const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
      text += (text.empty() ? "" : ", ") + name;
    }
    return text;
  };
  jet::CStatementPlan plan;
  plan.sql = "SELECT " + (query.columns.empty() ? std::string("*") : list(query.columns)) +
             " FROM " + query.table;
  plan.from = {{query.table, {}}};
  plan.selectAll = query.columns.empty();
  for (const std::string& column : query.columns) {
    plan.select.push_back({0, column, false});
  }
  if (!query.textEquals.first.empty()) {
    plan.sql += " WHERE " + query.textEquals.first + " = '" + query.textEquals.second + "'";
    plan.where.push_back(
        {{0, query.textEquals.first, false}, std::nullopt, query.textEquals.second});
  }
  if (!query.orderBy.empty()) {
    plan.sql += " ORDER BY " + list(query.orderBy);
    for (const std::string& column : query.orderBy) {
      plan.orderBy.push_back({0, column, false});
    }
  }
  return plan;
}

// Every row of a statement's result, each value with its tag; a failure of the engine
// propagates.
inline std::vector<std::vector<jet::JetValue>> ResultRows(jet::CJetDatabase& database,
                                                          const jet::CStatementPlan& plan) {
  auto rows = database.Prepare(plan)->OpenResultSet();
  std::vector<std::vector<jet::JetValue>> result;
  for (; !rows->IsEOF(); rows->MoveNext()) {
    std::vector<jet::JetValue>& row = result.emplace_back();
    for (int n = 0; n < rows->ColumnCount(); ++n) {
      row.push_back(rows->GetColumn(n));
    }
  }
  return result;
}

inline jet::EngineOptions TestEngineOptions() {
  jet::EngineOptions options;
  options.readerPath = FENWARA_JET_READER_PATH;
  return options;
}

// A fresh folder, removed with everything in it at the end of the test.
class ScratchDir {
 public:
  ScratchDir() {
    std::random_device random;
    m_path = std::filesystem::temp_directory_path() /
             ("fenwara-reading-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(m_path);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};

inline std::filesystem::path WriteDatabase(const nlohmann::json& description,
                                           const std::filesystem::path& output) {
  jetwrite::WriteJetFile(description, output);
  return output;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::string bytes(std::filesystem::file_size(path), '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Processes whose parent is this test process.
inline int LiveChildren() {
  int count = 0;
  const std::string self = std::to_string(::getpid());
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream status(entry.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("PPid:", 0) == 0) {
        const std::string parent = line.substr(line.find_first_not_of(" \t", 5));
        count += parent == self ? 1 : 0;
        break;
      }
    }
  }
  return count;
}

// Processor time spent so far by the reader children that have ended. A hang is judged by it,
// as the engine's watchdog does: the wall clock of a loaded machine says nothing about a hang.
inline std::chrono::milliseconds ReadersProcessorTime() {
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  const auto millis = [](const timeval& time) {
    return std::chrono::milliseconds(time.tv_sec * 1000 + time.tv_usec / 1000);
  };
  return millis(usage.ru_utime) + millis(usage.ru_stime);
}

}  // namespace fenwara::testing
