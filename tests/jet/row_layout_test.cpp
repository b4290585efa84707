#include "jet/reader/row_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fenwara::jet::reader {
namespace {

using Bytes = std::vector<unsigned char>;

// The table the rows below belong to: Progr (long, fixed at 0), Quota (double, fixed at 4),
// Nome and Note (texts, variable-length columns 0 and 1).
RowShape Shape(bool jet3) {
  RowShape shape;
  shape.jet3 = jet3;
  shape.maxColumns = 4;
  shape.varColumns = 2;
  shape.fixedColumns = {{0, 4}, {4, 8}};
  return shape;
}

struct Row {
  unsigned columns = 4;
  Bytes fixed = Bytes(12, 0x11);
  std::vector<std::string> values = {"Lendra", "binario 3"};
  bool varTable = true;
};

void PutCount(Bytes& bytes, std::size_t value, bool jet3) {
  bytes.push_back(static_cast<unsigned char>(value & 0xff));
  if (!jet3) {
    bytes.push_back(static_cast<unsigned char>(value >> 8));
  }
}

// Lays the row out as Jet does; Jet3 rows of 256 bytes or more get their jump table, with
// the unused last entry their length may call for.
Bytes Build(const Row& row, bool jet3) {
  Bytes bytes;
  PutCount(bytes, row.columns, jet3);
  bytes.insert(bytes.end(), row.fixed.begin(), row.fixed.end());
  const std::size_t maskBytes = (row.columns + 7) / 8;
  if (row.varTable) {
    std::vector<std::size_t> offsets;
    for (const std::string& value : row.values) {
      offsets.push_back(bytes.size());
      bytes.insert(bytes.end(), value.begin(), value.end());
    }
    offsets.push_back(bytes.size());
    if (jet3) {
      const std::size_t end = offsets.back();
      const std::size_t needed = end / 256;
      std::size_t jumps = needed;
      while ((end + offsets.size() + jumps + 1 + maskBytes - 1) / 256 != jumps) {
        ++jumps;
      }
      for (auto it = offsets.rbegin(); it != offsets.rend(); ++it) {
        bytes.push_back(static_cast<unsigned char>(*it & 0xff));
      }
      Bytes table;
      for (std::size_t boundary = 1; boundary <= needed; ++boundary) {
        std::size_t column = 0;
        while (offsets[column] < boundary * 256) {
          ++column;
        }
        table.push_back(static_cast<unsigned char>(column));
      }
      if (jumps > needed) {
        table.push_back(static_cast<unsigned char>(row.values.size()));
      }
      bytes.insert(bytes.end(), table.rbegin(), table.rend());
    } else {
      for (auto it = offsets.rbegin(); it != offsets.rend(); ++it) {
        PutCount(bytes, *it, false);
      }
    }
    PutCount(bytes, row.values.size(), jet3);
  }
  bytes.insert(bytes.end(), maskBytes, 0xff);
  return bytes;
}

std::optional<RowFault> FaultOf(const Bytes& bytes, const RowShape& shape) {
  return RowLayoutFault(bytes.data(), bytes.size(), shape);
}

// Where offset i of the variable-length columns is stored (the last one where the variable
// part ends), for a row without a jump table.
std::size_t OffsetAt(const Bytes& bytes, std::size_t i, unsigned columns, bool jet3) {
  const std::size_t maskBytes = (columns + 7) / 8;
  return jet3 ? bytes.size() - maskBytes - 2 - i : bytes.size() - maskBytes - 4 - 2 * i;
}

class RowLayoutTest : public ::testing::TestWithParam<bool> {
 protected:
  bool Jet3() const { return GetParam(); }
  std::size_t CountBytes() const { return Jet3() ? 1 : 2; }
  RowShape m_shape = Shape(GetParam());
};

TEST_P(RowLayoutTest, RowsOfTheTableAreRows) {
  EXPECT_EQ(FaultOf(Build({}, Jet3()), m_shape), std::nullopt);
  // Empty texts: offsets that repeat.
  EXPECT_EQ(FaultOf(Build({.values = {"", ""}}, Jet3()), m_shape), std::nullopt);
  EXPECT_EQ(FaultOf(Build({.values = {"", "x"}}, Jet3()), m_shape), std::nullopt);
}

// Written before Quota and Note were added: two columns, Progr and Nome.
TEST_P(RowLayoutTest, ARowWrittenBeforeColumnsWereAddedHoldsFewer) {
  EXPECT_EQ(
      FaultOf(Build({.columns = 2, .fixed = Bytes(4, 7), .values = {"Lendra"}}, Jet3()), m_shape),
      std::nullopt);
  // Progr alone, before any text column.
  EXPECT_EQ(FaultOf(Build({.columns = 1, .fixed = Bytes(4, 7), .values = {}}, Jet3()), m_shape),
            std::nullopt);
}

// A column deleted from the table stays in the rows written before, and in the table's count
// of the most columns a row may hold.
TEST_P(RowLayoutTest, ARowWrittenBeforeAColumnWasDeletedHoldsMore) {
  RowShape shape = m_shape;
  shape.maxColumns = 5;
  shape.varColumns = 3;
  EXPECT_EQ(
      FaultOf(Build({.columns = 5, .values = {"Lendra", "binario 3", "tolta"}}, Jet3()), shape),
      std::nullopt);
}

TEST_P(RowLayoutTest, ATableWithoutVariableLengthColumnsHasNoOffsets) {
  RowShape shape = m_shape;
  shape.maxColumns = 2;
  shape.varColumns = 0;
  EXPECT_EQ(FaultOf(Build({.columns = 2, .varTable = false}, Jet3()), shape), std::nullopt);
  // Its fixed part must still fit before the null mask.
  EXPECT_EQ(FaultOf(Build({.columns = 2, .fixed = Bytes(11, 0), .varTable = false}, Jet3()), shape),
            RowFault::FixedPart);
}

TEST_P(RowLayoutTest, LongRowsAreReadThroughTheirJumpTable) {
  // Nome from below 256 to past 768; at 240 the variable part ends at 254 and the row's
  // length, past 256, calls for a jump the data does not need.
  for (const std::size_t length : {200u, 240u, 300u, 500u, 700u, 1000u}) {
    SCOPED_TRACE(length);
    const Bytes row = Build({.values = {std::string(length, 'a'), "b"}}, Jet3());
    EXPECT_EQ(FaultOf(row, m_shape), std::nullopt);
  }
}

TEST_P(RowLayoutTest, AColumnCountOfZeroIsNoRow) {
  Bytes row = Build({}, Jet3());
  row[0] = 0;
  EXPECT_EQ(FaultOf(row, m_shape), RowFault::ColumnCount);
}

TEST_P(RowLayoutTest, AColumnCountAboveTheTablesIsNoRow) {
  Bytes row = Build({}, Jet3());
  row[0] = 5;
  EXPECT_EQ(FaultOf(row, m_shape), RowFault::ColumnCount);
  if (!Jet3()) {
    row[0] = 4;
    row[1] = 1;  // 260
    EXPECT_EQ(FaultOf(row, m_shape), RowFault::ColumnCount);
  }
}

// One byte: no room for a Jet4 count, nor for a Jet3 null mask beside it.
TEST_P(RowLayoutTest, ARowTooShortForItsCountIsNoRow) {
  const Bytes one = {1};
  EXPECT_EQ(FaultOf(one, m_shape), Jet3() ? RowFault::NullMask : RowFault::ColumnCount);
}

// Half a page zeroed: the rows there are zeros from end to end.
TEST_P(RowLayoutTest, AZeroedRowIsNoRow) {
  EXPECT_EQ(FaultOf(Bytes(50, 0), m_shape), RowFault::ColumnCount);
}

// The zeroed half begins inside the row: its count and fixed part are left, its offsets,
// their count and its null mask are zeros.
TEST_P(RowLayoutTest, ARowWhoseEndIsZeroedIsNoRow) {
  Bytes row = Build({}, Jet3());
  std::fill(row.begin() + static_cast<std::ptrdiff_t>(CountBytes() + 12), row.end(), 0);
  EXPECT_EQ(FaultOf(row, m_shape), RowFault::VarOffsetOutside);
}

TEST_P(RowLayoutTest, ANullMaskBeyondTheRowIsNoRow) {
  RowShape shape = m_shape;
  shape.maxColumns = 40;
  // 40 columns need 5 bytes of null mask; the row has 4 after its count.
  Bytes row;
  PutCount(row, 40, Jet3());
  row.insert(row.end(), 4, 0xff);
  EXPECT_EQ(FaultOf(row, shape), RowFault::NullMask);
}

TEST_P(RowLayoutTest, AVariableColumnCountWithoutRoomOrAboveTheTablesIsNoRow) {
  // Only the count and the null mask.
  Bytes bare;
  PutCount(bare, 4, Jet3());
  bare.push_back(0xff);
  EXPECT_EQ(FaultOf(bare, m_shape), RowFault::VarColumnCount);
  const std::size_t countAt = Jet3() ? Build({}, true).size() - 2 : Build({}, false).size() - 3;
  Bytes above = Build({}, Jet3());
  above[countAt] = 3;
  EXPECT_EQ(FaultOf(above, m_shape), RowFault::VarColumnCount);
  // Two variable-length columns in a row of one column.
  Bytes beyondRow = Build({.columns = 1, .fixed = Bytes(4, 0)}, Jet3());
  EXPECT_EQ(FaultOf(beyondRow, m_shape), RowFault::VarColumnCount);
}

TEST_P(RowLayoutTest, AnOffsetTableReachingOverTheCountIsNoRow) {
  // The count, then the count of variable-length columns and the null mask: no room for the
  // three offsets.
  Bytes row;
  PutCount(row, 4, Jet3());
  PutCount(row, 2, Jet3());
  row.push_back(0xff);
  EXPECT_EQ(FaultOf(row, m_shape), RowFault::VarOffsetTable);
}

TEST_P(RowLayoutTest, AFixedPartBeyondTheRowIsNoRow) {
  // Progr and Quota take 12 bytes; the row keeps 4 before its offsets.
  Row shortFixed{.fixed = Bytes(4, 0), .values = {"", ""}};
  EXPECT_EQ(FaultOf(Build(shortFixed, Jet3()), m_shape), RowFault::FixedPart);
}

TEST_P(RowLayoutTest, DescendingOffsetsAreNoRow) {
  Bytes row = Build({}, Jet3());
  // Nome starts where Note does and Note where Nome did.
  const std::size_t nome = OffsetAt(row, 0, 4, Jet3());
  const std::size_t note = OffsetAt(row, 1, 4, Jet3());
  std::swap(row[nome], row[note]);
  EXPECT_EQ(FaultOf(row, m_shape), RowFault::VarOffsetOrder);
}

TEST_P(RowLayoutTest, AnOffsetOutsideTheVariablePartIsNoRow) {
  const Bytes sound = Build({}, Jet3());
  Bytes pastEnd = sound;
  pastEnd[OffsetAt(pastEnd, 2, 4, Jet3())] = static_cast<unsigned char>(sound.size() + 10);
  EXPECT_EQ(FaultOf(pastEnd, m_shape), RowFault::VarOffsetOutside);
  // Nome starting inside Quota.
  Bytes inFixed = sound;
  inFixed[OffsetAt(inFixed, 0, 4, Jet3())] = static_cast<unsigned char>(CountBytes() + 6);
  EXPECT_EQ(FaultOf(inFixed, m_shape), RowFault::VarOffsetOutside);
}

TEST(RowLayout, AJumpTableThatJumpsTooEarlyGivesDescendingOffsets) {
  const RowShape shape = Shape(true);
  // Nome from 13 to 263, Note to 273.
  Bytes row = Build({.values = {std::string(250, 'a'), std::string(10, 'b')}}, true);
  ASSERT_EQ(FaultOf(row, shape), std::nullopt);
  // One jump, at Note (column 1); made a jump at Nome, Nome starts at 269, past Note's 263.
  const std::size_t jump = row.size() - 1 - 2;
  ASSERT_EQ(row[jump], 1);
  row[jump] = 0;
  EXPECT_EQ(FaultOf(row, shape), RowFault::VarOffsetOrder);
}

INSTANTIATE_TEST_SUITE_P(Formats, RowLayoutTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& format) {
                           return format.param ? std::string("jet3") : std::string("jet4");
                         });

}  // namespace
}  // namespace fenwara::jet::reader
