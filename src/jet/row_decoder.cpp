/*
 * Turns the reader's Row messages into typed column values. ReadRow takes the next message and
 * decodes one value per expected column, each a type byte followed by a body whose width depends
 * on that type. The end of the rows comes back as false; a failed read, an unlisted type, leftover
 * payload or a message of another kind throws ReaderProcessError.
 */
#include "jet/row_decoder.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "jet/wire_format.h"

namespace fenwara::jet {
namespace {

[[noreturn]] void BrokenStream() {
  throw ReaderProcessError{ReaderBreakdown::BrokenStream};
}

template <typename T>
T Take(wire::CPayloadReader& payload) {
  T value{};
  if (!payload.Get(value)) {
    BrokenStream();
  }
  return value;
}

void SetReal(JetValueView& value, JetType type, double real) {
  if (std::isnan(real)) {
    return;  // stays Null
  }
  value.type = type;
  // The comparison holds for -0.0 too, so both zeros are stored as +0.0, which the snapshot can
  // keep as a whole number.
  value.real = real == 0.0 ? 0.0 : real;
}

JetValueView TakeValue(wire::CPayloadReader& payload) {
  JetValueView value;
  const auto type = static_cast<JetType>(Take<std::uint8_t>(payload));
  switch (type) {
    case JetType::Null:
      break;
    case JetType::Boolean:
      value.type = type;
      value.integer = Take<std::uint8_t>(payload) != 0 ? 1 : 0;
      break;
    case JetType::Byte:
      value.type = type;
      value.integer = Take<std::uint8_t>(payload);
      break;
    case JetType::Integer:
      value.type = type;
      value.integer = Take<std::int16_t>(payload);
      break;
    case JetType::Long:
      value.type = type;
      value.integer = Take<std::int32_t>(payload);
      break;
    case JetType::Currency:
      value.type = type;
      value.integer = Take<std::int64_t>(payload);
      break;
    case JetType::Single:
      SetReal(value, type, static_cast<double>(Take<float>(payload)));
      break;
    case JetType::Double:
    case JetType::Date:
      SetReal(value, type, Take<double>(payload));
      break;
    case JetType::Text:
      value.type = type;
      if (!payload.GetText(value.text)) {
        BrokenStream();
      }
      break;
    case JetType::Other:
      value.type = type;
      break;
    // The width of an unlisted type is unknown, so the values after it could not be found either.
    default:
      BrokenStream();
  }
  return value;
}

}  // namespace

bool ReadRow(CReaderProcess& reader, std::size_t columns, std::vector<JetValueView>& row) {
  const CReaderProcess::Message message = reader.Next();
  if (message.kind == wire::MessageKind::End) {
    return false;
  }
  if (message.kind != wire::MessageKind::Row) {
    BrokenStream();
  }
  wire::CPayloadReader payload(message.payload, message.size);
  row.clear();
  for (std::size_t n = 0; n < columns; ++n) {
    row.push_back(TakeValue(payload));
  }
  // Bytes left over mean that the message held more than the expected columns.
  if (!payload.AtEnd()) {
    BrokenStream();
  }
  return true;
}

}  // namespace fenwara::jet
