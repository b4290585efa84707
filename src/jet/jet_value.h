#pragma once

#include <cstdint>
#include <string>

namespace fenwara::jet {

// The type a value read from the database arrives with. Every Jet column type keeps its own
// tag, so a reader can refuse anything but the exact type it expects.
enum class JetType : std::uint8_t {
  Null,
  Boolean,   // Yes/No
  Byte,      // 8-bit unsigned integer
  Integer,   // 16-bit integer
  Long,      // 32-bit integer
  Currency,  // 64-bit integer in ten-thousandths
  Single,
  Double,
  Date,   // days since 30 December 1899, time of day in the fraction
  Text,   // Text and Memo, as code page 1252 bytes
  Other,  // binary, OLE object, replication id, decimal: read as nothing
};

// One column value of the current row.
struct JetValue {
  JetType type = JetType::Null;
  std::int64_t integer = 0;  // Boolean (0/1), Byte, Integer, Long, Currency
  double real = 0.0;         // Single, Double, Date
  std::string text;          // Text
};

// A date value split into its calendar parts, as the Windows conversion of a variant date
// gives them: the day is the integer part toward zero, the time of day is rounded to the
// nearest second. Values outside years 100 to 9999 fail and give -1 for all three parts.
struct JetCalendarDay {
  int year = -1;
  int month = -1;
  int day = -1;
  bool valid = false;
};

JetCalendarDay SplitJetDate(double value);

}  // namespace fenwara::jet
