#include "jet/reader/mdb_file_reader.h"

#include <mdbtools.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "jet/reader/jet_text.h"

namespace fenwara::jet::reader {
namespace {

using wire::FailureKind;
using wire::MessageKind;

constexpr unsigned kOffsetMask = 0x1fff;
constexpr unsigned kDeletedFlag = 0x4000;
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

MdbHandle* OpenOrFail(const char* absolutePath, OutputChannel& out) {
  MdbHandle* mdb = mdb_open(absolutePath, MDB_NOFLAGS);
  if (mdb == nullptr) {
    out.Fail(FailureKind::CannotOpen);
  }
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

MdbTableDef* ReadTableOrFail(MdbCatalogEntry* entry, OutputChannel& out) {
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

class RowSender {
 public:
  RowSender(MdbHandle* mdb, MdbTableDef* table, std::vector<unsigned int> columns,
            OutputChannel& out)
      : m_mdb(mdb),
        m_table(table),
        m_out(out),
        m_fields(table->num_cols),
        m_columns(std::move(columns)),
        m_fieldOfColumn(table->num_cols) {}

  void SendAll() {
    const auto pageSize = static_cast<std::uint32_t>(m_mdb->fmt->pg_size);
    std::uint32_t page = 0;
    for (;;) {
      const gint32 next = mdb_map_find_next(m_mdb, m_table->usage_map,
                                            static_cast<unsigned int>(m_table->map_sz), page);
      if (next == 0) {
        break;
      }
      // Usage maps list pages in ascending order; anything else is a damaged map.
      if (next < 0 || static_cast<std::uint32_t>(next) <= page) {
        m_out.Fail(FailureKind::Damaged);
      }
      page = static_cast<std::uint32_t>(next);
      if (mdb_read_pg(m_mdb, page) != static_cast<ssize_t>(pageSize)) {
        m_out.Fail(FailureKind::Damaged);
      }
      m_out.PagesRead(1);
      if (m_mdb->pg_buf[0] != MDB_PAGE_DATA ||
          static_cast<unsigned long>(mdb_get_int32(m_mdb->pg_buf, 4)) != m_table->entry->table_pg) {
        continue;
      }
      SendPageRows();
    }
    m_out.Finish();
  }

 private:
  void SendPageRows() {
    const int rows = mdb_get_int16(m_mdb->pg_buf, m_mdb->fmt->row_count_offset);
    for (int row = 0; row < rows; ++row) {
      int start = 0;
      std::size_t size = 0;
      if (mdb_find_row(m_mdb, row, &start, &size) != 0 || size == 0) {
        continue;
      }
      if ((static_cast<unsigned>(start) & kDeletedFlag) != 0) {
        continue;
      }
      start = static_cast<int>(static_cast<unsigned>(start) & kOffsetMask);
      if (mdb_crack_row(m_table, start, size, m_fields.data()) < 0) {
        m_out.Fail(FailureKind::Damaged);
      }
      SendRow();
      m_out.MaybeFlush();
    }
  }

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
    wire::MessageWriter& w = m_out.Messages();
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

  void SendValue(wire::MessageWriter& w, const MdbColumn& column, const MdbField& field) {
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
  OutputChannel& m_out;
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

}  // namespace

void SendCatalog(const char* absolutePath, OutputChannel& out) {
  MdbHandle* mdb = OpenOrFail(absolutePath, out);
  wire::MessageWriter& w = out.Messages();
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
                      OutputChannel& out) {
  MdbHandle* mdb = OpenOrFail(absolutePath, out);
  wire::MessageWriter& w = out.Messages();
  for (const std::string_view name : tableNames) {
    MdbCatalogEntry* entry = FindTable(mdb, name);
    if (entry == nullptr) {
      out.Fail(FailureKind::NoSuchTable);
    }
    MdbTableDef* table = ReadTableOrFail(entry, out);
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
                   const std::vector<unsigned int>& columns, OutputChannel& out) {
  MdbHandle* mdb = OpenOrFail(absolutePath, out);
  MdbCatalogEntry* entry = FindTable(mdb, tableName);
  if (entry == nullptr) {
    out.Fail(FailureKind::NoSuchTable);
  }
  MdbTableDef* table = ReadTableOrFail(entry, out);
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
  RowSender(mdb, table, std::move(sent), out).SendAll();
  mdb_free_tabledef(table);
  mdb_close(mdb);
}

}  // namespace fenwara::jet::reader
