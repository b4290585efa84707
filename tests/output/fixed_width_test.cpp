/*
 * Checks the functions that append padded text and numbers to a string. The plain ones let a value
 * that is too long run past its width whole; the ones for record fields throw FieldOverflow with
 * the field's name instead and leave the string unchanged. Several tests start from a string that
 * holds a bar, to show that earlier content is kept.
 */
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
  // The minus sign takes one place of the width, so -5 in 4 gives -005. The lowest 64-bit value
  // has no positive counterpart in its type, so plain negation would overflow.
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

// In a record a value must fit its field: one that does not is refused, with the field's name,
// and nothing is appended.
TEST(FixedWidth, RecordFieldsRefuseValuesWiderThanTheirWidth) {
  struct Case {
    std::int64_t value;
    std::size_t width;
    bool fits;
  };
  // -999 just fills four places and -1000 needs five. The lowest value takes 19 digits and a sign,
  // one more than its 19 places.
  const Case numbers[] = {
      {9999, 4, true},   {10000, 4, false}, {-999, 4, true},
      {-1000, 4, false}, {0, 1, true},      {std::numeric_limits<std::int64_t>::min(), 19, false},
  };
  for (const Case& c : numbers) {
    std::string out = "|";
    try {
      // If nothing is thrown, the next check fails for a value that should not fit.
      AppendZeroPaddedField(out, c.value, c.width, "metri");
      EXPECT_TRUE(c.fits) << c.value;
      EXPECT_EQ(out.size(), 1 + c.width) << c.value;
    } catch (const FieldOverflow& overflow) {
      EXPECT_FALSE(c.fits) << c.value;
      EXPECT_EQ(overflow.field, "metri");
      EXPECT_EQ(out, "|");
    }
  }
  for (const bool left : {true, false}) {
    std::string out = "|";
    const auto append = [&](std::string_view text, std::size_t width) {
      if (left) {
        AppendLeftAlignedField(out, text, width, "nome stazione");
      } else {
        AppendRightAlignedField(out, text, width, "nome stazione");
      }
    };
    append("exactly", 7);
    EXPECT_EQ(out, "|exactly");
    try {
      append("too long", 7);
      ADD_FAILURE() << "appended";
    } catch (const FieldOverflow& overflow) {
      EXPECT_EQ(overflow.field, "nome stazione");
      EXPECT_EQ(out, "|exactly");
    }
  }
}

}  // namespace
}  // namespace fenwara::output
