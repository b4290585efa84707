/*
 * Draws each query's fault, row count and cells from one FuzzedDataProvider, whose position is the
 * only state the steps share. DecodeRowScript runs MakeQuery once per column list; MakeQuery
 * decides the fault and the row shape, then asks a ValueMaker for a cell per column role. There,
 * one choice byte picks between Null, a wrong type, extremes, free values and the role's small
 * pool. Every draw moves the provider on, so reordering or adding draws changes what an existing
 * input decodes to.
 */
#include "fuzz/rows/row_script.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace fenwara::fuzz {
namespace {

using jet::JetType;
using jet::JetValue;

// What a column holds, which decides the pool its values come from.
enum class Role { Number, Count, Seconds, Metres, Date, Category, Vector, Code, Name, StopType };

// In these lists a role's index is the column's position in the scripted row, so the order matters
// as much as the roles.
constexpr std::array kPeriodColumns{Role::Date, Role::Date};
constexpr std::array kHeaderColumns{Role::Number,  Role::Category, Role::Date, Role::Date,
                                    Role::Vector,  Role::Code,     Role::Code, Role::Metres,
                                    Role::Seconds, Role::Seconds,  Role::Name, Role::Name};
constexpr std::array kContractColumns{Role::Number, Role::Date,   Role::Date,    Role::Code,
                                      Role::Code,   Role::Metres, Role::Seconds, Role::Seconds,
                                      Role::Name,   Role::Name,   Role::Code,    Role::Code};
constexpr std::array kTransitColumns{Role::Number,  Role::Date,    Role::Date,   Role::Code,
                                     Role::Code,    Role::Count,   Role::Code,   Role::Name,
                                     Role::Seconds, Role::Seconds, Role::Metres, Role::StopType};

constexpr std::size_t kMaxRows = 48;
// Longer than the 1023 characters of the working buffer mentioned at VectorText, so free texts can
// exceed it too.
constexpr std::size_t kMaxText = 1100;

// Make uses this both to choose a maker and to tell WrongType what to avoid. A role added without
// a case here is treated as text.
JetType ExpectedType(Role role) {
  switch (role) {
    case Role::Number:
    case Role::Count:
    case Role::Seconds:
    case Role::Metres:
      return JetType::Long;
    case Role::Date:
      return JetType::Date;
    default:
      return JetType::Text;
  }
}

// 2024-01-01 as a Jet date, and the edges of the years a Jet date may carry.
constexpr double kBaseDay = 45292.0;
constexpr double kFirstDayOfYear100 = -657434.0;
constexpr double kLastDayOfYear9999 = 2958465.0;

// Keeps a reference to the caller's provider, which must outlive it; successive cells therefore
// continue through the same input.
class ValueMaker {
 public:
  explicit ValueMaker(FuzzedDataProvider& in) : m_in(in) {}

  JetValue Make(Role role) {
    // The same byte is passed on to the value makers, so their thresholds are cut from what
    // remains: for a Long, 12 to 39 gives an extreme, 40 to 69 any 32-bit number, 70 to 255 the
    // role's range. An exhausted provider yields 0 here, hence Null.
    const auto choice = m_in.ConsumeIntegral<std::uint8_t>();
    if (choice < 6) {
      return {};  // Null
    }
    if (choice < 12) {
      return WrongType(ExpectedType(role));
    }
    switch (ExpectedType(role)) {
      case JetType::Long:
        return Long(LongValue(role, choice));
      case JetType::Date:
        return Date(DateValue(choice));
      default:
        return Text(TextValue(role, choice));
    }
  }

 private:
  static JetValue Long(std::int64_t value) {
    JetValue v;
    v.type = JetType::Long;
    v.integer = value;
    return v;
  }
  static JetValue Date(double value) {
    JetValue v;
    v.type = JetType::Date;
    v.real = value;
    return v;
  }
  static JetValue Text(std::string value) {
    JetValue v;
    v.type = JetType::Text;
    v.text = std::move(value);
    return v;
  }

