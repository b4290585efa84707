// The sheet's kilometres and durations read back from the texts the writer gives them.
#include "record/summary_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace fenwara::record {
namespace {

// Minus five metres is the delicate value: its whole kilometres are zero, so the sign must survive
// without a digit to carry it.
TEST(SummaryValues, WrittenKilometresAndDurationsReadBackToTheirValues) {
  for (const std::int64_t metres : {0, 5, 500, 12345, 1168248, -5, -12345}) {
    EXPECT_EQ(MetresOfKilometresText(KilometresText(static_cast<double>(metres))), metres)
        << metres;
  }
  // 60 and 61 stand at the turn of the hour, where the text gains its hours part.
  for (const std::int64_t minutes : {0, 1, 45, 60, 61, 3000, -5}) {
    EXPECT_EQ(MinutesOfDurationText(DurationText(minutes)), minutes) << minutes;
  }
}

TEST(SummaryValues, OtherTextsReadBackToNothing) {
  // Exactly three decimals are accepted, and no thousands separator.
  for (const char* text : {"", "12", "12,34", "12,3456", "1.234,567", "a,000", "12,00x", "-,000"}) {
    EXPECT_EQ(MetresOfKilometresText(text), std::nullopt) << text;
  }
  // "1h01m" differs from the written form "1h 01m" by its space alone.
  for (const char* text : {"", "m", "45", "4 5m", "1h 0xm", "h 01m", "-1h 05m", "1h01m"}) {
    EXPECT_EQ(MinutesOfDurationText(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace fenwara::record
