// A table is delivered whole or not at all: rows lost or doubled by a damaged file fail the
// table with a description of what is wrong, and sound files made by Access raise no alarm.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "jet/jet_engine.h"
#include "jet/test_files.h"
#include "text/cp1252.h"

namespace fenwara::jet {
namespace {

using nlohmann::json;
using testing::AccessSamples;
using testing::LiveChildren;
using testing::ReadBytes;
using testing::ResultRows;
using testing::ScratchDir;
using testing::TablePlan;
using testing::TestEngineOptions;
using testing::WriteBytes;
using text::Cp1252FromUtf8;

std::string QueryError(CJetDatabase& database, const CStatementPlan& plan) {
  try {
    ResultRows(database, plan);
  } catch (const JetError& error) {
    return error.Description();
  }
  return "<no error>";
}

// --- Files made by Microsoft Access ---------------------------------------------------------

std::vector<std::filesystem::path> AccessMadeFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& directory : {AccessSamples(), AccessSamples() / "access-made"}) {
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      const std::string extension = entry.path().extension().string();
      if (extension == ".mdb" || extension == ".accdb") {
        files.push_back(entry.path());
      }
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(AccessMadeFiles, EveryUserTableOfEveryFileReadsWithoutAlarm) {
  const std::vector<std::filesystem::path> files = AccessMadeFiles();
  ASSERT_EQ(files.size(), 82u);
  CJetEngine engine(TestEngineOptions());
  std::size_t tables = 0;
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::unique_ptr<CJetDatabase> database;
    try {
      database = engine.OpenDatabase(file.string());
    } catch (const JetError& error) {
      // Linked tables point to files that are not here; only they may keep a file closed.
      ADD_FAILURE() << error.Description();
      continue;
    }
    for (const std::string& table : database->TableNames()) {
      EXPECT_EQ(QueryError(*database, TablePlan({table})), "<no error>") << table;
      ++tables;
    }
  }
  EXPECT_EQ(tables, 190u);
  EXPECT_EQ(LiveChildren(), 0);
}

// Rows that grew were moved to another page by Access; the slot they had holds a pointer to
// them. They are read once, where their slot is.
TEST(AccessMadeFiles, MovedRowsAreReadInTheOrderOfTheirSlots) {
  CJetEngine engine(TestEngineOptions());
  for (const char* name :
       {"overflowTestV1997.mdb", "overflowTestV2000.mdb", "overflowTestV2003.mdb",
        "overflowTestV2007.accdb", "overflowTestV2010.accdb"}) {
    SCOPED_TRACE(name);
    auto database = engine.OpenDatabase((AccessSamples() / "access-made" / name).string());
    std::vector<std::string> order;
    for (const auto& row : ResultRows(*database, TablePlan({"Table1", {"data1", "data3"}}))) {
      // Each row names itself in its first non-empty column: "row3col3" is row 3.
      const JetValue& named = row[0].type == JetType::Text ? row[0] : row[1];
      order.push_back(named.text.substr(0, 4));
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"row1", "row2", "row3", "row4", "row5", "row6", "row7"}));
  }
}

// --- Damaged fixtures -------------------------------------------------------------------------

constexpr int kRows = 400;

struct Layout {
  std::size_t pageSize;
  std::size_t rowCountOffset;      // on data pages
  std::size_t declaredRowsOffset;  // on table definition pages
};

Layout LayoutOf(const std::string& format) {
  return format == "jet3" ? Layout{2048, 8, 12} : Layout{4096, 12, 16};
}

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

void PutLe16(std::string& bytes, std::size_t at, unsigned value) {
  bytes[at] = static_cast<char>(value & 0xff);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xff);
}

void PutLe32(std::string& bytes, std::size_t at, std::uint32_t value) {
  PutLe16(bytes, at, value & 0xffff);
  PutLe16(bytes, at + 2, value >> 16);
}

class DamagedTableTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    json rows = json::array();
    for (int i = 0; i < kRows; ++i) {
      rows.push_back({i, "fermata numero " + std::to_string(i)});
    }
    const json description = {{"format", GetParam()},
                              {"tables",
                               {{{"name", "Fermate"},
                                 {"columns",
                                  {{{"name", "Progr"}, {"type", "long"}},
                                   {{"name", "Nome"}, {"type", "text"}, {"size", 40}}}},
                                 {"rows", rows}}}}};
    m_bytes = ReadBytes(testing::WriteDatabase(description, m_dir / "sound.mdb"));
    m_layout = LayoutOf(GetParam());
    // The writer puts the table's definition right after the catalogue's, its data after it.
    m_definitionPage = 3;
    for (std::size_t page = 1; page < m_bytes.size() / m_layout.pageSize; ++page) {
      const std::size_t at = page * m_layout.pageSize;
      if (m_bytes[at] == 1 && Le32(m_bytes, at + 4) == m_definitionPage) {
        m_dataPages.push_back(static_cast<std::uint32_t>(page));
      }
    }
    ASSERT_GE(m_dataPages.size(), 3u);
  }

  std::size_t At(std::uint32_t page) const { return page * m_layout.pageSize; }
  std::size_t SlotAt(std::uint32_t page, unsigned row) const {
    return At(page) + m_layout.rowCountOffset + 2 + 2 * row;
  }
  unsigned Slot(std::uint32_t page, unsigned row) const {
    const auto low =
        static_cast<unsigned int>(static_cast<unsigned char>(m_bytes[SlotAt(page, row)]));
    const auto high =
        static_cast<unsigned int>(static_cast<unsigned char>(m_bytes[SlotAt(page, row) + 1]));
    return low | high << 8U;
  }

  std::string ReadError(const std::string& bytes) {
    const auto path = m_dir / "damaged.mdb";
    WriteBytes(path, bytes);
    CJetEngine engine(TestEngineOptions());
    try {
      auto database = engine.OpenDatabase(path.string());
      return QueryError(*database, TablePlan({"Fermate", {"Progr", "Nome"}}));
    } catch (const JetError& error) {
      return "open: " + error.Description();
    }
  }

  std::string TableDamage(const std::string& finding) const {
    return Cp1252FromUtf8("La tabella «Fermate» del file del database è danneggiata: " + finding);
  }

  ScratchDir m_dir;
  std::string m_bytes;
  Layout m_layout{};
  std::uint32_t m_definitionPage = 0;
  std::vector<std::uint32_t> m_dataPages;
};

TEST_P(DamagedTableTest, TheSoundFileReadsWhole) {
  EXPECT_EQ(ReadError(m_bytes), "<no error>");
}

TEST_P(DamagedTableTest, AZeroedDataPageIsNoDataPageOfTheTable) {
  const std::uint32_t page = m_dataPages[1];
  m_bytes.replace(At(page), m_layout.pageSize, m_layout.pageSize, '\0');
  EXPECT_EQ(ReadError(m_bytes), TableDamage("la pagina " + std::to_string(page) +
                                            " del suo elenco di pagine non è una pagina di dati "
                                            "della tabella."));
}

TEST_P(DamagedTableTest, APageOfAnotherTableIsForeign) {
  const std::uint32_t page = m_dataPages[2];
  PutLe32(m_bytes, At(page) + 4, 2);  // now a page of the catalogue
  EXPECT_EQ(ReadError(m_bytes), TableDamage("la pagina " + std::to_string(page) +
                                            " del suo elenco di pagine non è una pagina di dati "
                                            "della tabella."));
}

// Copied over another page of the table, a page would give its rows twice and hide the rows it
// covered, with the count unchanged when both held as many.
TEST_P(DamagedTableTest, APageCopiedOverAnotherOfTheTableIsARepeat) {
  const std::uint32_t source = m_dataPages[0];
  const std::uint32_t target = m_dataPages[1];
  m_bytes.replace(At(target), m_layout.pageSize, m_bytes.substr(At(source), m_layout.pageSize));
  EXPECT_EQ(ReadError(m_bytes),
            TableDamage("la pagina " + std::to_string(target) + " ripete la pagina " +
                        std::to_string(source) + ": le sue righe sarebbero lette due volte."));
}

