// The reader's output channel for the in-process fuzz target: instead of a pipe, every flushed
// buffer is checked message by message, as the engine would read it, and the reader's giving
// up becomes an exception the target catches, where the real reader ends its process.

#include "fuzz/reader/captured_channel.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "jet/reader/output_channel.h"

namespace fenwara::jet::reader {
namespace {

std::vector<std::string>* g_tableNames = nullptr;

// A value as the engine decodes it; false when the bytes do not form one.
bool SkipValue(wire::CPayloadReader& payload) {
  std::uint8_t tag = 0;
  if (!payload.Get(tag)) {
    return false;
  }
  switch (static_cast<JetType>(tag)) {
    case JetType::Null:
    case JetType::Other:
      return true;
    case JetType::Boolean:
    case JetType::Byte: {
      std::uint8_t v = 0;
      return payload.Get(v);
    }
    case JetType::Integer: {
      std::int16_t v = 0;
      return payload.Get(v);
    }
    case JetType::Long: {
      std::int32_t v = 0;
      return payload.Get(v);
    }
    case JetType::Currency: {
      std::int64_t v = 0;
      return payload.Get(v);
    }
    case JetType::Single: {
      float v = 0;
      return payload.Get(v);
    }
    case JetType::Double:
    case JetType::Date: {
      double v = 0;
      return payload.Get(v);
    }
    case JetType::Text: {
      std::string_view v;
      return payload.GetText(v);
    }
  }
  return false;
}

bool CheckTable(wire::CPayloadReader& payload) {
  std::string_view name;
  std::uint32_t columns = 0;
  if (!payload.GetText(name) || !payload.Get(columns)) {
    return false;
  }
  for (std::uint32_t c = 0; c < columns; ++c) {
    std::string_view column;
    std::uint8_t type = 0;
    if (!payload.GetText(column) || !payload.Get(type) ||
        type > static_cast<std::uint8_t>(JetType::Other)) {
      return false;
    }
  }
  if (g_tableNames != nullptr) {
    g_tableNames->emplace_back(name);
  }
  return true;
}

// Aborts on a stream the engine could not read: that is a fault of the reader, never of the
// file.
void CheckMessages(std::string_view stream) {
  while (!stream.empty()) {
    if (stream.size() < wire::kHeaderSize) {
      std::abort();
    }
    const auto kind = static_cast<wire::MessageKind>(stream[0]);
    std::uint32_t length = 0;
    std::memcpy(&length, stream.data() + 1, sizeof length);
    if (stream.size() - wire::kHeaderSize < length) {
      std::abort();
    }
    wire::CPayloadReader payload(stream.data() + wire::kHeaderSize, length);
    bool ok = true;
    switch (kind) {
      case wire::MessageKind::Table:
        ok = CheckTable(payload);
        break;
      case wire::MessageKind::Row:
        while (ok && !payload.AtEnd()) {
          ok = SkipValue(payload);
        }
        break;
      case wire::MessageKind::Failure: {
        std::uint8_t failure = 0;
        ok = payload.Get(failure);
        // A Damaged failure may say what was found: a damage byte, two numbers, a table name.
        std::uint8_t damage = 0;
        std::uint32_t first = 0;
        std::uint32_t second = 0;
        if (ok && !payload.AtEnd()) {
          std::string_view table;
          ok = payload.Get(damage) && payload.Get(first) && payload.Get(second) &&
               payload.GetText(table);
        }
        break;
      }
      case wire::MessageKind::Progress:
      case wire::MessageKind::End:
        break;
      default:
        ok = false;
    }
    if (!ok || !payload.AtEnd()) {
      std::abort();
    }
    stream.remove_prefix(wire::kHeaderSize + length);
  }
}

}  // namespace

void CollectTableNames(std::vector<std::string>* names) {
  g_tableNames = names;
}

void COutputChannel::MaybeFlush() {
  if (m_writer.Buffer().size() >= 64 * 1024) {
    Flush();
  }
}

// The marks go into the stream as the real channel puts them there, so a mark in the wrong
// place breaks the check below.
void COutputChannel::PagesRead(std::size_t pages) {
  m_pagesSinceMark += pages;
  if (m_pagesSinceMark >= 32 && !m_writer.InMessage()) {
    m_pagesSinceMark = 0;
    m_writer.Begin(wire::MessageKind::Progress);
    m_writer.End();
    Flush();
  }
}

void COutputChannel::Flush() {
  if (m_fd >= 0) {
    std::abort();  // the target never hands out a descriptor
  }
  CheckMessages(m_writer.Buffer());
  m_writer.Buffer().clear();
}

void COutputChannel::Fail(wire::FailureKind kind) {
  m_writer.DropUnfinished();
  m_writer.Begin(wire::MessageKind::Failure);
  m_writer.Put(static_cast<std::uint8_t>(kind));
  m_writer.End();
  Flush();
  throw ReaderGaveUp{kind};
}

void COutputChannel::FailDamaged(wire::DamageReport report) {
  m_writer.DropUnfinished();
  m_writer.Begin(wire::MessageKind::Failure);
  m_writer.Put(static_cast<std::uint8_t>(wire::FailureKind::Damaged));
  m_writer.Put(static_cast<std::uint8_t>(report.damage));
  m_writer.Put(report.first);
  m_writer.Put(report.second);
  m_writer.PutText(report.table);
  m_writer.End();
  Flush();
  throw ReaderGaveUp{wire::FailureKind::Damaged};
}

void COutputChannel::Finish() {
  m_writer.Begin(wire::MessageKind::End);
  m_writer.End();
  Flush();
}

}  // namespace fenwara::jet::reader
