/*
 * Writes a whole Jet database page by page from tables handed over one at a time. BeginTable opens
 * a table, AddRow encodes and packs a row into the open data page, and a page that cannot take the
 * next row is written out and replaced. The tables' definitions stay in memory until Finish,
 * because their row counts and page lists grow with the rows. Finish then adds the catalogue as
 * one more table through the same path, writes the maps, the definitions that point to them and
 * the header, and commits the file.
 */
#include "jet_database_writer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "header_page.h"
#include "jet_column.h"
#include "jet_format.h"
#include "jet_value.h"
#include "jet_write.h"
#include "long_value_store.h"
#include "page_file.h"
#include "row_packer.h"
#include "row_page.h"
#include "table_definition.h"
#include "usage_map.h"

namespace fenwara::jetwrite {
namespace {

// Access numbers its catalogue this way: the "Tables" container and the objects within it.
constexpr std::int32_t kRootId = 251658240;
constexpr std::int32_t kTablesId = 251658241;
constexpr std::int32_t kContainerType = 3;
constexpr std::int32_t kTableType = 1;
constexpr std::int64_t kSystemObjectFlags = -2147483648LL;  // 0x80000000
// Where readers look for the catalogue's own definition.
constexpr std::uint32_t kCatalogueDefinitionPage = 2;
constexpr std::string_view kCatalogueName = "MSysObjects";

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return text;
}

// What is kept of a table until Finish: data_pages collects its pages in order of allocation, for
// the usage map built at the end.
struct TableState {
  TableDefinition definition;
  std::uint32_t definition_page = 0;
  std::vector<std::uint32_t> data_pages;
};

}  // namespace

class JetDatabaseWriter::Impl {
 public:
  Impl(JetVersion version, const std::filesystem::path& output)
      : format_(FormatOf(version)), file_(output, format_.page_size), long_values_(format_, file_) {
    // The order matters: these take pages 0, 1 and 2, and the catalogue's definition is written to
    // the fixed page 2. The first table begun gets page 3.
    header_page_ = file_.Allocate();
    map_page_ = file_.Allocate();
    catalogue_page_ = file_.Allocate();
  }

  void BeginTable(const std::string& name, const std::vector<ColumnDefinition>& columns) {
    // Closed before the checks: if one of them throws, no table is open and a following AddRow
    // throws too instead of adding to the previous table.
    EndTable();
    EncodeName(format_, "table " + name, name);
    for (const ColumnDefinition& column : columns) {
      if (column.type == "ole") {
        throw Error("table " + name + ", column " + column.name + ": unknown type \"ole\"");
      }
    }
    if (Lowered(name) == Lowered(std::string(kCatalogueName))) {
      throw Error("table " + name + ": the name belongs to the catalogue");
    }
    for (const TableState& table : tables_) {
      if (Lowered(table.definition.name) == Lowered(name)) {
        throw Error("table " + name + ": the name is used twice");
      }
    }
    StartTable(name, columns, file_.Allocate(), false);
  }

