#pragma once

// The stream a reader process sends to the engine: framed messages, each a kind byte, a
// 32-bit payload length and the payload. Integers and floating-point values travel in the
// machine's own byte order: both ends are the same program build.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "jet/jet_value.h"

namespace fenwara::jet::wire {

enum class MessageKind : std::uint8_t {
  Table = 'T',     // one table: its name and its columns (none in the catalog listing)
  Row = 'R',       // one row: a tagged value per column
  Progress = 'P',  // pages were read; no payload
  End = 'E',       // everything asked for was sent
  Failure = 'F',   // the reader gave up: a FailureKind byte
};

enum class FailureKind : std::uint8_t {
  CannotOpen = 1,    // libmdb could not open the file
  NoSuchTable = 2,   // the table asked for is not in the catalog
  Damaged = 3,       // the file contradicts its own structure
  NoSuchColumn = 4,  // a column asked for is not in the table definition
};

// What a Damaged failure found, with up to two numbers that say where or how much and the
// table it was found in. The payload of such a Failure is the kind byte, the Damage byte,
// the two numbers and the table's name (empty when the damage is the file's).
enum class Damage : std::uint8_t {
  Unspecified = 0,
  RowCount = 1,         // declared rows, rows read
  ForeignPage = 2,      // a page of the usage map that is no data page of the table
  RowOutsidePage = 3,   // page, row: the row's bounds lie outside its page
  OverflowNowhere = 4,  // page, row: the pointer of a moved row leads to no row of the table
  PageBeyondEnd = 5,    // page, pages in the file
  UsageMap = 6,         // the table's usage map cannot be decoded
  PartialPage = 7,      // file length, page size: the file does not end on a page boundary
  RepeatedPage = 8,     // page, earlier page of the table with the very same bytes
  DefinitionChain = 9,  // page: a page the table's definition continues on is none of it
  ColumnType = 10,      // column number, type byte: a column of no type Jet knows
  RowLayout = 11,       // page, row: the row's bytes cannot be a row of its table
};

struct DamageReport {
  DamageReport() = default;
  DamageReport(Damage kind, std::uint32_t firstNumber, std::uint32_t secondNumber,
               std::string tableName = {})
      : damage(kind), first(firstNumber), second(secondNumber), table(std::move(tableName)) {}

  Damage damage = Damage::Unspecified;
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  std::string table;
};

inline constexpr std::size_t kHeaderSize = 5;

// Fills one outgoing buffer with whole messages.
class CMessageWriter {
 public:
  void Begin(MessageKind kind) {
    m_start = m_buffer.size();
    m_open = true;
    m_buffer.push_back(static_cast<char>(kind));
    m_buffer.append(4, '\0');
  }
  void End() {
    const auto length = static_cast<std::uint32_t>(m_buffer.size() - m_start - kHeaderSize);
    std::memcpy(m_buffer.data() + m_start + 1, &length, sizeof length);
    m_open = false;
  }
  // Between Begin and End; no other message may begin then.
  bool InMessage() const { return m_open; }
  // Drops a message begun and not ended, so the buffer holds whole messages only.
  void DropUnfinished() {
    if (m_open) {
      m_buffer.resize(m_start);
      m_open = false;
    }
  }
  template <typename T>
  void Put(T value) {
    m_buffer.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void PutText(std::string_view text) {
    Put(static_cast<std::uint32_t>(text.size()));
    m_buffer.append(text);
  }
  void PutType(JetType type) { Put(static_cast<std::uint8_t>(type)); }

  std::string& Buffer() { return m_buffer; }

 private:
  std::string m_buffer;
  std::size_t m_start = 0;
  bool m_open = false;
};

// Reads the payload of one received message; every read is checked against its end.
class CPayloadReader {
 public:
  CPayloadReader(const char* data, std::size_t size) : m_data(data), m_size(size) {}

  template <typename T>
  bool Get(T& value) {
    if (m_size - m_offset < sizeof value) {
      return false;
    }
    std::memcpy(&value, m_data + m_offset, sizeof value);
    m_offset += sizeof value;
    return true;
  }
  bool GetText(std::string_view& text) {
    std::uint32_t length = 0;
    if (!Get(length) || m_size - m_offset < length) {
      return false;
    }
    text = std::string_view(m_data + m_offset, length);
    m_offset += length;
    return true;
  }
  bool AtEnd() const { return m_offset == m_size; }

 private:
  const char* m_data;
  std::size_t m_size;
  std::size_t m_offset = 0;
};

}  // namespace fenwara::jet::wire