TEST_P(DamagedTableTest, ARowFlaggedDeletedByDamageLeavesTheCountShort) {
  const std::uint32_t page = m_dataPages[0];
  PutLe16(m_bytes, SlotAt(page, 3), Slot(page, 3) | 0xc000);
  EXPECT_EQ(ReadError(m_bytes), TableDamage("la sua definizione dichiara 400 righe, ne sono "
                                            "state lette 399."));
}

TEST_P(DamagedTableTest, ADeclaredCountAboveTheRowsIsDamage) {
  PutLe32(m_bytes, At(m_definitionPage) + m_layout.declaredRowsOffset, kRows + 7);
  EXPECT_EQ(ReadError(m_bytes), TableDamage("la sua definizione dichiara 407 righe, ne sono "
                                            "state lette 400."));
}

TEST_P(DamagedTableTest, MoreRowsThanDeclaredAreDamageInTheseFormats) {
  PutLe32(m_bytes, At(m_definitionPage) + m_layout.declaredRowsOffset, kRows - 1);
  EXPECT_EQ(ReadError(m_bytes), TableDamage("la sua definizione dichiara 399 righe, ne sono "
                                            "state lette 400."));
}

TEST_P(DamagedTableTest, ARowOutsideItsPage) {
  const std::uint32_t page = m_dataPages[1];
  // Starting before its own slot table ends.
  PutLe16(m_bytes, SlotAt(page, 2), 4);
  EXPECT_EQ(ReadError(m_bytes), TableDamage("la riga 2 della pagina " + std::to_string(page) +
                                            " cade fuori dalla sua pagina."));
}

TEST_P(DamagedTableTest, APointerThatLeadsNowhere) {
  const std::uint32_t page = m_dataPages[0];
  const unsigned slot = Slot(page, 5);
  PutLe16(m_bytes, SlotAt(page, 5), slot | 0x4000);
  // Row 0 of a page past the end of the file.
  const std::size_t row = At(page) + (slot & 0x1fff);
  m_bytes[row] = 0;
  m_bytes[row + 1] = static_cast<char>(0xff);
  m_bytes[row + 2] = static_cast<char>(0xff);
  m_bytes[row + 3] = 0;
  EXPECT_EQ(ReadError(m_bytes), TableDamage("la riga 5 della pagina " + std::to_string(page) +
                                            " rimanda a una riga che non esiste."));
}

TEST_P(DamagedTableTest, APointerToARowAlsoReadInItsPlaceIsDamage) {
  const std::uint32_t page = m_dataPages[0];
  const unsigned slot = Slot(page, 5);
  PutLe16(m_bytes, SlotAt(page, 5), slot | 0x4000);
  // To row 0 of the next data page, which is read there as well: it would come twice.
  const std::size_t row = At(page) + (slot & 0x1fff);
  const std::uint32_t target = m_dataPages[1];
  m_bytes[row] = 0;
  m_bytes[row + 1] = static_cast<char>(target & 0xff);
  m_bytes[row + 2] = static_cast<char>((target >> 8) & 0xff);
  m_bytes[row + 3] = static_cast<char>((target >> 16) & 0xff);
  EXPECT_EQ(ReadError(m_bytes), TableDamage("la riga 5 della pagina " + std::to_string(page) +
                                            " rimanda a una riga che non esiste."));
}

