/*
 * Checks that rows kept in a CRowSnapshot come back in the order they were added, with each
 * value's tag and bits intact. The tests fill a snapshot through BeginRow, AddValue and EndRow, go
 * back to the start with Rewind, then walk it with AtEnd, ValueAt and Advance. Values go in as
 * views built by the small helpers and are compared on the way out with the same views or with the
 * strings behind them.
 */
#include "jet/row_snapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace fenwara::jet {
namespace {

JetValueView Integer(JetType type, std::int64_t value) {
  return {type, value, 0.0, {}};
}

JetValueView Real(JetType type, double value) {
  return {type, 0, value, {}};
}

JetValueView Text(std::string_view text) {
  return {JetType::Text, 0, 0.0, text};
}

// All four fields are compared whatever the type, so a field the type does not use must come back
// as zero or empty too.
void ExpectSame(const JetValue& got, const JetValueView& want, const std::string& where) {
  EXPECT_EQ(got.type, want.type) << where;
  EXPECT_EQ(got.integer, want.integer) << where;
  // Compared by bytes because == takes -0.0 and 0.0 as equal, and a lost sign would go unseen.
  EXPECT_EQ(std::memcmp(&got.real, &want.real, sizeof got.real), 0)
      << where << ": " << got.real << " != " << want.real;
  EXPECT_EQ(got.text, want.text) << where;
}

// The length is given because a string built from the bare literal would stop at the NUL and hold
// only "a".
const std::string kBinaryText = std::string("a\0b\xff\x80", 5);

// Every kind of value, at the edges of how it is kept.
const std::vector<JetValueView>& EveryKind() {
  // The last view points into kBinaryText, so that string must outlive this list; a local string
  // here would leave the view dangling.
  static const std::vector<JetValueView> values = {
      {JetType::Null, 0, 0.0, {}},
      {JetType::Other, 0, 0.0, {}},
      Integer(JetType::Boolean, 1),
      Integer(JetType::Boolean, 0),
      Integer(JetType::Byte, 255),
      Integer(JetType::Integer, -32768),
      Integer(JetType::Long, std::numeric_limits<std::int32_t>::min()),
      Integer(JetType::Long, std::numeric_limits<std::int32_t>::max()),
      Integer(JetType::Currency, std::numeric_limits<std::int64_t>::min()),
      Integer(JetType::Currency, std::numeric_limits<std::int64_t>::max()),
      Real(JetType::Date, 43890.0),
      Real(JetType::Date, 43890.5),
      Real(JetType::Date, -693593.0),
      Real(JetType::Double, -0.0),
      Real(JetType::Double, 0.1),
      Real(JetType::Double, 9007199254740992.0),   // 2^53, the last whole number kept short
      Real(JetType::Double, 18014398509481988.0),  // beyond it
      Real(JetType::Double, -1e300),
      Real(JetType::Double, std::numeric_limits<double>::infinity()),
      Real(JetType::Double, std::numeric_limits<double>::denorm_min()),
      Real(JetType::Single, 1.5),
      Text(""),
      Text(kBinaryText),
  };
  return values;
}

TEST(RowSnapshot, EveryValueComesBackExactlyWithItsTagInAnyColumnOrder) {
  CRowSnapshot snapshot;
  const std::vector<JetValueView>& values = EveryKind();
  // Two rows: the values, then the same values in reverse, so each column holds two kinds.
  for (int row = 0; row < 2; ++row) {
    snapshot.BeginRow();
    for (std::size_t n = 0; n < values.size(); ++n) {
      snapshot.AddValue(values[row == 0 ? n : values.size() - 1 - n]);
    }
    snapshot.EndRow();
  }
  ASSERT_EQ(snapshot.RowCount(), 2u);
  snapshot.Rewind();
  // Mirrors the order used when filling: column 0 is the first value of the list in row 0 and the
  // last one in row 1.
  const auto expected = [&](int row, std::size_t n) {
    return values[row == 0 ? n : values.size() - 1 - n];
  };
  for (int row = 0; row < 2; ++row) {
    ASSERT_FALSE(snapshot.AtEnd());
    const int last = static_cast<int>(values.size()) - 1;
    for (int n = 0; n <= last; ++n) {  // ascending
      ExpectSame(snapshot.ValueAt(n), expected(row, static_cast<std::size_t>(n)),
                 "row " + std::to_string(row) + " column " + std::to_string(n));
    }
    // Starts at the last column, where the ascending loop stopped, so each step has to go back
    // within the row.
    for (int n = last; n >= 0; n -= 3) {  // descending, and the same column twice
      ExpectSame(snapshot.ValueAt(n), expected(row, static_cast<std::size_t>(n)),
                 "again, row " + std::to_string(row) + " column " + std::to_string(n));
      ExpectSame(snapshot.ValueAt(n), expected(row, static_cast<std::size_t>(n)), "repeated");
    }
    snapshot.Advance();
  }
  EXPECT_TRUE(snapshot.AtEnd());
}

TEST(RowSnapshot, RowsLargerThanABlockAndManySmallOnesKeepTheirOrder) {
  CRowSnapshot snapshot;
  const std::string memo(3 << 20, 'm');  // larger than a block on its own
  std::vector<std::string> texts;
  for (int i = 0; i < 200000; ++i) {
    // Rows 7, 50007, 100007 and 150007 get the long text. The row number at the end makes each
    // text different, so swapped rows cannot pass as equal.
    texts.push_back(i % 50000 == 7 ? memo + std::to_string(i) : "t" + std::to_string(i));
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    snapshot.BeginRow();
    snapshot.AddValue(Integer(JetType::Long, static_cast<std::int64_t>(i)));
    snapshot.AddValue(Text(texts[i]));
    snapshot.EndRow();
  }
  // The second pass shows that Rewind works from the end and that reading uses nothing up.
  for (int pass = 0; pass < 2; ++pass) {
    snapshot.Rewind();
    std::size_t i = 0;
    for (; !snapshot.AtEnd(); snapshot.Advance(), ++i) {
      // Stops before texts[i] is read out of range if the snapshot yields too many rows; the count
      // after the loop catches too few.
      ASSERT_LT(i, texts.size());
      ASSERT_EQ(snapshot.ValueAt(1).text, texts[i]) << "row " << i;
      ASSERT_EQ(snapshot.ValueAt(0).integer, static_cast<std::int64_t>(i));
    }
    EXPECT_EQ(i, texts.size());
  }
}

TEST(RowSnapshot, AnEmptyOrClearedSnapshotIsAtItsEnd) {
  CRowSnapshot snapshot;
  snapshot.Rewind();
  EXPECT_TRUE(snapshot.AtEnd());
  snapshot.BeginRow();
  snapshot.AddValue(Text("x"));
  snapshot.EndRow();
  snapshot.Rewind();
  EXPECT_FALSE(snapshot.AtEnd());
  // Cleared while standing on a row: the end must be reached without another Rewind.
  snapshot.Clear();
  EXPECT_EQ(snapshot.RowCount(), 0u);
  EXPECT_TRUE(snapshot.AtEnd());
}

}  // namespace
}  // namespace fenwara::jet
