#include "jet/reader/mdb_file_reader.h"

#include <mdbtools.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "jet/reader/data_page.h"
#include "jet/reader/jet_text.h"
#include "jet/reader/row_layout.h"
#include "jet/reader/usage_map.h"
#include "text/cp1252.h"

namespace fenwara::jet::reader {
namespace {

using wire::Damage;
using wire::DamageReport;
using wire::FailureKind;
using wire::MessageKind;

constexpr std::uint32_t kMemoInline = 0x80000000u;
constexpr std::uint32_t kMemoSinglePage = 0x40000000u;
constexpr std::uint32_t kMemoLengthMask = 0x3fffffffu;
constexpr std::size_t kMemoHeaderSize = 12;

JetType TypeOfColumn(int mdbType) {
  switch (mdbType) {
    case MDB_BOOL:
      return JetType::Boolean;
    case MDB_BYTE:
      return JetType::Byte;
    case MDB_INT:
      return JetType::Integer;
    case MDB_LONGINT:
      return JetType::Long;
    case MDB_MONEY:
      return JetType::Currency;
    case MDB_FLOAT:
      return JetType::Single;
    case MDB_DOUBLE:
      return JetType::Double;
    case MDB_DATETIME:
      return JetType::Date;
    case MDB_TEXT:
    case MDB_MEMO:
      return JetType::Text;
    default:
      return JetType::Other;
  }
}

// libmdb hands names out as UTF-8; a damage report names its table in code page 1252, as the
// engine's messages do.
std::string NameOf(const char* utf8) {
  return text::Cp1252FromUtf8(utf8);
}

// A file that does not end on a page boundary was cut short or padded.
void CheckWholePages(MdbHandle* mdb, std::uint64_t fileBytes, COutputChannel& out) {
  const auto pageSize = static_cast<std::uint64_t>(mdb->fmt->pg_size);
  if (fileBytes % pageSize != 0) {
    out.FailDamaged({Damage::PartialPage,
                     static_cast<std::uint32_t>(std::min<std::uint64_t>(fileBytes, UINT32_MAX)),
                     static_cast<std::uint32_t>(pageSize),
                     {}});
  }
}

std::uint64_t FileBytes(const char* absolutePath, COutputChannel& out) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(absolutePath, error);
  if (error) {
    out.Fail(FailureKind::CannotOpen);
  }
  return bytes;
}

// Opens the file and reads libmdb's catalog, once the file is known to hold whole pages.
MdbHandle* OpenOrFail(const char* absolutePath, std::uint64_t fileBytes, COutputChannel& out) {
  MdbHandle* mdb = mdb_open(absolutePath, MDB_NOFLAGS);
  if (mdb == nullptr) {
    out.Fail(FailureKind::CannotOpen);
  }
  CheckWholePages(mdb, fileBytes, out);
  if (mdb_read_catalog(mdb, MDB_TABLE) == nullptr) {
    out.Fail(FailureKind::Damaged);
  }
  return mdb;
}

MdbCatalogEntry* CatalogEntry(MdbHandle* mdb, unsigned int i) {
  return static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
}

bool IsUserTable(MdbCatalogEntry* entry) {
  return entry->object_type == MDB_TABLE && !mdb_is_system_table(entry);
}

// The catalog table's columns are of Jet's own types, 1 (Yes/No) to 0x14; a damaged definition
// shows others. (User tables may hold types newer than these: Access's unsupported fields.)
constexpr int kLastColumnType = 0x14;

MdbColumn* ColumnAt(MdbTableDef* table, unsigned int i);

// A definition libmdb reads without complaint may still name columns of no type it knows.
void CheckColumnTypes(MdbTableDef* table, COutputChannel& out) {
  for (unsigned int c = 0; c < table->num_cols; ++c) {
    const int type = ColumnAt(table, c)->col_type;
    if (type < 1 || type > kLastColumnType) {
      out.FailDamaged({Damage::ColumnType, c, static_cast<std::uint32_t>(type),
                       NameOf(table->entry->object_name)});
    }
  }
}

MdbTableDef* ReadTableOrFail(MdbCatalogEntry* entry, COutputChannel& out) {
  MdbTableDef* table = mdb_read_table(entry);
  if (table == nullptr || mdb_read_columns(table) == nullptr) {
    out.Fail(FailureKind::Damaged);
  }
  return table;
}

MdbColumn* ColumnAt(MdbTableDef* table, unsigned int i) {
  return static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
}

// Reads fixed-size values out of a page buffer whose bounds were checked by the caller.
template <typename T>
T Load(const unsigned char* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

constexpr std::size_t kMaxPointerHops = 8;

// The file's pages as the reader sees them: how many there are, and pages read whole.
class CFilePages {
 public:
  CFilePages(MdbHandle* mdb, std::uint64_t fileBytes)
      : m_mdb(mdb),
        m_pageSize(static_cast<std::size_t>(mdb->fmt->pg_size)),
        m_pageCount(static_cast<std::uint32_t>(
            std::min<std::uint64_t>(fileBytes / m_pageSize, UINT32_MAX))) {}

  std::size_t PageSize() const { return m_pageSize; }
  std::uint32_t PageCount() const { return m_pageCount; }
  DataPageLayout Layout() const { return {m_pageSize, m_mdb->fmt->row_count_offset}; }

  // Reads the page into libmdb's page buffer, where the row cracker works.
  bool ReadIntoRowBuffer(std::uint32_t page) {
    // libmdb keeps the number of the page it last read and skips reading it again, though its
    // long-value lookups swap other pages through the buffer: every read is made afresh.
    m_mdb->cur_pg = 0;
    return page < m_pageCount && mdb_read_pg(m_mdb, page) == static_cast<ssize_t>(m_pageSize);
  }
  // Reads the page into libmdb's second buffer, leaving the row buffer alone.
  const unsigned char* ReadAside(std::uint32_t page) {
    if (page >= m_pageCount || mdb_read_alt_pg(m_mdb, page) != static_cast<ssize_t>(m_pageSize)) {
      return nullptr;
    }
    return m_mdb->alt_pg_buf;
  }

 private:
  MdbHandle* m_mdb;
  std::size_t m_pageSize;
  std::uint32_t m_pageCount;
};

// The pages of a table's usage map, or the failure that says what is wrong with it.
std::vector<std::uint32_t> TablePagesOrFail(MdbTableDef* table, CFilePages& file,
                                            COutputChannel& out) {
  UsageMapPages map =
      DecodeUsageMap(table->usage_map, table->map_sz, file.PageSize(), file.PageCount(),
                     [&file](std::uint32_t page) { return file.ReadAside(page); });
  if (map.damage.damage != Damage::Unspecified) {
    map.damage.table = NameOf(table->entry->object_name);
    out.FailDamaged(map.damage);
  }
  return std::move(map.pages);
}

// A table's definition may go on over further pages, each naming the next at byte 4. libmdb
// follows the chain only as far as it needs, so a link into nowhere would pass unseen: every
// page of the chain must exist and be a definition page.
void CheckDefinitionChain(MdbCatalogEntry* entry, CFilePages& file, COutputChannel& out) {
  constexpr unsigned char kDefinitionPageType = 2;
  std::uint32_t page = static_cast<std::uint32_t>(entry->table_pg);
  for (std::uint32_t hops = 0;; ++hops) {
    const unsigned char* bytes = file.ReadAside(page);
    if (bytes == nullptr) {
      out.FailDamaged({Damage::PageBeyondEnd, page, file.PageCount(), NameOf(entry->object_name)});
    }
    const std::uint32_t next =
        static_cast<std::uint32_t>(bytes[4]) | static_cast<std::uint32_t>(bytes[5]) << 8 |
        static_cast<std::uint32_t>(bytes[6]) << 16 | static_cast<std::uint32_t>(bytes[7]) << 24;
    if (bytes[0] != kDefinitionPageType || hops == file.PageCount()) {
      out.FailDamaged({Damage::DefinitionChain, page, 0, NameOf(entry->object_name)});
    }
    if (next == 0) {
      return;
    }
    if (next >= file.PageCount()) {
      out.FailDamaged({Damage::PageBeyondEnd, next, file.PageCount(), NameOf(entry->object_name)});
    }
    page = next;
  }
}

// Whether Access may have left the table's declared row count behind its rows: measured on a
// sound Access 2010 file, whose definition counts 3 rows of 4 live ones (row 4 is also the
// table's last autonumber). Older formats keep the count exact.
bool DeclaredCountMayLag(MdbHandle* mdb) {
  return mdb->f->jet_version >= MDB_VER_ACCDB_2010;
}

void CheckRowCount(MdbHandle* mdb, MdbTableDef* table, std::uint64_t rows, COutputChannel& out) {
  const std::uint64_t declared = table->num_rows;
  if (rows == declared || (rows > declared && DeclaredCountMayLag(mdb))) {
    return;
  }
  out.FailDamaged({Damage::RowCount, static_cast<std::uint32_t>(declared),
                   static_cast<std::uint32_t>(std::min<std::uint64_t>(rows, UINT32_MAX)),
                   NameOf(table->entry->object_name)});
}

// What the table's definition says of its rows. The most columns a row may hold, deleted ones
// included, sits in the definition before the count of variable-length columns; libmdb keeps
// only the count of the columns there are now. libmdb sorts the columns by their numbers.
RowShape ShapeOfRows(MdbTableDef* table, CFilePages& file) {
  MdbHandle* mdb = table->entry->mdb;
  RowShape shape;
  shape.jet3 = IS_JET3(mdb);
  shape.varColumns = table->num_var_cols;
  std::size_t most = table->num_cols;
  const unsigned char* definition =
      file.ReadAside(static_cast<std::uint32_t>(table->entry->table_pg));
  if (definition != nullptr) {
    const std::size_t at = static_cast<std::size_t>(mdb->fmt->tab_num_cols_offset) - 4;
    most = std::max(most, static_cast<std::size_t>(definition[at]) |
                              static_cast<std::size_t>(definition[at + 1]) << 8);
  }
  for (unsigned int c = 0; c < table->num_cols; ++c) {
    const MdbColumn* column = ColumnAt(table, c);
    most = std::max(most, static_cast<std::size_t>(std::max(column->col_num, 0)) + 1);
    if (column->is_fixed != 0) {
      shape.fixedColumns.push_back({static_cast<std::size_t>(std::max(column->fixed_offset, 0)),
                                    static_cast<std::size_t>(std::max(column->col_size, 0))});
    }
  }
  shape.maxColumns = most;
  return shape;
}

// Walks a table's rows in storage order: the pages of its usage map in ascending order, the
// slots of each page in order, a moved row at the slot that points to it. Every page must be
// a data page of the table, every row must lie inside its page and its bytes must be laid out
// as a row of the table; a row is handed to the visitor with libmdb's row buffer holding its
// page.
class CRowWalker {
 public:
  CRowWalker(MdbTableDef* table, CFilePages& file, COutputChannel& out)
      : m_table(table),
        m_file(file),
        m_out(out),
        m_layout(file.Layout()),
        m_shape(ShapeOfRows(table, file)) {}

  template <typename Visit>
  std::uint64_t Walk(Visit visit) {
    std::uint64_t rows = 0;
    const auto tablePage = static_cast<std::uint32_t>(m_table->entry->table_pg);
    for (const std::uint32_t page : TablePagesOrFail(m_table, m_file, m_out)) {
      if (!m_file.ReadIntoRowBuffer(page)) {
        Fail({Damage::PageBeyondEnd, page, m_file.PageCount()});
      }
      m_out.PagesRead(1);
      const unsigned char* buffer = RowBuffer();
      const std::optional<std::size_t> slots = SlotCount(buffer, m_layout);
      if (!IsDataPageOf(buffer, tablePage) || !slots) {
        Fail({Damage::ForeignPage, page, 0});
      }
      CheckNotRepeated(page);
      for (std::size_t n = 0; n < *slots; ++n) {
        const std::optional<RowSlot> slot = SlotAt(RowBuffer(), m_layout, *slots, n);
        if (!slot) {
          Fail({Damage::RowOutsidePage, page, static_cast<std::uint32_t>(n)});
        }
        if (slot->kind == SlotKind::NotHere) {
          continue;
        }
        if (slot->kind == SlotKind::Row) {
          CheckLayout(page, static_cast<std::uint32_t>(n), *slot);
          visit(*slot);
        } else {
          VisitMovedRow(page, *slot, static_cast<std::uint32_t>(n), visit);
        }
        ++rows;
      }
    }
    return rows;
  }

 private:
  const unsigned char* RowBuffer() const { return m_table->entry->mdb->pg_buf; }

  // A page copied over another of the table would deliver its rows twice, and the rows it
  // covered not at all, with the count unchanged. Two pages of a table never hold the very
  // same bytes: each row has its own place, and Access keeps no copies.
  void CheckNotRepeated(std::uint32_t page) {
    const std::string_view bytes(reinterpret_cast<const char*>(RowBuffer()), m_file.PageSize());
    const std::size_t hash = std::hash<std::string_view>{}(bytes);
    const auto [first, last] = m_pageHashes.equal_range(hash);
    for (auto same = first; same != last; ++same) {
      const std::uint32_t earlier = same->second;
      const unsigned char* other = m_file.ReadAside(earlier);
      if (other != nullptr && std::memcmp(other, bytes.data(), bytes.size()) == 0) {
        Fail({Damage::RepeatedPage, page, earlier});
      }
    }
    m_pageHashes.emplace(hash, page);
  }

  // A row whose bytes cannot be a row of the table would be read as something else: a row
  // zeroed by damage, for one, as a row of Nulls.
  void CheckLayout(std::uint32_t page, std::uint32_t row, const RowSlot& slot) {
    if (RowLayoutFault(RowBuffer() + slot.start, slot.size, m_shape)) {
      Fail({Damage::RowLayout, page, row});
    }
  }

  [[noreturn]] void Fail(DamageReport report) {
    report.table = NameOf(m_table->entry->object_name);
    m_out.FailDamaged(report);
  }

  // Reads the row a pointer leads to, then puts the pointer's page back in the row buffer.
  template <typename Visit>
  void VisitMovedRow(std::uint32_t page, RowSlot slot, std::uint32_t n, Visit& visit) {
    const auto tablePage = static_cast<std::uint32_t>(m_table->entry->table_pg);
    const DamageReport nowhere{Damage::OverflowNowhere, page, n, {}};
    m_saved.assign(RowBuffer(), RowBuffer() + m_file.PageSize());
    std::optional<RowPointer> pointer;
    for (std::size_t hop = 0;; ++hop) {
      pointer = PointerOf(RowBuffer(), slot);
      if (!pointer || hop == kMaxPointerHops || !m_file.ReadIntoRowBuffer(pointer->page)) {
        Fail(nowhere);
      }
      m_out.PagesRead(1);
      const std::optional<std::size_t> slots = SlotCount(RowBuffer(), m_layout);
      if (!IsDataPageOf(RowBuffer(), tablePage) || !slots || pointer->row >= *slots) {
        Fail(nowhere);
      }
      const std::optional<RowSlot> target =
          SlotAt(RowBuffer(), m_layout, *slots, pointer->row, true);
      if (!target) {
        Fail(nowhere);
      }
      slot = *target;
      if (slot.kind == SlotKind::Row) {
        break;
      }
    }
    // Told by the page and slot where its bytes are.
    CheckLayout(pointer->page, pointer->row, slot);
    visit(slot);
    std::copy(m_saved.begin(), m_saved.end(), m_table->entry->mdb->pg_buf);
    m_table->entry->mdb->cur_pg = page;
  }

  MdbTableDef* m_table;
  CFilePages& m_file;
  COutputChannel& m_out;
  DataPageLayout m_layout;
  RowShape m_shape;
  std::vector<unsigned char> m_saved;
  std::unordered_multimap<std::size_t, std::uint32_t> m_pageHashes;
};

class CRowSender {
 public:
  CRowSender(MdbHandle* mdb, MdbTableDef* table, std::vector<unsigned int> columns,
             CFilePages& file, COutputChannel& out)
      : m_mdb(mdb),
        m_table(table),
        m_file(file),
        m_out(out),
        m_fields(table->num_cols),
        m_columns(std::move(columns)),
        m_fieldOfColumn(table->num_cols) {}

  void SendAll() {
    const std::uint64_t rows = CRowWalker(m_table, m_file, m_out).Walk([this](const RowSlot& slot) {
      if (mdb_crack_row(m_table, static_cast<int>(slot.start), slot.size, m_fields.data()) < 0) {
        m_out.Fail(FailureKind::Damaged);
      }
      SendRow();
      m_out.MaybeFlush();
    });
    CheckRowCount(m_mdb, m_table, rows, m_out);
    m_out.Finish();
  }

 private:
  // Only the columns asked for are converted and sent, in the order asked for.
  void SendRow() {
    std::fill(m_fieldOfColumn.begin(), m_fieldOfColumn.end(), nullptr);
    for (const MdbField& field : m_fields) {
      if (field.colnum < 0 || static_cast<unsigned int>(field.colnum) >= m_table->num_cols) {
        m_out.Fail(FailureKind::Damaged);
      }
      m_fieldOfColumn[static_cast<unsigned int>(field.colnum)] = &field;
    }
    for (const unsigned int column : m_columns) {
      if (m_fieldOfColumn[column] == nullptr) {
        m_out.Fail(FailureKind::Damaged);
      }
    }
    wire::CMessageWriter& w = m_out.Messages();
    w.Begin(MessageKind::Row);
    for (const unsigned int column : m_columns) {
      SendValue(w, *ColumnAt(m_table, column), *m_fieldOfColumn[column]);
    }
    w.End();
  }

  const unsigned char* FieldBytes(const MdbField& field, std::size_t need) {
    const auto pageSize = static_cast<std::size_t>(m_mdb->fmt->pg_size);
    if (field.start < 0 || field.siz < 0 || static_cast<std::size_t>(field.siz) < need ||
        static_cast<std::size_t>(field.start) + static_cast<std::size_t>(field.siz) > pageSize) {
      m_out.Fail(FailureKind::Damaged);
    }
    return m_mdb->pg_buf + field.start;
  }

  void SendValue(wire::CMessageWriter& w, const MdbColumn& column, const MdbField& field) {
    const JetType type = TypeOfColumn(column.col_type);
    if (type == JetType::Boolean) {
      // Yes/No values live in the null mask: a set bit is Yes.
      w.PutType(type);
      w.Put(static_cast<std::uint8_t>(field.is_null ? 0 : 1));
      return;
    }
    if (field.is_null || type == JetType::Other) {
      w.PutType(field.is_null ? JetType::Null : JetType::Other);
      return;
    }
    w.PutType(type);
    switch (type) {
      case JetType::Byte:
        w.Put(*FieldBytes(field, 1));
        break;
      case JetType::Integer:
        w.Put(Load<std::int16_t>(FieldBytes(field, 2)));
        break;
      case JetType::Long:
        w.Put(Load<std::int32_t>(FieldBytes(field, 4)));
        break;
      case JetType::Currency:
        w.Put(Load<std::int64_t>(FieldBytes(field, 8)));
        break;
      case JetType::Single:
        w.Put(Load<float>(FieldBytes(field, 4)));
        break;
      case JetType::Double:
      case JetType::Date:
        w.Put(Load<double>(FieldBytes(field, 8)));
        break;
      case JetType::Text:
        w.PutText(column.col_type == MDB_MEMO ? MemoText(field) : PlainText(field));
        break;
      default:
        break;
    }
  }

  bool Jet3() const { return IS_JET3(m_mdb); }

  std::string PlainText(const MdbField& field) {
    const unsigned char* bytes = FieldBytes(field, 0);
    return DecodeStoredText(bytes, static_cast<std::size_t>(field.siz), Jet3());
  }

  // A memo value is a 12-byte header (length with flags, then the page and row of its first
  // long-value record) followed, for short values, by the text itself.
  std::string MemoText(const MdbField& field) {
    const unsigned char* header = FieldBytes(field, kMemoHeaderSize);
    const auto lengthAndFlags = Load<std::uint32_t>(header);
    const std::size_t length = lengthAndFlags & kMemoLengthMask;
    const auto size = static_cast<std::size_t>(field.siz);
    if ((lengthAndFlags & kMemoInline) != 0) {
      return DecodeStoredText(header + kMemoHeaderSize, size - kMemoHeaderSize, Jet3());
    }
    int pageRow = Load<std::int32_t>(header + 4);
    std::vector<unsigned char> data;
    data.reserve(length);
    if ((lengthAndFlags & kMemoSinglePage) != 0) {
      const auto [record, recordSize] = LongValueRecord(pageRow);
      data.assign(record, record + std::min(recordSize, length));
    } else if ((lengthAndFlags & 0xff000000u) == 0) {
      // A chain of records, each starting with the page and row of the next one.
      while (pageRow != 0 && data.size() < length) {
        const auto [record, recordSize] = LongValueRecord(pageRow);
        if (recordSize <= 4) {
          m_out.Fail(FailureKind::Damaged);
        }
        const std::size_t take = std::min(recordSize - 4, length - data.size());
        data.insert(data.end(), record + 4, record + 4 + take);
        pageRow = Load<std::int32_t>(record);
        m_out.PagesRead(1);
      }
    } else {
      m_out.Fail(FailureKind::Damaged);
    }
    if (data.size() != length) {
      m_out.Fail(FailureKind::Damaged);
    }
    return DecodeStoredText(data.data(), data.size(), Jet3());
  }

  std::pair<const unsigned char*, std::size_t> LongValueRecord(int pageRow) {
    void* buffer = nullptr;
    int offset = 0;
    std::size_t size = 0;
    if (mdb_find_pg_row(m_mdb, pageRow, &buffer, &offset, &size) != 0 || offset < 0 ||
        static_cast<std::size_t>(offset) + size > static_cast<std::size_t>(m_mdb->fmt->pg_size)) {
      m_out.Fail(FailureKind::Damaged);
    }
    return {static_cast<const unsigned char*>(buffer) + offset, size};
  }

  MdbHandle* m_mdb;
  MdbTableDef* m_table;
  CFilePages& m_file;
  COutputChannel& m_out;
  std::vector<MdbField> m_fields;
  std::vector<unsigned int> m_columns;
  std::vector<const MdbField*> m_fieldOfColumn;
};

// The first user table of exactly that name (UTF-8, as libmdb gives it).
MdbCatalogEntry* FindTable(MdbHandle* mdb, std::string_view tableName) {
  for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
    MdbCatalogEntry* entry = CatalogEntry(mdb, i);
    if (IsUserTable(entry) && tableName == entry->object_name) {
      return entry;
    }
  }
  return nullptr;
}

// A table's definition chain and the pages of its usage map, checked before anything of it is
// used: a page past the end of the file is a file cut short, told as such and not as a table
// that reads wrong later.
MdbTableDef* ReadCheckedTable(MdbCatalogEntry* entry, CFilePages& file, COutputChannel& out) {
  if (entry->table_pg >= file.PageCount()) {
    out.FailDamaged({Damage::PageBeyondEnd, static_cast<std::uint32_t>(entry->table_pg),
                     file.PageCount(), NameOf(entry->object_name)});
  }
  CheckDefinitionChain(entry, file, out);
  MdbTableDef* table = ReadTableOrFail(entry, out);
  TablePagesOrFail(table, file, out);
  return table;
}

// libmdb lists the tables from the catalog table's rows and passes over pages it cannot read:
// a file cut short would lose tables without a word. The catalog table is walked as any table.
void CheckCatalogTable(MdbHandle* mdb, CFilePages& file, COutputChannel& out) {
  constexpr unsigned long kCatalogDefinitionPage = 2;
  MdbCatalogEntry entry{};
  entry.mdb = mdb;
  std::strcpy(entry.object_name, "MSysObjects");
  entry.object_type = MDB_TABLE;
  entry.table_pg = kCatalogDefinitionPage;
  CheckDefinitionChain(&entry, file, out);
  MdbTableDef* table = mdb_read_table(&entry);
  if (table == nullptr || mdb_read_columns(table) == nullptr) {
    out.Fail(FailureKind::Damaged);
  }
  CheckColumnTypes(table, out);
  const std::uint64_t rows = CRowWalker(table, file, out).Walk([](const RowSlot&) {});
  CheckRowCount(mdb, table, rows, out);
  mdb_free_tabledef(table);
}

}  // namespace