  JetValue WrongType(JetType expected) {
    static constexpr std::array kTypes{
        JetType::Boolean, JetType::Byte,   JetType::Integer, JetType::Long, JetType::Currency,
        JetType::Single,  JetType::Double, JetType::Date,    JetType::Text, JetType::Other};
    JetValue v;
    v.type = m_in.PickValueInArray(kTypes);
    // Drawing the expected type would make the cell valid, so it becomes Other instead.
    if (v.type == expected) {
      v.type = JetType::Other;
    }
    // All three members carry the same number, for example 7, 7.0 and "7", so code that reads the
    // wrong member gets a plausible value rather than a blank one.
    v.integer = m_in.ConsumeIntegral<std::int32_t>();
    v.real = static_cast<double>(v.integer);
    v.text = std::to_string(v.integer);  // a text that looks like a number is still a text
    return v;
  }

  std::int64_t LongValue(Role role, std::uint8_t choice) {
    static constexpr std::array<std::int64_t, 10> kExtremes{
        std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(),
        -1,
        0,
        1,
        86399,
        86400,
        1000000000,
        -999999999,
        2147483647 - 59};
    if (choice < 40) {
      return m_in.PickValueInArray(kExtremes);
    }
    if (choice < 70) {
      return m_in.ConsumeIntegral<std::int32_t>();
    }
    switch (role) {
      case Role::Number:
        // Only four values, so that rows of different queries often share a number.
        return m_in.ConsumeIntegralInRange<std::int64_t>(1, 4);
      case Role::Count:
        return m_in.ConsumeIntegralInRange<std::int64_t>(0, 30);
      case Role::Seconds:
        return m_in.ConsumeIntegralInRange<std::int64_t>(0, 3 * 86400);
      default:
        return m_in.ConsumeIntegralInRange<std::int64_t>(0, 400000);
    }
  }

  double DateValue(std::uint8_t choice) {
    static constexpr std::array kExtremes{kFirstDayOfYear100,
                                          kFirstDayOfYear100 - 1.0,
                                          kLastDayOfYear9999,
                                          kLastDayOfYear9999 + 1.0,
                                          -0.5,
                                          0.99999999,
                                          1.0e300,
                                          -1.0e300,
                                          kBaseDay + 0.999994,
                                          std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::quiet_NaN()};
    // Values below 12 never get here, which leaves 12 to 39 for the extremes.
    if (choice < 40) {
      return m_in.PickValueInArray(kExtremes);
    }
    if (choice < 55) {
      // This draws finite numbers only; infinity and NaN come from the list above.
      return m_in.ConsumeFloatingPoint<double>();
    }
    // A handful of days near the base, so validities and the period overlap and keys repeat.
    return kBaseDay + static_cast<double>(m_in.ConsumeIntegralInRange<int>(-3, 40));
  }

  std::string TextValue(Role role, std::uint8_t choice) {
    if (choice < 50) {
      return m_in.ConsumeRandomLengthString(kMaxText);
    }
    switch (role) {
      case Role::Vector:
        return VectorText(choice);
      case Role::Category: {
        // Bytes outside ASCII are written as hex escapes. An escape swallows every hex digit after
        // it, so a following letter from A to F would need a split literal; the G here ends it.
        static constexpr std::array<const char*, 5> kCategories{"REG", "IC", "MERCI", "reg",
                                                                "R\xc8GIONALE LUNGO PERCORSO"};
        return m_in.PickValueInArray(kCategories);
      }
      case Role::StopType: {
        static constexpr std::array<const char*, 5> kStops{"T", "F", "t", "", "Transito"};
        return m_in.PickValueInArray(kStops);
      }
      case Role::Code:
      case Role::Name: {
        static constexpr std::array<const char*, 7> kStations{
            "MI",
            "mi",
            "RM",
            "",
            "\xc0\xc8\xcc\xd2\xd9\xe0\xe8\xe9\xec\xf2\xf9",
            "S. GIOVANNI D'ASSO",
            "\x80\x8a\x9f\xff"};
        return m_in.PickValueInArray(kStations);
      }
      default:
        return m_in.ConsumeRandomLengthString(kMaxText);
    }
  }

