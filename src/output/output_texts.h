#pragma once

#include <string>
#include <string_view>

// The generation's own texts, as code page 1252 bytes.
namespace fenwara::output::texts {

// "Generazione " and the file name: the stage title of each writer.
std::string WriterStatus(std::string_view fileName);

}  // namespace fenwara::output::texts
