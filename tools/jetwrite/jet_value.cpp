/*
 * Checks one JSON value against its column and produces the bytes to store. EncodeValue settles
 * booleans, Null, texts and memos itself and leaves the remaining types to FixedBytes, which uses
 * the number helpers for range checks. Memo data is handed to the caller's store_memo, and the
 * column receives the field that comes back. Failed checks throw through Fail with the caller's
 * context in front, so no half-encoded value is returned.
 */
#include "jet_value.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "jet_date.h"
#include "jet_text.h"
#include "jet_write.h"

namespace fenwara::jetwrite {
namespace {

using nlohmann::json;

// Since this never returns, callers may go on after a failed check as if it had passed, for
// example by dereferencing an optional.
[[noreturn]] void Fail(const std::string& context, const std::string& what) {
  throw Error(context + ": " + what);
}

std::int64_t IntegerOf(const json& value, std::int64_t low, std::int64_t high,
                       const std::string& context) {
  // A number written with a decimal point, such as 3.0, is a floating-point value to the JSON
  // library and is refused.
  if (!value.is_number_integer()) {
    Fail(context, "expected an integer, got " + value.dump());
  }
  // Large unsigned values are compared before the cast, as 18446744073709551615 would turn into -1
  // in a signed type. `low` needs no test here because callers pass zero or a negative number;
  // `high` must not be negative.
  if (value.is_number_unsigned()) {
    const auto unsigned_value = value.get<std::uint64_t>();
    if (unsigned_value > static_cast<std::uint64_t>(high)) {
      Fail(context,
           value.dump() + " is out of range " + std::to_string(low) + ".." + std::to_string(high));
    }
    return static_cast<std::int64_t>(unsigned_value);
  }
  const auto signed_value = value.get<std::int64_t>();
  if (signed_value < low || signed_value > high) {
    Fail(context,
         value.dump() + " is out of range " + std::to_string(low) + ".." + std::to_string(high));
  }
  return signed_value;
}

double NumberOf(const json& value, const std::string& context) {
  if (!value.is_number()) {
    Fail(context, "expected a number, got " + value.dump());
  }
  return value.get<double>();
}

// Currency counts ten-thousandths in a 64-bit integer.
std::int64_t CurrencyUnitsOf(const json& value, const std::string& context) {
  constexpr std::int64_t kScale = 10000;
  if (value.is_number_integer()) {
    // The limits are divided by the scale first, so the multiplication below cannot overflow:
    // whole amounts reach up to 922337203685477.
    const std::int64_t whole =
        IntegerOf(value, std::numeric_limits<std::int64_t>::min() / kScale,
                  std::numeric_limits<std::int64_t>::max() / kScale, context);
    return whole * kScale;
  }
  const double units = NumberOf(value, context) * static_cast<double>(kScale);
  const double rounded = std::round(units);
  // Written as a negated comparison so that NaN fails as well. The limit stays below 2^63, about
  // 9.223e18, which keeps the final cast defined.
  if (!(std::fabs(rounded) < 9.2e18)) {
    Fail(context, value.dump() + " is out of the currency range");
  }
  if (std::fabs(units - rounded) > 1e-6 * std::max(1.0, std::fabs(units))) {
    Fail(context, value.dump() + " has more than four decimal places");
  }
  return static_cast<std::int64_t>(rounded);
}

// A `max_characters` of 0 means no limit, as memos use it. The length is counted in UTF-16 units,
// so a character beyond U+FFFF counts as two.
Bytes StoredText(const JetFormat& format, const json& value, const std::string& context,
                 std::size_t max_characters) {
  if (!value.is_string()) {
    Fail(context, "expected a text, got " + value.dump());
  }
  const auto utf16 = Utf16FromUtf8(value.get_ref<const std::string&>());
  if (!utf16) {
    Fail(context, "the text is not valid UTF-8");
  }
  if (max_characters != 0 && utf16->size() > max_characters) {
    Fail(context, "text of " + std::to_string(utf16->size()) + " characters exceeds its size " +
                      std::to_string(max_characters));
  }
  auto bytes = format.IsJet3() ? EncodeJet3Text(*utf16) : EncodeJet4Text(*utf16);
  if (!bytes) {
    Fail(context, format.IsJet3() ? "the text has a character that code page 1252 lacks"
                                  : "a text cannot begin with U+FEFF");
  }
  return std::move(*bytes);
}

Bytes FixedBytes(const Column& column, const json& value, const std::string& context) {
  Bytes bytes;
  switch (column.type) {
    case ColumnType::kByte:
      bytes.push_back(static_cast<std::uint8_t>(IntegerOf(value, 0, 255, context)));
      break;
    case ColumnType::kInteger:
      // The cast to unsigned keeps the two's complement bits: -1 is stored as FF FF.
      AppendUint16(bytes, static_cast<std::uint16_t>(IntegerOf(value, -32768, 32767, context)));
      break;
    case ColumnType::kLong:
      AppendUint32(bytes, static_cast<std::uint32_t>(
                              IntegerOf(value, std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max(), context)));
      break;
    case ColumnType::kSingle: {
      const double number = NumberOf(value, context);
      // The range is tested before narrowing, because converting a double outside the float range
      // is undefined.
      if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        Fail(context, value.dump() + " is out of the single range");
      }
      AppendUint32(bytes, static_cast<std::uint32_t>(BitsOf(static_cast<float>(number))));
      break;
    }
    case ColumnType::kDouble:
      AppendUint64(bytes, BitsOf(NumberOf(value, context)));
      break;
    case ColumnType::kCurrency:
      AppendUint64(bytes, static_cast<std::uint64_t>(CurrencyUnitsOf(value, context)));
      break;
    case ColumnType::kDateTime: {
      double days = 0;
      // A text is checked and converted by JetDaysFromText, so "1900-01-01" is stored as 2.0. A
      // number is taken as a day count already and needs its own range check.
      if (value.is_string()) {
        const auto parsed = JetDaysFromText(value.get_ref<const std::string&>());
        if (!parsed) {
          Fail(context, value.dump() + " is not a date YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS " +
                            "between the years 100 and 9999");
        }
        days = *parsed;
      } else {
        days = NumberOf(value, context);
        if (!IsJetDayCount(days)) {
          Fail(context, value.dump() + " days lie outside the years 100 to 9999");
        }
      }
      AppendUint64(bytes, BitsOf(days));
      break;
    }
    // EncodeValue handles these four types before it calls this function.
    case ColumnType::kBoolean:
    case ColumnType::kText:
    case ColumnType::kOle:
    case ColumnType::kMemo:
      break;
  }
  return bytes;
}

}  // namespace