  // Running-day vectors: runs of the digit 1 and other characters, up to past the 1023
  // characters the working buffer holds.
  std::string VectorText(std::uint8_t choice) {
    // Choices 50 to 119 give lengths on both sides of the 1023 limit, the rest short vectors that
    // may be empty.
    const std::size_t length = choice < 120 ? m_in.ConsumeIntegralInRange<std::size_t>(1020, 1030)
                                            : m_in.ConsumeIntegralInRange<std::size_t>(0, 60);
    const auto pattern = m_in.ConsumeIntegral<std::uint32_t>();
    std::string vector(length, '1');
    for (std::size_t i = 0; i < length; ++i) {
      // The 32 pattern bits repeat along the vector. A clear bit gives 0, or 2 where the index
      // modulo 7 is 3: pattern 5 starts 1, 0, 1, 2, 0.
      const unsigned bit = (pattern >> (i % 32)) & 1u;
      vector[i] = bit != 0 ? '1' : (i % 7 == 3 ? '2' : '0');
    }
    return vector;
  }

  FuzzedDataProvider& m_in;
};

template <std::size_t N>
ScriptedQuery MakeQuery(FuzzedDataProvider& in, const std::array<Role, N>& columns) {
  ScriptedQuery query;
  const auto faultChoice = in.ConsumeIntegral<std::uint8_t>();
  // Sixteen of the 256 values script a failure; an exhausted input gives 0 and so none.
  if (faultChoice >= 240) {
    static constexpr std::array kFaults{QueryFault::Prepare, QueryFault::Open, QueryFault::MoveNext,
                                        QueryFault::MoveFirst, QueryFault::Column};
    query.fault = in.PickValueInArray(kFaults);
    // The range reaches twice the row limit, so the fault position can lie beyond the last
    // scripted row.
    query.faultAt = in.ConsumeIntegralInRange<std::size_t>(0, 2 * kMaxRows);
    query.faultColumn = in.ConsumeIntegralInRange<int>(0, static_cast<int>(N) - 1);
  }
  const std::size_t rows = in.ConsumeIntegralInRange<std::size_t>(0, kMaxRows);
  // Now and then a row lacks its last columns, as a query of another shape would deliver.
  const bool shortRows = in.ConsumeIntegral<std::uint8_t>() < 8;
  ValueMaker values(in);
  // Stops early once the input is used up, since further rows would hold nothing but Nulls; a row
  // already begun is still completed that way.
  for (std::size_t r = 0; r < rows && in.remaining_bytes() > 0; ++r) {
    std::vector<JetValue> row;
    // The width is drawn anew for each row, from no columns up to all N, so full and cut rows mix
    // within one query.
    const std::size_t width = shortRows ? in.ConsumeIntegralInRange<std::size_t>(0, N) : N;
    for (std::size_t c = 0; c < width; ++c) {
      row.push_back(values.Make(columns[c]));
    }
    query.rows.push_back(std::move(row));
  }
  return query;
}

}  // namespace

std::deque<ScriptedQuery> DecodeRowScript(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::deque<ScriptedQuery> queries;
  // The queries draw in turn from the same bytes, so a short input leaves the later ones empty;
  // with no input, all four have no rows and no fault.
  queries.push_back(MakeQuery(in, kPeriodColumns));
  queries.push_back(MakeQuery(in, kHeaderColumns));
  queries.push_back(MakeQuery(in, kContractColumns));
  queries.push_back(MakeQuery(in, kTransitColumns));
  return queries;
}

}  // namespace fenwara::fuzz
