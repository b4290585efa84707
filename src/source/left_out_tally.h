#pragma once

#include <string>

#include "jet/row_snapshot.h"
#include "ports/left_out_rows.h"

namespace fenwara {

// The text a key is told and listed by: a number in decimal, a date as yyyy/mm/dd, a text as
// the database holds it; nothing for a Null or a value read as nothing.
std::string KeyText(const jet::JetValueView& value);

// Appends the rows a statement's key conditions left out, as the plan executor keeps them: the
// cause, the plan's one identifying key (the train), the value without a match.
void AppendLeftOut(const jet::CRowSnapshot& leftOut, LeftOutRows& rows);

}  // namespace fenwara
