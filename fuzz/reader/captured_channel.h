#pragma once

#include <string>
#include <vector>

#include "jet/wire_format.h"

namespace fenwara::jet::reader {

// Thrown where the reader process would end after sending its Failure message.
struct ReaderGaveUp {
  wire::FailureKind kind;
};

// While set, the names of the catalog's Table messages are appended to *names.
void CollectTableNames(std::vector<std::string>* names);

}  // namespace fenwara::jet::reader