EncodedValue EncodeValue(const JetFormat& format, const Column& column, const json& value,
                         const MemoStorer& store_memo, const std::string& context) {
  EncodedValue encoded;
  // Booleans are handled ahead of the Null test, so a null is refused here instead of passing for
  // false. No bytes are produced for them.
  if (column.type == ColumnType::kBoolean) {
    // The null-mask bit is the value: a boolean column cannot hold Null.
    if (!value.is_boolean()) {
      Fail(context, "expected true or false, got " + value.dump());
    }
    encoded.present = value.get<bool>();
    return encoded;
  }
  if (value.is_null()) {
    // A Null in a fixed column still fills its full width with zeros, while a variable column gets
    // no bytes; `present` stays false in both cases.
    if (column.fixed) {
      encoded.bytes.assign(column.size, 0);
    }
    return encoded;
  }
  encoded.present = true;
  switch (column.type) {
    case ColumnType::kText:
      encoded.bytes = StoredText(format, value, context, column.max_characters);
      break;
    case ColumnType::kMemo: {
      const Bytes data = StoredText(format, value, context, 0);
      // Memo fields keep the length in 24 bits.
      if (data.size() > 0xFFFFFF) {
        Fail(context, "the memo needs " + std::to_string(data.size()) +
                          " bytes, more than the 16777215 a memo holds");
      }
      // Called only once the data has passed its checks, so a refused memo is never handed over
      // for storage.
      encoded.bytes = store_memo(data);
      break;
    }
    case ColumnType::kOle:
      // Null has already returned above, so any value that arrives here is an error. Fail does not
      // return, hence no break.
      Fail(context, "this column only holds Null");
    default:
      encoded.bytes = FixedBytes(column, value, context);
      break;
  }
  return encoded;
}

}  // namespace fenwara::jetwrite
