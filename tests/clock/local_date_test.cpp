/*
 * Checks the two ways a date is obtained: the conversion of a SOURCE_DATE_EPOCH text, which gives
 * no date for a text it refuses, and the current date, which follows that variable when its value
 * is valid. The second test changes the environment of the whole test process, so it removes the
 * variable before its last reading.
 */
#include "clock/local_date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace fenwara {
namespace {

struct EpochCase {
  const char* value;
  bool isDate;
  LocalDate date;
};

TEST(SourceDateEpoch, DecimalSecondsGiveTheirUtcDateAndAnythingElseNone) {
  // A day has 86400 seconds, so 86399 is still 1 January 1970 and 86400 is the 2nd. Signs, spaces
  // and exponents are refused, as is a number too long for 64 bits.
  const EpochCase cases[] = {
      {"0", true, {1970, 1, 1}},
      {"86399", true, {1970, 1, 1}},
      {"86400", true, {1970, 1, 2}},
      {"1582934400", true, {2020, 2, 29}},  // a leap day, at midnight UTC
      {"1766016000", true, {2025, 12, 18}},
      {"253402300799", true, {9999, 12, 31}},
      {"253402300800", false, {}},  // year 10000
      {"", false, {}},
      {"-1", false, {}},
      {"+5", false, {}},
      {"12 ", false, {}},
      {"1e9", false, {}},
      {"99999999999999999999999", false, {}},
  };
  for (const EpochCase& c : cases) {
    const auto date = DateFromSourceDateEpoch(c.value);
    ASSERT_EQ(date.has_value(), c.isDate) << '"' << c.value << '"';
    if (date) {
      EXPECT_EQ(date->year, c.date.year) << c.value;
      EXPECT_EQ(date->month, c.date.month) << c.value;
      EXPECT_EQ(date->day, c.date.day) << c.value;
    }
  }
}

TEST(SourceDateEpoch, TheClockHonoursTheVariableAndIgnoresAMalformedOne) {
  ::setenv("SOURCE_DATE_EPOCH", "1582934400", 1);
  const LocalDate fixed = CurrentLocalDate();
  EXPECT_EQ(fixed.year, 2020);
  EXPECT_EQ(fixed.month, 2);
  EXPECT_EQ(fixed.day, 29);
  ::setenv("SOURCE_DATE_EPOCH", "ieri", 1);
  const LocalDate malformed = CurrentLocalDate();
  ::unsetenv("SOURCE_DATE_EPOCH");
  // Read with the variable unset, so this is the plain clock's date, which the malformed value
  // must have led to as well.
  const LocalDate today = CurrentLocalDate();
  EXPECT_EQ(malformed.year, today.year);
  EXPECT_EQ(malformed.month, today.month);
  EXPECT_GE(today.year, 2024);
}

}  // namespace
}  // namespace fenwara
