#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "jet/jet_value.h"

namespace fenwara::jet {

// One value before it is copied anywhere: the text points into the reader's message or the
// kept row it came from, and is valid as long as that is.
struct JetValueView {
  JetType type = JetType::Null;
  std::int64_t integer = 0;
  double real = 0.0;
  std::string_view text;
};

JetValue ToJetValue(const JetValueView& view);

// The rows of a result set, kept compactly so that the result set can be read again from the
// start without running its plan a second time (a Jet snapshot keeps its rows the same way).
// Rows are added at the end and read back through a cursor, in that order or by number; every
// value comes back with the type tag and the exact value it was added with.
class CRowSnapshot {
 public:
  // Adds one row, column by column.
  void BeginRow();
  void AddValue(const JetValueView& value);
  void EndRow();

  std::size_t RowCount() const { return m_rowCount; }
  void Clear();

  // The cursor: Rewind puts it on the first row (or at the end when there is none).
  void Rewind();
  bool AtEnd() const { return m_cursorRow >= m_rowCount; }
  void Advance();
  // Column n of the cursor's row; columns read in ascending order cost one step each.
  JetValue ValueAt(int column) const;
  // The same, its text pointing into the snapshot.
  JetValueView ViewAt(int column) const;

  // Rows by their number, in the order they were added: for reading them in another order.
  void Seek(std::size_t row);
  // The text of the view points into the snapshot.
  JetValueView ViewAt(std::size_t row, int column) const;
  // The first views.size() columns of a row by its number, in one pass over the row.
  void ViewsAt(std::size_t row, std::vector<JetValueView>& views) const;

 private:
  struct Position {
    std::size_t block = 0;
    std::size_t offset = 0;
  };
  Position ColumnStart(int column) const;
  void SkipValue(Position& position) const;
  JetValueView Decode(Position position) const;
  const std::string& Block(std::size_t index) const { return m_blocks[index]; }

  std::vector<std::string> m_blocks;  // rows never straddle two blocks
  std::string m_row;                  // the row being added
  std::size_t m_rowCount = 0;
  std::vector<Position> m_rowStarts;

  std::size_t m_cursorRow = 0;
  Position m_cursor;  // start of the cursor's row
  // The last column found in the cursor's row, so that the next one starts from there.
  mutable int m_lastColumn = -1;
  mutable Position m_lastColumnStart;
};

}  // namespace fenwara::jet
