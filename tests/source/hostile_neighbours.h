#pragma once

// The bundled sample's tables among the tables an office's database collects over the years:
// names SQLite reserves or rejects, reserved words, quotes, brackets, blanks, letters outside
// code page 1252, names equal after case folding or after '?' substitution, the engine's own
// naming pattern, every column type; and such columns added after the columns of the sample's
// own tables. None of it is named by the four queries, so none of it may change the reading.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fenwara::testing {

inline nlohmann::json SampleDescription() {
  std::ifstream in(std::string(std::getenv("FENWARA_SOURCE_DIR")) + "/samples/tavir-sample.json");
  return nlohmann::json::parse(in);
}

inline nlohmann::json HostileTable(const std::string& name, nlohmann::json columns, int rows) {
  nlohmann::json table = {{"name", name}, {"columns", columns}, {"rows", nlohmann::json::array()}};
  for (int r = 0; r < rows; ++r) {
    nlohmann::json row = nlohmann::json::array();
    for (const nlohmann::json& column : columns) {
      const std::string type = column["type"];
      if (r % 3 == 2) {
        row.push_back(type == "boolean" ? nlohmann::json(false) : nlohmann::json(nullptr));
      } else if (type == "text" || type == "memo") {
        row.push_back("valore " + std::to_string(r) + " «àèìòù€»");
      } else if (type == "datetime") {
        row.push_back("2021-03-0" + std::to_string(1 + r % 9) + "T12:34:56");
      } else if (type == "boolean") {
        row.push_back(true);
      } else if (type == "single" || type == "double" || type == "currency") {
        row.push_back(r + 0.25);
      } else {
        row.push_back(r % 200);
      }
    }
    table["rows"].push_back(row);
  }
  return table;
}

inline nlohmann::json AllTypes() {
  nlohmann::json columns = nlohmann::json::array();
  for (const char* type :
       {"byte", "integer", "long", "single", "double", "currency", "boolean", "datetime", "memo"}) {
    columns.push_back({{"name", std::string("Campo ") + type}, {"type", type}});
  }
  columns.push_back({{"name", "Testo"}, {"type", "text"}, {"size", 255}});
  return columns;
}

// Extra columns of every type after the sample's own in each of its tables, each row given
// values for them.
inline void AddHostileColumns(nlohmann::json& table) {
  const nlohmann::json extra =
      nlohmann::json::array({{{"name", "rowid"}, {"type", "long"}},
                             {{"name", "_rowid_"}, {"type", "text"}, {"size", 20}},
                             {{"name", "c0"}, {"type", "double"}},
                             {{"name", "Ωa"}, {"type", "text"}, {"size", 10}},
                             {{"name", "Σa"}, {"type", "memo"}},
                             {{"name", "sqlite_x"}, {"type", "boolean"}},
                             {{"name", "Nota [interna] \"vecchia\""}, {"type", "currency"}}});
  for (const nlohmann::json& column : extra) {
    table["columns"].push_back(column);
  }
  int r = 0;
  for (nlohmann::json& row : table["rows"]) {
    row.push_back(r);
    row.push_back("x" + std::to_string(r));
    row.push_back(r * 0.5);
    row.push_back("Ω" + std::to_string(r % 7));
    row.push_back(std::string(static_cast<std::size_t>(100 + r % 300), 'm'));
    row.push_back(r % 2 == 0);
    row.push_back(r % 5 == 0 ? nlohmann::json(nullptr) : nlohmann::json(r * 3));
    ++r;
  }
}

inline nlohmann::json SampleAmongHostileNeighbours() {
  using nlohmann::json;
  const json sample = SampleDescription();
  json tables = json::array();
  tables.push_back(HostileTable(
      "sqlite_note", json::array({{{"name", "nota"}, {"type", "text"}, {"size", 50}}}), 4));
  tables.push_back(HostileTable("Select",
                                json::array({{{"name", "From"}, {"type", "long"}},
                                             {{"name", "Where"}, {"type", "text"}, {"size", 50}}}),
                                3));
  tables.push_back(HostileTable("Tabella \"tra virgolette\" e 'apici'", AllTypes(), 20));
  bool first = true;
  for (json table : sample["tables"]) {
    AddHostileColumns(table);
    tables.push_back(table);
    if (first) {
      tables.push_back(HostileTable("Ωa", AllTypes(), 5));
      tables.push_back(HostileTable("Σa", AllTypes(), 5));
      tables.push_back(HostileTable("Note città", AllTypes(), 2));
      tables.push_back(HostileTable("NOTE CITTÀ", AllTypes(), 2));  // equal under Jet's folding
      first = false;
    }
  }
  tables.push_back(HostileTable("t0_0", AllTypes(), 3));
  tables.push_back(HostileTable("Copia di [Treni] con spazi", AllTypes(), 600));
  tables.push_back(HostileTable("Città € ÿ",
                                json::array({{{"name", "Ωa"}, {"type", "text"}, {"size", 40}},
                                             {{"name", "Σa"}, {"type", "long"}},
                                             {{"name", "?a"}, {"type", "long"}}}),
                                3));
  return {{"format", sample["format"]}, {"tables", tables}};
}

}  // namespace fenwara::testing
