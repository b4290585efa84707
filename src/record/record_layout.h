#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The record layouts of the Quorvex files, declared once: every writer appends its fields through
// them and the check reads every field through them, by its index, never by a column of its own.
//
// Reading through the declaration the writers write through still catches a writer's fault:
// what the declaration could get wrong (a width, the order, a fill, a fixed text) the check
// would share, but the golden files and the reference records of the tests are written by hand
// from the layouts and pin the declaration itself; past that, the check judges each value by
// its own rules and compares the files with each other.
namespace fenwara::record {

// Every record starts with it.
inline constexpr std::string_view kRecordPrefix = "0163";

enum class FieldKind : unsigned char {
  Fixed,   // the same text in every record
  Text,    // a text of the timetable
  Number,  // a decimal number
  Date,    // yyyymmdd
  Time,    // hhmm
};

// How a value shorter than its field is filled.
enum class Fill : unsigned char {
  SpacesAfter,   // "%-Ns"
  SpacesBefore,  // "%Ns"
  Zeros,         // "%0Nd": zeros between the sign and the digits
};

struct Field {
  std::size_t index = 0;  // the layout's enumerator of the field
  std::string_view name;  // as the check names the field in its faults
  std::size_t width = 0;
  FieldKind kind = FieldKind::Text;
  Fill fill = Fill::SpacesAfter;
  std::string_view fixed;  // a Fixed field's text, filled to the width
  // A longer value is refused, with this name in the writer's message; without one it is written
  // whole, as printf does, and lengthens the record.
  std::string_view refusedAs;
  std::size_t start = 0;  // 0-based column, set by the layout
};

constexpr Field FixedField(std::size_t index, std::string_view name, std::size_t width,
                           std::string_view text) {
  return {index, name, width, FieldKind::Fixed, Fill::SpacesAfter, text, {}, 0};
}
constexpr Field TextField(std::size_t index, std::string_view name, std::size_t width, Fill fill,
                          std::string_view refusedAs = {}) {
  return {index, name, width, FieldKind::Text, fill, {}, refusedAs, 0};
}
constexpr Field NumberField(std::size_t index, std::string_view name, std::size_t width,
                            std::string_view refusedAs = {}) {
  return {index, name, width, FieldKind::Number, Fill::Zeros, {}, refusedAs, 0};
}
// Written as a text of eight characters.
constexpr Field DateField(std::size_t index, std::string_view name) {
  return {index, name, 8, FieldKind::Date, Fill::SpacesBefore, {}, {}, 0};
}
// Hours × 100 + minutes as a number of four digits.
constexpr Field TimeField(std::size_t index, std::string_view name, std::string_view refusedAs) {
  return {index, name, 4, FieldKind::Time, Fill::Zeros, {}, refusedAs, 0};
}
// The first field of every layout.
constexpr Field PrefixField() {
  return FixedField(0, "prefisso", kRecordPrefix.size(), kRecordPrefix);
}

// One file's record: its fields in order, each placed after the one before.
template <std::size_t N>
class CRecordLayout {
 public:
  constexpr CRecordLayout(std::string_view file, std::size_t length, std::array<Field, N> fields)
      : m_file(file), m_length(length), m_fields(fields) {
    std::size_t start = 0;
    for (Field& field : m_fields) {
      field.start = start;
      start += field.width;
    }
  }

  constexpr std::string_view File() const { return m_file; }
  constexpr std::size_t Length() const { return m_length; }
  constexpr const Field& operator[](std::size_t index) const { return m_fields[index]; }
  constexpr const std::array<Field, N>& Fields() const { return m_fields; }

  constexpr std::size_t WidthSum() const {
    return N == 0 ? 0 : m_fields[N - 1].start + m_fields[N - 1].width;
  }

  // Each field named, at its enumerator's place, with a width, a fixed text that fits it and
  // the fill its kind is written with.
  constexpr bool FieldsSound() const {
    for (std::size_t i = 0; i < N; ++i) {
      const Field& field = m_fields[i];
      const bool zeros = field.kind == FieldKind::Number || field.kind == FieldKind::Time;
      if (field.index != i || field.name.empty() || field.width == 0 ||
          (field.fill == Fill::Zeros) != zeros ||
          (field.kind != FieldKind::Fixed && !field.fixed.empty()) ||
          field.fixed.size() > field.width) {
        return false;
      }
    }
    return N > 0 && m_fields[0].kind == FieldKind::Fixed && m_fields[0].fixed == kRecordPrefix;
  }

  // The field that holds the 0-based column; the last one for a column past the record.
  constexpr const Field& FieldAtColumn(std::size_t column) const {
    for (const Field& field : m_fields) {
      if (column < field.start + field.width) {
        return field;
      }
    }
    return m_fields[N - 1];
  }

 private:
  std::string_view m_file;
  std::size_t m_length;
  std::array<Field, N> m_fields;
};

// A layout that repeats another's fields and adds its own after them.
template <std::size_t N, std::size_t M>
constexpr CRecordLayout<N + M> Extended(const CRecordLayout<N>& base, std::string_view file,
                                        std::size_t length, const std::array<Field, M>& more) {
  std::array<Field, N + M> fields{};
  for (std::size_t i = 0; i < N; ++i) {
    fields[i] = base[i];
  }
  for (std::size_t i = 0; i < M; ++i) {
    fields[N + i] = more[i];
  }
  return CRecordLayout<N + M>(file, length, fields);
}

}  // namespace fenwara::record
