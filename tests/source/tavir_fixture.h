/*
 * Keeps the whole database as one JSON description in memory. The constructor fills it table by
 * table through Add, tests alter it through the references that Rows, Columns and Table return,
 * and Write turns its present state into a file. Changes made after Write therefore do not reach a
 * file already written, and copies of a fixture can be changed independently.
 */
#pragma once

// A small TAVIR database described for the Jet fixture writer: the seven tables the reading
// queries, with a complete little timetable that tests change row by row.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "jet/test_files.h"

namespace fenwara::testing {

inline nlohmann::json TextColumn(const std::string& name, int size = 100) {
  return {{"name", name}, {"type", "text"}, {"size", size}};
}
inline nlohmann::json TypedColumn(const std::string& name, const std::string& type) {
  return {{"name", name}, {"type", type}};
}

// Tests address cells by position, so the column order matters: in Transiti 5 is Progr, 6 is
// Stazione and 9 is Metri, and in AssociazioniDr 0 is dr. A column put in between shifts them.
class TavirFixture {
 public:
  // Period 1 to 7 January 2020; two trains (2301 Milano-Bergamo on weekdays, 10 back on the
  // weekend), one 'ZQ' contract for 2301, its three transits stored in the order 3, 1, 2.
  TavirFixture() {
    using nlohmann::json;
    Add("orario", {TypedColumn("ValidoDa", "datetime"), TypedColumn("ValidoA", "datetime")},
        {{"2020-01-01", "2020-01-07"}});
    // Times are seconds from midnight and may exceed a day: 21600 is 6:00, and 90000 is 1:00 on
    // the day after the departure at 86340, or 23:59.
    Add("Treni",
        {TypedColumn("Treno", "long"), TextColumn("Classifica", 10),
         TypedColumn("ValidoDa", "datetime"), TypedColumn("ValidoA", "datetime"),
         TypedColumn("Circola", "long"), TextColumn("Origine"), TextColumn("Destinazione"),
         TypedColumn("Metri", "long"), TypedColumn("OraPartenza", "long"),
         TypedColumn("OraArrivo", "long")},
        {{2301, "REG", "2020-01-01", "2020-01-07", 1, "MI", "BG", 52000, 21600, 25260},
         {10, "IC", "2020-01-04", "2020-01-05", 2, "BG", "MI", 51000, 86340, 90000}});
    Add("Classifica", {TextColumn("Classifica", 10), TextColumn("Descrizione", 255)},
        {{"REG", "Regionale"}, {"IC", "Intercity"}});
    // Each digit stands for one day of the period, so the seven digits match the seven days in
    // orario.
    Add("VettoriCircola", {TypedColumn("Circola", "long"), TypedColumn("Vettore", "memo")},
        {{1, "1110011"}, {2, "0001100"}});
    Add("Stazioni", {TextColumn("Stazione"), TextColumn("Nome")},
        {{"MI", "Milano Centrale"}, {"BG", "Bergamo"}, {"TV", "Treviglio"}});
    // The train is named by its full run, MI to BG, while StazioneDa and StazioneA give the
    // shorter stretch MI to TV.
    Add("AssociazioniDr",
        {TextColumn("dr", 2), TypedColumn("Treno", "long"), TypedColumn("ValidoDa", "datetime"),
         TypedColumn("ValidoA", "datetime"), TextColumn("Origine"), TextColumn("Destinazione"),
         TypedColumn("Metri", "long"), TypedColumn("OraPartenza", "long"),
         TypedColumn("OraArrivo", "long"), TextColumn("StazioneDa"), TextColumn("StazioneA")},
        {{"ZQ", 2301, "2020-01-01", "2020-01-07", "MI", "BG", 30000, 21600, 23400, "MI", "TV"}});
    // The rows are out of order so that a read which does not sort by Progr is noticed.
    Add("Transiti",
        {TypedColumn("Treno", "long"), TypedColumn("ValidoDa", "datetime"),
         TypedColumn("ValidoA", "datetime"), TextColumn("Origine"), TextColumn("Destinazione"),
         TypedColumn("Progr", "long"), TextColumn("Stazione"), TypedColumn("OraArrivo", "long"),
         TypedColumn("OraPartenza", "long"), TypedColumn("Metri", "long"),
         TextColumn("TipoFermata", 20)},
        {{2301, "2020-01-01", "2020-01-07", "MI", "BG", 3, "BG", 25260, 25260, 52000, "A"},
         {2301, "2020-01-01", "2020-01-07", "MI", "BG", 1, "MI", 21600, 21600, 0, "P"},
         {2301, "2020-01-01", "2020-01-07", "MI", "BG", 2, "TV", 23400, 23460, 30000, "Transito"}});
  }

  nlohmann::json& Rows(const std::string& table) { return Table(table)["rows"]; }
  nlohmann::json& Columns(const std::string& table) { return Table(table)["columns"]; }
  // The reference points into the description: it carries changes straight into it, and it must
  // not be used after Remove, which shifts the tables. An unknown name throws, so a misspelt table
  // cannot pass unnoticed.
  nlohmann::json& Table(const std::string& table) {
    for (nlohmann::json& entry : m_description["tables"]) {
      if (entry["name"] == table) {
        return entry;
      }
    }
    throw std::runtime_error("no table " + table);
  }
  // Returns right after erasing, since the positions behind the erased table have moved. An
  // unknown name changes nothing, unlike in Table.
  void Remove(const std::string& table) {
    nlohmann::json& tables = m_description["tables"];
    for (std::size_t i = 0; i < tables.size(); ++i) {
      if (tables[i]["name"] == table) {
        tables.erase(i);
        return;
      }
    }
  }
  void SetFormat(const std::string& format) { m_description["format"] = format; }

  std::filesystem::path Write(const std::filesystem::path& path) const {
    return WriteDatabase(m_description, path);
  }

 private:
  // Rows are listed one by one: a braced list of two-text rows would read as a JSON object.
  void Add(const std::string& name, std::initializer_list<nlohmann::json> columns,
           std::initializer_list<nlohmann::json> rows) {
    nlohmann::json table = {
        {"name", name}, {"columns", nlohmann::json::array()}, {"rows", nlohmann::json::array()}};
    for (const nlohmann::json& column : columns) {
      table["columns"].push_back(column);
    }
    for (const nlohmann::json& row : rows) {
      table["rows"].push_back(row);
    }
    m_description["tables"].push_back(std::move(table));
  }

  // The format is jet4 unless SetFormat replaces it.
  nlohmann::json m_description = {{"format", "jet4"}, {"tables", nlohmann::json::array()}};
};

}  // namespace fenwara::testing