// The file as a whole is checked (whole pages, the catalog table walked as any table); the user
// tables are only named: a table no statement names is never read, nor checked.
void SendCatalog(const char* absolutePath, COutputChannel& out) {
  const std::uint64_t fileBytes = FileBytes(absolutePath, out);
  MdbHandle* mdb = OpenOrFail(absolutePath, fileBytes, out);
  CFilePages file(mdb, fileBytes);
  CheckCatalogTable(mdb, file, out);
  wire::CMessageWriter& w = out.Messages();
  for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
    MdbCatalogEntry* entry = CatalogEntry(mdb, i);
    if (!IsUserTable(entry)) {
      continue;
    }
    w.Begin(MessageKind::Table);
    w.PutText(entry->object_name);
    w.Put(std::uint32_t{0});
    w.End();
  }
  out.Finish();
  mdb_close(mdb);
}

void SendTableColumns(const char* absolutePath, const std::vector<std::string_view>& tableNames,
                      COutputChannel& out) {
  const std::uint64_t fileBytes = FileBytes(absolutePath, out);
  MdbHandle* mdb = OpenOrFail(absolutePath, fileBytes, out);
  CFilePages file(mdb, fileBytes);
  wire::CMessageWriter& w = out.Messages();
  for (const std::string_view name : tableNames) {
    MdbCatalogEntry* entry = FindTable(mdb, name);
    if (entry == nullptr) {
      out.Fail(FailureKind::NoSuchTable);
    }
    MdbTableDef* table = ReadCheckedTable(entry, file, out);
    w.Begin(MessageKind::Table);
    w.PutText(entry->object_name);
    w.Put(static_cast<std::uint32_t>(table->num_cols));
    for (unsigned int c = 0; c < table->num_cols; ++c) {
      const MdbColumn* column = ColumnAt(table, c);
      w.PutText(column->name);
      w.PutType(TypeOfColumn(column->col_type));
    }
    w.End();
    mdb_free_tabledef(table);
    out.PagesRead(1);
  }
  out.Finish();
  mdb_close(mdb);
}

void SendTableRows(const char* absolutePath, std::string_view tableName,
                   const std::vector<unsigned int>& columns, COutputChannel& out) {
  const std::uint64_t fileBytes = FileBytes(absolutePath, out);
  MdbHandle* mdb = OpenOrFail(absolutePath, fileBytes, out);
  CFilePages file(mdb, fileBytes);
  MdbCatalogEntry* entry = FindTable(mdb, tableName);
  if (entry == nullptr) {
    out.Fail(FailureKind::NoSuchTable);
  }
  MdbTableDef* table = ReadCheckedTable(entry, file, out);
  std::vector<unsigned int> sent = columns;
  if (sent.empty()) {
    for (unsigned int c = 0; c < table->num_cols; ++c) {
      sent.push_back(c);
    }
  }
  for (const unsigned int column : sent) {
    if (column >= table->num_cols) {
      out.Fail(FailureKind::NoSuchColumn);
    }
  }
  CRowSender(mdb, table, std::move(sent), file, out).SendAll();
  mdb_free_tabledef(table);
  mdb_close(mdb);
}

}  // namespace fenwara::jet::reader
