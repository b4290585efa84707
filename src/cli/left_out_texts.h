#pragma once

#include <string>

#include "ports/left_out_rows.h"

namespace fenwara::cli {

// The warning a read with rows left out ends with, as code page 1252 lines without their label:
// how many rows in all, then per cause how many and the first of them by their keys.
// `listAsked`: --excluded was given, so the last line says where the whole list is.
std::string LeftOutWarning(const LeftOutRows& rows, bool listAsked);

// What --excluded writes, code page 1252 with line feeds: a header, then one tab-separated line
// per row left out, in the order the read met them: its cause, its train, the value.
std::string LeftOutList(const LeftOutRows& rows);

}  // namespace fenwara::cli
