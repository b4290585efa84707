#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "record/fixed_width.h"
#include "record/record_layout.h"

// Records of the large files made where they are kept, a field at a time into its own columns:
// millions of records are made per run, and appending each field on its own (a length check,
// a copy and a fill for each) costs several times the record itself.
namespace fenwara::record {

// The record a layout starts from: every Fixed field with its text, every other field blank.
template <std::size_t N>
std::string BlankRecord(const CRecordLayout<N>& layout) {
  std::string blank;
  blank.reserve(layout.Length());
  for (const Field& field : layout.Fields()) {
    AppendLeftAligned(blank, field.kind == FieldKind::Fixed ? field.fixed : std::string_view(),
                      field.width);
  }
  return blank;
}

// One record appended to a text as its layout's blank record, then given its values field by
// field, in the layout's order. Each value takes its field's width and fill exactly as the
// field writers give it (field_writer.h): a longer value that the field refuses throws
// FieldOverflow, any other is written whole and moves the fields after it, as printf does.
// After a throw the text ends with the unfinished record: the caller drops it.
class CRecordInPlace {
 public:
  CRecordInPlace(std::string& text, std::string_view blank) : m_text(text), m_base(text.size()) {
    m_text.append(blank);
  }

  void PutText(const Field& field, std::string_view value) {
    if (value.size() > field.width) {
      Widen(field, value);
      return;
    }
    char* slot = Slot(field);
    const std::size_t gap = field.width - value.size();
    if (field.fill == Fill::SpacesBefore) {
      Copy(slot + gap, value);
    } else {
      Copy(slot, value);
    }
  }

  void PutNumber(const Field& field, std::int64_t value) {
    if (value >= 0) {
      // Every column from the right, two at a time, so that the blank's spaces become the
      // leading zeros.
      auto magnitude = static_cast<std::uint64_t>(value);
      char* const slot = Slot(field);
      char* at = slot + field.width;
      for (; at - slot >= 2; magnitude /= 100) {
        const std::size_t pair = 2 * (magnitude % 100);
        *--at = kDigitPairs[pair + 1];
        *--at = kDigitPairs[pair];
      }
      if (at != slot) {
        *--at = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
      }
      if (magnitude == 0) {
        return;
      }
    }
    PutNumberOutOfRange(field, value);
  }

 private:
  static constexpr char kDigitPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";

  char* Slot(const Field& field) { return m_text.data() + m_base + m_moved + field.start; }

  // A negative number, or one with more digits than its field, exactly as AppendZeroPadded
  // writes it.
  void PutNumberOutOfRange(const Field& field, std::int64_t value) {
    std::string text;
    AppendZeroPadded(text, value, field.width);
    if (text.size() > field.width) {
      Widen(field, text);
    } else {
      Copy(Slot(field), text);
    }
  }

  static void Copy(char* to, std::string_view value) {
    for (const char c : value) {
      *to++ = c;
    }
  }

  // A value longer than its field: refused, or written whole in place of the blank field.
  void Widen(const Field& field, std::string_view value) {
    if (!field.refusedAs.empty()) {
      throw FieldOverflow{std::string(field.refusedAs)};
    }
    m_text.replace(m_base + m_moved + field.start, field.width, value);
    m_moved += value.size() - field.width;
  }

  std::string& m_text;
  std::size_t m_base;
  std::size_t m_moved = 0;  // what longer values before have moved the fields after them
};

}  // namespace fenwara::record