  void AddRow(const nlohmann::json& row, bool deleted = false) {
    if (!current_) {
      throw Error("a row was given before any table");
    }
    TableState& table = tables_[*current_];
    const TableLayout& layout = table.definition.layout;
    // Deleted rows are not counted, so after two live rows and a deleted one the next is still
    // reported as row 3.
    const std::string row_context = "table " + table.definition.name + ", row " +
                                    std::to_string(table.definition.row_count + 1);
    if (!row.is_array() || row.size() != layout.columns.size()) {
      throw Error(row_context + ": expected an array of " + std::to_string(layout.columns.size()) +
                  " values");
    }
    if (table.definition.row_count == UINT32_MAX) {
      throw Error(row_context + ": too many rows");
    }
    std::vector<EncodedValue> values;
    values.reserve(layout.columns.size());
    const MemoStorer store_memo = [this](const Bytes& data) { return long_values_.Store(data); };
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
      values.push_back(EncodeValue(format_, layout.columns[i], row[i], store_memo,
                                   row_context + ", column " + layout.columns[i].name));
    }
    const Bytes packed = PackRow(format_, layout, values, row_context);
    if (!data_page_ || !data_page_->Fits(packed.size())) {
      // Has to precede the allocation: it writes the old page to data_page_number_, which is
      // replaced next.
      FlushDataPage();
      data_page_number_ = file_.Allocate();
      data_page_.emplace(format_, RowPage::DataOwner(table.definition_page));
      table.data_pages.push_back(data_page_number_);
    }
    data_page_->Add(packed, deleted);
    if (!deleted) {
      ++table.definition.row_count;
    }
  }

  // The catalogue adds rows and pages of its own, so it comes before the maps and definitions,
  // which record them. A second call would add another catalogue, so this belongs at the very end,
  // once.
  void Finish() {
    EndTable();
    WriteCatalogue();
    long_values_.Flush();
    WriteMapsAndDefinitions();
    file_.Write(header_page_, BuildHeaderPage(format_));
    file_.Commit();
  }

 private:
  void StartTable(const std::string& name, const std::vector<ColumnDefinition>& columns,
                  std::uint32_t definition_page, bool system) {
    TableState table;
    table.definition.name = name;
    table.definition.layout = LayOutTable(format_, name, columns);
    table.definition.system = system;
    table.definition_page = definition_page;
    tables_.push_back(std::move(table));
    current_ = tables_.size() - 1;
  }

  void FlushDataPage() {
    if (data_page_) {
      file_.Write(data_page_number_, data_page_->Contents());
      data_page_.reset();
    }
  }

  void EndTable() {
    FlushDataPage();
    current_.reset();
  }

  void WriteCatalogue() {
    // Taken before StartTable appends the catalogue to tables_; a later copy would list the
    // catalogue twice, as its own row is added by hand below.
    const std::vector<TableState> user_tables = tables_;
    StartTable(std::string(kCatalogueName),
               {{"Id", "long", 0},
                {"ParentId", "long", 0},
                {"Name", "text", 128},
                {"Type", "integer", 0},
                {"Flags", "long", 0},
                {"LvProp", "ole", 0}},
               kCatalogueDefinitionPage, true);
    AddRow({kTablesId, kRootId, "Tables", kContainerType, kSystemObjectFlags, nullptr});
    AddRow({kCatalogueDefinitionPage, kTablesId, kCatalogueName, kTableType, kSystemObjectFlags,
            nullptr});
    for (const TableState& table : user_tables) {
      // A table's Id is the page of its definition, which is how the catalogue leads to it.
      AddRow({table.definition_page, kTablesId, table.definition.name, kTableType, 0, nullptr});
    }
    EndTable();
  }

  // The maps go on map pages, page 1 first, then the definitions that point to them.
  void WriteMapsAndDefinitions() {
    std::uint32_t map_page_number = map_page_;
    RowPage map_page(format_, RowPage::kNoOwner);
    const auto place = [&](const Bytes& row) {
      // When the page is full it is written and a fresh one allocated, so a pointer pairs the row
      // with the page that holds it.
      if (!map_page.Fits(row.size())) {
        file_.Write(map_page_number, map_page.Contents());
        map_page_number = file_.Allocate();
        map_page = RowPage(format_, RowPage::kNoOwner);
      }
      return RowPointer(map_page_number, map_page.Add(row));
    };
    for (TableState& table : tables_) {
      table.definition.usage_map = place(BuildUsageMap(format_, table.data_pages, file_));
      table.definition.free_map = place(EmptyUsageMap());
    }
    file_.Write(map_page_number, map_page.Contents());
    for (const TableState& table : tables_) {
      file_.Write(table.definition_page, BuildTableDefinitionPage(format_, table.definition));
    }
  }

  // Declaration order is construction order: file_ needs the page size from format_, and
  // long_values_ takes both.
  const JetFormat& format_;
  PageFile file_;
  LongValueStore long_values_;
  std::uint32_t header_page_ = 0;
  std::uint32_t map_page_ = 0;
  std::uint32_t catalogue_page_ = 0;
  std::vector<TableState> tables_;
  // An index rather than a pointer, because tables_ may move its elements as it grows. Empty
  // between tables.
  std::optional<std::size_t> current_;
  std::optional<RowPage> data_page_;
  std::uint32_t data_page_number_ = 0;
};

JetDatabaseWriter::JetDatabaseWriter(JetVersion version, const std::filesystem::path& output)
    : impl_(std::make_unique<Impl>(version, output)) {}

JetDatabaseWriter::~JetDatabaseWriter() = default;

void JetDatabaseWriter::BeginTable(const std::string& name,
                                   const std::vector<ColumnDefinition>& columns) {
  impl_->BeginTable(name, columns);
}

// The row is checked, encoded and stored like a live one, but marked deleted and left out of the
// table's row count.
void JetDatabaseWriter::AddDeletedRow(const nlohmann::json& row) {
  impl_->AddRow(row, true);
}

void JetDatabaseWriter::AddRow(const nlohmann::json& row) {
  impl_->AddRow(row);
}

void JetDatabaseWriter::Finish() {
  impl_->Finish();
}

}  // namespace fenwara::jetwrite
