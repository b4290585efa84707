/*
 * Turns a layout field and a value into padded text, choosing the conversion from the field's fill
 * and from whether it has a refusedAs name. That name selects the throwing conversions; an empty
 * one selects those that let the record grow.
 */
#include "record/field_writer.h"

#include "record/fixed_width.h"

namespace fenwara::record {
namespace {

void AppendFilled(std::string& out, const Field& field, std::string_view value) {
  // Only SpacesBefore aligns right; any other fill, Zeros included, puts spaces after the text.
  if (field.fill == Fill::SpacesBefore) {
    AppendRightAligned(out, value, field.width);
  } else {
    AppendLeftAligned(out, value, field.width);
  }
}

}  // namespace

void AppendFixed(std::string& out, const Field& field) {
  AppendFilled(out, field, field.fixed);
}

void AppendText(std::string& out, const Field& field, std::string_view value) {
  if (field.refusedAs.empty()) {
    AppendFilled(out, field, value);
  } else if (field.fill == Fill::SpacesBefore) {
    AppendRightAlignedField(out, value, field.width, field.refusedAs);
  } else {
    AppendLeftAlignedField(out, value, field.width, field.refusedAs);
  }
}

void AppendNumber(std::string& out, const Field& field, std::int64_t value) {
  // The field's fill is not consulted: a number is zero-padded whatever the layout declares.
  if (field.refusedAs.empty()) {
    AppendZeroPadded(out, value, field.width);
  } else {
    AppendZeroPaddedField(out, value, field.width, field.refusedAs);
  }
}

std::string Filled(const Field& field, std::string_view value) {
  std::string text;
  AppendFilled(text, field, value);
  return text;
}

}  // namespace fenwara::record
