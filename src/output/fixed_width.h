#pragma once

#include "record/fixed_width.h"

// The writers' field conversions are those of the record layouts.
namespace fenwara::output {

using record::AppendLeftAligned;
using record::AppendLeftAlignedField;
using record::AppendRightAligned;
using record::AppendRightAlignedField;
using record::AppendZeroPadded;
using record::AppendZeroPaddedField;
using record::DecimalText;
using record::FieldOverflow;

}  // namespace fenwara::output
