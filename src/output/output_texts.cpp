/*
 * Joins a fixed word and a file name, both converted from UTF-8, into a stage title.
 */
#include "output/output_texts.h"

#include "text/cp1252.h"

namespace fenwara::output::texts {

std::string WriterStatus(std::string_view fileName) {
  return text::Cp1252FromUtf8("Generazione ") + text::Cp1252FromUtf8(fileName);
}

}  // namespace fenwara::output::texts