TEST_P(DamagedTableTest, AFileCutBetweenPagesIsTruncatedWhenOpened) {
  const auto pages = static_cast<std::uint32_t>(m_bytes.size() / m_layout.pageSize);
  // The writer puts the catalogue's rows last: cutting the last page loses them.
  ASSERT_EQ(m_bytes[At(pages - 1)], 1);
  ASSERT_EQ(Le32(m_bytes, At(pages - 1) + 4), 2u);
  m_bytes.resize(At(pages - 1));
  EXPECT_EQ(
      ReadError(m_bytes),
      "open: " + Cp1252FromUtf8("La tabella «MSysObjects» del file del database è "
                                "danneggiata: la pagina " +
                                std::to_string(pages - 1) + " è oltre la fine del file, che ha " +
                                std::to_string(pages - 1) + " pagine."));
}

TEST_P(DamagedTableTest, AFileCutAmidAPageIsTruncatedWhenOpened) {
  const std::size_t length = m_bytes.size() - m_layout.pageSize / 2;
  m_bytes.resize(length);
  EXPECT_EQ(ReadError(m_bytes),
            "open: " +
                Cp1252FromUtf8("Il file del database è danneggiato: la sua lunghezza di " +
                               std::to_string(length) + " byte non è un multiplo della pagina di " +
                               std::to_string(m_layout.pageSize) + " byte: il file è troncato."));
}

TEST_P(DamagedTableTest, AFileCutAfterADataPageIsTruncatedWhenOpened) {
  // A copy that stopped after the table's second data page: what follows is gone.
  const std::uint32_t keep = m_dataPages[1] + 1;
  m_bytes.resize(At(keep));
  const std::string error = ReadError(m_bytes);
  EXPECT_EQ(error.rfind("open: ", 0), 0u) << error;
  EXPECT_NE(error.find(Cp1252FromUtf8(" è oltre la fine del file, che ha " + std::to_string(keep) +
                                      " pagine.")),
            std::string::npos)
      << error;
}

// libmdb follows a definition's chain of pages only as far as it needs: a link that leads out
// of the file, or to a page that is no definition, is found as soon as a statement names the
// table (a table nothing names is never read).
TEST_P(DamagedTableTest, ADefinitionContinuingNowhereIsDamage) {
  std::string beyond = m_bytes;
  PutLe32(beyond, At(m_definitionPage) + 4, 0x4000);
  const auto pages = std::to_string(m_bytes.size() / m_layout.pageSize);
  EXPECT_EQ(ReadError(beyond),
            TableDamage("la pagina 16384 è oltre la fine del file, che ha " + pages + " pagine."));
  PutLe32(m_bytes, At(m_definitionPage) + 4, m_dataPages[0]);
  EXPECT_EQ(ReadError(m_bytes),
            TableDamage("la sua definizione continua nella pagina " +
                        std::to_string(m_dataPages[0]) + ", che non ne fa parte."));
}

TEST_P(DamagedTableTest, DeletedRowsAreNeitherReadNorCounted) {
  json rows = json::array();
  for (int i = 0; i < 6; ++i) {
    if (i % 2 == 1) {
      rows.push_back({{"deleted", {100 + i, "cancellata"}}});
    }
    rows.push_back({i, "fermata " + std::to_string(i)});
  }
  const json description = {{"format", GetParam()},
                            {"tables",
                             {{{"name", "Fermate"},
                               {"columns",
                                {{{"name", "Progr"}, {"type", "long"}},
                                 {{"name", "Nome"}, {"type", "text"}, {"size", 40}}}},
                               {"rows", rows}}}}};
  const auto path = testing::WriteDatabase(description, m_dir / "deleted.mdb");
  CJetEngine engine(TestEngineOptions());
  auto database = engine.OpenDatabase(path.string());
  std::vector<std::int64_t> read;
  for (const auto& row : ResultRows(*database, TablePlan({"Fermate", {"Progr"}}))) {
    read.push_back(row[0].integer);
  }
  EXPECT_EQ(read, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5}));
}

INSTANTIATE_TEST_SUITE_P(Formats, DamagedTableTest, ::testing::Values("jet4", "jet3"));

}  // namespace
}  // namespace fenwara::jet
