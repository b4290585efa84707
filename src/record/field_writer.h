#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "record/record_layout.h"

// A record built field by field through its layout: each value takes the field's width and
// fill. A value longer than a field that refuses it throws FieldOverflow with the field's
// writer name; any other is written whole, as printf writes it.
namespace fenwara::record {

void AppendFixed(std::string& out, const Field& field);
void AppendText(std::string& out, const Field& field, std::string_view value);
void AppendNumber(std::string& out, const Field& field, std::int64_t value);

// The text a value gives in its field; a longer value whole, whether the field refuses it or not.
std::string Filled(const Field& field, std::string_view value);

}  // namespace fenwara::record
