#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "jet/wire_format.h"

// What a reader found damaged, told in code page 1252 texts: of one table while its rows
// were read, or of the whole file while it was opened.
namespace fenwara::jet::texts {

std::string TableDamage(std::string_view table, const wire::DamageReport& report);
// The file's damage, or that of the table the report names.
std::string FileDamage(const wire::DamageReport& report);

}  // namespace fenwara::jet::texts
