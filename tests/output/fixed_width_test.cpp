#include "output/fixed_width.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace fenwara::output {
namespace {

TEST(FixedWidth, TextsArePaddedToTheirWidthAndNeverCut) {
  struct Case {
    std::string value;
    std::size_t width;
    std::string left;
    std::string right;
  };
  const Case cases[] = {
      {"UNICA", 10, "UNICA     ", "     UNICA"}, {"", 3, "   ", "   "},
      {"exactly", 7, "exactly", "exactly"},      {"too long", 3, "too long", "too long"},
      {"S\xC8", 4, "S\xC8  ", "  S\xC8"},  // one byte per letter in code page 1252
  };
  for (const Case& c : cases) {
    std::string left = "|";
    AppendLeftAligned(left, c.value, c.width);
    std::string right = "|";
    AppendRightAligned(right, c.value, c.width);
    EXPECT_EQ(left, "|" + c.left) << c.value;
    EXPECT_EQ(right, "|" + c.right) << c.value;
  }
}

TEST(FixedWidth, NumbersAreZeroPaddedWithTheSignInsideTheWidth) {
  struct Case {
    std::int64_t value;
    std::size_t width;
    std::string expected;
  };
  const Case cases[] = {
      {163, 4, "0163"},
      {0, 6, "000000"},
      {-5, 4, "-005"},
      {-5, 2, "-5"},
      {1234567, 4, "1234567"},
      {std::numeric_limits<std::int64_t>::min(), 1, "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendZeroPadded(out, c.value, c.width);
    EXPECT_EQ(out, c.expected) << c.value;
  }
  EXPECT_EQ(DecimalText(-42), "-42");
}

}  // namespace
}  // namespace fenwara::output
