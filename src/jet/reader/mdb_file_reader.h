#pragma once

#include <string_view>

#include "jet/reader/output_channel.h"

namespace fenwara::jet::reader {

// Sends one Table message per user table of the file, then End.
void SendCatalog(const char* absolutePath, OutputChannel& out);

// Sends one Row message per live row of the table, in storage order, then End.
void SendTableRows(const char* absolutePath, std::string_view tableName, OutputChannel& out);

}  // namespace fenwara::jet::reader
