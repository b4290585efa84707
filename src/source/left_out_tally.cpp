/*
 * Turns the rows a statement's key conditions left out into a cause and two displayable texts, the
 * train and the value without a match. AppendLeftOut walks the snapshot and adds to what the list
 * already holds, while KeyText picks the text form by the value's type.
 */
#include "source/left_out_tally.h"

#include <cstdio>

#include "model/timetable.h"

namespace fenwara {

std::string KeyText(const jet::JetValueView& value) {
  switch (value.type) {
    case jet::JetType::Boolean:
    case jet::JetType::Byte:
    case jet::JetType::Integer:
    case jet::JetType::Long:
    case jet::JetType::Currency:
      return std::to_string(value.integer);
    case jet::JetType::Single:
    case jet::JetType::Double: {
      char text[32];
      // Fifteen significant digits drop the rounding noise of a Double: 0.1 + 0.2 prints as 0.3,
      // and 12.0 as 12.
      std::snprintf(text, sizeof text, "%.15g", value.real);
      return text;
    }
    case jet::JetType::Date: {
      const jet::JetCalendarDay day = jet::SplitJetDate(value.real);
      return day.valid ? FormatSlashedDate(day.year, day.month, day.day) : std::string();
    }
    case jet::JetType::Text:
      return std::string(value.text);
    case jet::JetType::Null:
    case jet::JetType::Other:
      break;
  }
  return {};
}

void AppendLeftOut(const jet::CRowSnapshot& leftOut, LeftOutRows& rows) {
  for (std::size_t row = 0; row < leftOut.RowCount(); ++row) {
    rows.push_back({static_cast<LeftOutCause>(leftOut.ViewAt(row, 0).integer),
                    KeyText(leftOut.ViewAt(row, 1)), KeyText(leftOut.ViewAt(row, 2))});
  }
}

}  // namespace fenwara
