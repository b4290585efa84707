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

  std::size_t CountBytes() const { return std::string(GetParam()) == "jet3" ? 1 : 2; }
  // Where the row's bytes start in the file, and how many there are.
  std::pair<std::size_t, std::size_t> RowBytes(std::uint32_t page, unsigned row) const {
    const std::size_t start = Slot(page, row) & 0x1fff;
    const std::size_t end = row == 0 ? m_layout.pageSize : Slot(page, row - 1) & 0x1fff;
    return {At(page) + start, end - start};
  }
  unsigned SlotCount(std::uint32_t page) const {
    return static_cast<unsigned char>(m_bytes[At(page) + m_layout.rowCountOffset]) |
           static_cast<unsigned>(
               static_cast<unsigned char>(m_bytes[At(page) + m_layout.rowCountOffset + 1]))
               << 8U;
  }
  // Stores a row count in the row's first bytes.
  void PutColumnCount(std::size_t at, unsigned count) {
    if (CountBytes() == 1) {
      m_bytes[at] = static_cast<char>(count);
    } else {
      PutLe16(m_bytes, at, count);
    }
  }
  // The page's last row is made size bytes long, from where it ends; the bytes before it
  // are left to the page's free space.
  std::size_t ShortenLastRow(std::uint32_t page, std::size_t size) {
    const unsigned last = SlotCount(page) - 1;
    const auto [start, length] = RowBytes(page, last);
    const std::size_t newStart = start + length - size;
    PutLe16(m_bytes, SlotAt(page, last), static_cast<unsigned>(newStart - At(page)));
    return newStart;
  }
  // The offsets of a row's one variable-length column, Nome: where it starts (0) and where
  // the variable part ends (1). Its text is short: no Jet3 jump table.
  std::size_t OffsetAt(std::uint32_t page, unsigned row, unsigned i) const {
    const auto [start, size] = RowBytes(page, row);
    const std::size_t end = start + size - 1;  // one byte of null mask for two columns
    return CountBytes() == 1 ? end - 2 - i : end - 4 - 2 * i;
  }
  unsigned Offset(std::uint32_t page, unsigned row, unsigned i) const {
    const std::size_t at = OffsetAt(page, row, i);
    const auto low = static_cast<unsigned>(static_cast<unsigned char>(m_bytes[at]));
    return CountBytes() == 1
               ? low
               : low | static_cast<unsigned>(static_cast<unsigned char>(m_bytes[at + 1])) << 8U;
  }
  void PutOffset(std::uint32_t page, unsigned row, unsigned i, unsigned value) {
    const std::size_t at = OffsetAt(page, row, i);
    if (CountBytes() == 1) {
      m_bytes[at] = static_cast<char>(value);
    } else {
      PutLe16(m_bytes, at, value);
    }
  }

  std::string RowLayoutDamage(std::uint32_t page, unsigned row) const {
    return TableDamage("la riga " + std::to_string(row) + " della pagina " + std::to_string(page) +
                       " non ha la struttura di una riga della tabella.");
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

// --- Rows whose bytes cannot be rows of the table ---

// Half a data page zeroed, the half where its first rows lie: each reads as a row that
// declares no column, which libmdb would deliver as a row of Nulls.
TEST_P(DamagedTableTest, AZeroedHalfPageHoldsNoRows) {
  const std::uint32_t page = m_dataPages[1];
  const std::size_t half = m_layout.pageSize / 2;
  m_bytes.replace(At(page) + half, half, half, '\0');
  EXPECT_EQ(ReadError(m_bytes), RowLayoutDamage(page, 0));
}

TEST_P(DamagedTableTest, ARowOfNoColumnsIsNoRow) {
  const std::uint32_t page = m_dataPages[1];
  PutColumnCount(RowBytes(page, 3).first, 0);
  EXPECT_EQ(ReadError(m_bytes), RowLayoutDamage(page, 3));
}

TEST_P(DamagedTableTest, ARowOfMoreColumnsThanTheTableIsNoRow) {
  const std::uint32_t page = m_dataPages[1];
  PutColumnCount(RowBytes(page, 3).first, 3);
  EXPECT_EQ(ReadError(m_bytes), RowLayoutDamage(page, 3));
}

// Progr's four bytes do not fit before the offsets: the row keeps two of them.
TEST_P(DamagedTableTest, AFixedPartBeyondTheRowIsNoRow) {
  const std::uint32_t page = m_dataPages[1];
  const unsigned last = SlotCount(page) - 1;
  // Count, two bytes, the end of the variable part, Nome's offset, their count, null mask.
  const std::size_t trailer = CountBytes() == 1 ? 4 : 7;
  PutColumnCount(ShortenLastRow(page, CountBytes() + 2 + trailer), 2);
  EXPECT_EQ(ReadError(m_bytes), RowLayoutDamage(page, last));
}

// A row of two columns needs its count and one byte of null mask.
TEST_P(DamagedTableTest, ANullMaskBeyondTheRowIsNoRow) {
  const std::uint32_t page = m_dataPages[1];
  const unsigned last = SlotCount(page) - 1;
  PutColumnCount(ShortenLastRow(page, CountBytes()), 2);
  EXPECT_EQ(ReadError(m_bytes), RowLayoutDamage(page, last));
}

TEST_P(DamagedTableTest, DescendingVariableOffsetsAreNoRow) {
  const std::uint32_t page = m_dataPages[1];
  const unsigned nome = Offset(page, 3, 0);
  const unsigned end = Offset(page, 3, 1);
  ASSERT_LT(nome, end);
  PutOffset(page, 3, 0, end);
  PutOffset(page, 3, 1, nome);
  EXPECT_EQ(ReadError(m_bytes), RowLayoutDamage(page, 3));
}

TEST_P(DamagedTableTest, AVariableOffsetOutsideTheRowIsNoRow) {
  const std::uint32_t page = m_dataPages[1];
  PutOffset(page, 3, 1, static_cast<unsigned>(RowBytes(page, 3).second + 10));
  EXPECT_EQ(ReadError(m_bytes), RowLayoutDamage(page, 3));
}

// A moved row is judged where its bytes are.
TEST_P(DamagedTableTest, AMovedRowIsCheckedWhereItLies) {
  const std::uint32_t page = m_dataPages[0];
  const std::uint32_t target = m_dataPages[1];
  PutLe16(m_bytes, SlotAt(page, 5), Slot(page, 5) | 0x4000);
  const std::size_t pointer = RowBytes(page, 5).first;
  m_bytes[pointer] = 2;
  m_bytes[pointer + 1] = static_cast<char>(target & 0xff);
  m_bytes[pointer + 2] = static_cast<char>((target >> 8) & 0xff);
  m_bytes[pointer + 3] = static_cast<char>((target >> 16) & 0xff);
  PutLe16(m_bytes, SlotAt(target, 2), Slot(target, 2) | 0x8000);
  PutColumnCount(RowBytes(target, 2).first, 0);
  EXPECT_EQ(ReadError(m_bytes), RowLayoutDamage(target, 2));
}

// Rows written before a column was added hold fewer columns than the table: the rows of a
// two-column table under the definition of the same table with a third column, Aggiunta.
TEST_P(DamagedTableTest, RowsWrittenBeforeAColumnWasAddedHoldFewerColumns) {
  auto fermate = [this](const json& columns, const json& rows) {
    return json{{"format", GetParam()},
                {"tables", {{{"name", "Fermate"}, {"columns", columns}, {"rows", rows}}}}};
  };
  const json progr = {{"name", "Progr"}, {"type", "long"}};
  const json nome = {{"name", "Nome"}, {"type", "text"}, {"size", 40}};
  const json added = {{"name", "Aggiunta"}, {"type", "long"}};
  std::string before = ReadBytes(testing::WriteDatabase(
      fermate({progr, nome}, {{1, "Lendra"}, {2, "Borgo"}}), m_dir / "before.mdb"));
  const std::string after = ReadBytes(testing::WriteDatabase(
      fermate({progr, nome, added}, {{1, "Lendra", 5}, {2, "Borgo", 6}}), m_dir / "after.mdb"));
  ASSERT_EQ(before.size(), after.size());
  before.replace(At(m_definitionPage), m_layout.pageSize,
                 after.substr(At(m_definitionPage), m_layout.pageSize));
  const auto path = m_dir / "added.mdb";
  WriteBytes(path, before);
  CJetEngine engine(TestEngineOptions());
  auto database = engine.OpenDatabase(path.string());
  const auto rows = ResultRows(*database, TablePlan({"Fermate", {"Progr", "Nome", "Aggiunta"}}));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][0].integer, 2);
  EXPECT_EQ(rows[1][1].text, "Borgo");
  EXPECT_EQ(rows[1][2].type, JetType::Null);
}

