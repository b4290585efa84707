/*
 * Holds two ways of building a record to the same result: the field writers, which append one
 * field after another, and CRecordInPlace, which puts values into a copy of a blank record. Both
 * are run over the same values through a small made-up layout, and their texts, or the name of the
 * field that refused, must match. Further tests fix the blank record itself and what happens to
 * later fields when a value outgrows its own.
 */
#include "record/record_in_place.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "record/field_writer.h"
#include "record/fixed_width.h"

namespace fenwara::record {
namespace {

// A small layout with every kind of field, refused and not.
namespace probe {
// The enumerators index both kProbe and the rows of values below, so their order must be the order
// of the fields in the layout.
enum FieldIndex : std::size_t {
  kPrefix,
  kCode,
  kName,
  kCount,
  kLoose,
  kFixed,
  kLooseNumber,
  kFieldCount
};
}  // namespace probe

// Widths 4 + 5 + 6 + 4 + 3 + 5 + 7 make the 34. A last text argument is the name a field reports
// when it refuses a value too wide; "libero" and "numero" have none and let such a value through
// whole.
constexpr CRecordLayout<probe::kFieldCount> kProbe(
    "PROBE.TXT", 34,
    {PrefixField(), TextField(probe::kCode, "codice", 5, Fill::SpacesAfter, "codice"),
     TextField(probe::kName, "nome", 6, Fill::SpacesBefore, "nome"),
     NumberField(probe::kCount, "conteggio", 4, "conteggio"),
     TextField(probe::kLoose, "libero", 3, Fill::SpacesBefore),
     FixedField(probe::kFixed, "fisso", 5, "XY"), NumberField(probe::kLooseNumber, "numero", 7)});
static_assert(kProbe.WidthSum() == kProbe.Length());
static_assert(kProbe.FieldsSound());

using Value = std::variant<std::string_view, std::int64_t>;

// The record as the field writers append it, field by field; empty when a field refuses its value.
std::string Appended(const std::vector<Value>& values) {
  std::string text;
  try {
    for (const Field& field : kProbe.Fields()) {
      // A fixed field takes its text from the layout, so its entry in the values is a mere
      // placeholder and is not read.
      if (field.kind == FieldKind::Fixed) {
        AppendFixed(text, field);
      } else if (const auto* number = std::get_if<std::int64_t>(&values[field.index])) {
        AppendNumber(text, field, *number);
      } else {
        AppendText(text, field, std::get<std::string_view>(values[field.index]));
      }
    }
  } catch (const FieldOverflow& overflow) {
    // The field's name stands in for the record, so a refusal matches only a refusal by the same
    // field.
    return "refused: " + overflow.field;
  }
  return text;
}

std::string InPlace(const std::vector<Value>& values) {
  static const std::string blank = BlankRecord(kProbe);
  // Text already there shows that positions count from where the record begins, not from the start
  // of the string. The seven characters are checked and cut off again at the end.
  std::string text = "before|";
  try {
    CRecordInPlace record(text, blank);
    for (const Field& field : kProbe.Fields()) {
      if (field.kind == FieldKind::Fixed) {
        // The blank record already holds this text.
        continue;
      }
      if (const auto* number = std::get_if<std::int64_t>(&values[field.index])) {
        record.PutNumber(field, *number);
      } else {
        record.PutText(field, std::get<std::string_view>(values[field.index]));
      }
    }
  } catch (const FieldOverflow& overflow) {
    return "refused: " + overflow.field;
  }
  EXPECT_TRUE(text.starts_with("before|")) << text;
  return text.substr(7);
}

TEST(RecordInPlace, BlankRecordHoldsTheFixedFieldsAndBlanksElsewhere) {
  // Number fields are blank here too, not zero-filled; zeros come with the value put in.
  EXPECT_EQ(BlankRecord(kProbe),
            "0163" + std::string(5 + 6 + 4 + 3, ' ') + "XY   " + std::string(7, ' '));
}

TEST(RecordInPlace, EveryValueComesOutAsTheFieldWritersAppendIt) {
  // The smallest value has no positive counterpart in 64 bits, so a writer that simply negated it
  // to get its digits would overflow.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // A minus sign takes up a column: in the four of "conteggio", -999 fits and -1000 is refused, as
  // 10000 is.
  const std::vector<std::vector<Value>> cases = {
      // prefix, code, name, count, loose, fixed, loose number
      {"", "AB", "xy", std::int64_t{7}, "z", "", std::int64_t{42}},
      {"", "", "", std::int64_t{0}, "", "", std::int64_t{0}},
      {"", "ABCDE", "uvwxyz", std::int64_t{9999}, "abc", "", std::int64_t{9999999}},
      {"", "A", "B", std::int64_t{-5}, "c", "", std::int64_t{-123}},
      {"", "A", "B", std::int64_t{-999}, "c", "", std::int64_t{-999999}},
      {"", "A", "B", std::int64_t{5}, "abcdef", "", std::int64_t{1}},     // a loose text moves
      {"", "A", "B", std::int64_t{5}, "ab", "", std::int64_t{12345678}},  // a loose number
      {"", "A", "B", std::int64_t{5}, "abcd", "", kMin},
      {"", "A", "B", std::int64_t{5}, "abcd", "", kMax},
      {"", "ABCDEF", "B", std::int64_t{5}, "c", "", std::int64_t{1}},     // refused text
      {"", "A", "nomelungo", std::int64_t{5}, "c", "", std::int64_t{1}},  // refused, before
      {"", "A", "B", std::int64_t{10000}, "c", "", std::int64_t{1}},      // refused number
      {"", "A", "B", std::int64_t{-1000}, "c", "", std::int64_t{1}},      // refused by its sign
      {"", "A", "B", kMin, "c", "", std::int64_t{1}},
  };
  for (const auto& values : cases) {
    EXPECT_EQ(InPlace(values), Appended(values)) << Appended(values);
  }
}

TEST(RecordInPlace, FieldsAfterAMovedFieldFollowIt) {
  std::string text;
  CRecordInPlace record(text, BlankRecord(kProbe));
  // Six characters in a field of three move what follows by three: "XY   " starts at 25 instead of
  // 22, the number at 30 instead of 27. Writing the number at its declared column would overwrite
  // the moved text.
  record.PutText(kProbe[probe::kLoose], "abcdef");
  record.PutNumber(kProbe[probe::kLooseNumber], 31);
  EXPECT_EQ(text, "0163" + std::string(5 + 6 + 4, ' ') + "abcdef" + "XY   " + "0000031");
}

}  // namespace
}  // namespace fenwara::record