// Rows written before a column was deleted keep it: they hold more columns than the table,
// up to the most it had, which its definition keeps. The rows of a table of Progr, Tolta and
// Nome under the definition of Progr and Nome, where Nome keeps its number 2.
TEST_P(DamagedTableTest, RowsWrittenBeforeAColumnWasDeletedHoldMoreColumns) {
  auto fermate = [this](const json& columns, const json& rows) {
    return json{{"format", GetParam()},
                {"tables", {{{"name", "Fermate"}, {"columns", columns}, {"rows", rows}}}}};
  };
  const json progr = {{"name", "Progr"}, {"type", "long"}};
  const json nome = {{"name", "Nome"}, {"type", "text"}, {"size", 40}};
  const json deleted = {{"name", "Tolta"}, {"type", "long"}};
  std::string before = ReadBytes(testing::WriteDatabase(
      fermate({progr, deleted, nome}, {{1, 5, "Lendra"}, {2, 6, "Borgo"}}), m_dir / "b.mdb"));
  std::string after = ReadBytes(testing::WriteDatabase(
      fermate({progr, nome}, {{1, "Lendra"}, {2, "Borgo"}}), m_dir / "a.mdb"));
  ASSERT_EQ(before.size(), after.size());
  const bool jet3 = CountBytes() == 1;
  const std::size_t definition = At(m_definitionPage);
  // The most columns a row may hold, then Nome's entry, the second: its numbers.
  PutLe16(after, definition + (jet3 ? 0x15 : 0x29), 3);
  const std::size_t nomeEntry = definition + (jet3 ? 0x2B + 18 : 0x3F + 25);
  PutLe16(after, nomeEntry + (jet3 ? 1 : 5), 2);
  PutLe16(after, nomeEntry + (jet3 ? 5 : 9), 2);
  before.replace(definition, m_layout.pageSize, after.substr(definition, m_layout.pageSize));
  const auto path = m_dir / "deleted.mdb";
  WriteBytes(path, before);
  CJetEngine engine(TestEngineOptions());
  auto database = engine.OpenDatabase(path.string());
  const auto rows = ResultRows(*database, TablePlan({"Fermate", {"Progr", "Nome"}}));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][0].integer, 2);
  EXPECT_EQ(rows[1][1].text, "Borgo");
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

  // Their bytes are not judged either: zeroed, they are still passed over.
  m_bytes = ReadBytes(path);
  const std::uint32_t page = m_definitionPage + 1;
  ASSERT_EQ(m_bytes[At(page)], 1);
  int zeroed = 0;
  for (unsigned row = 0; row < SlotCount(page); ++row) {
    if ((Slot(page, row) & 0xc000) == 0xc000) {
      const auto [start, size] = RowBytes(page, row);
      m_bytes.replace(start, size, size, '\0');
      ++zeroed;
    }
  }
  EXPECT_EQ(zeroed, 3);
  EXPECT_EQ(ReadError(m_bytes), "<no error>");
}

INSTANTIATE_TEST_SUITE_P(Formats, DamagedTableTest, ::testing::Values("jet4", "jet3"));

}  // namespace
}  // namespace fenwara::jet
