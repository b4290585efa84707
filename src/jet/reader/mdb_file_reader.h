#pragma once

#include <string_view>
#include <vector>

#include "jet/reader/output_channel.h"

// Names travel as libmdb gives them, in UTF-8; the engine decides which of them a statement
// can name.
namespace fenwara::jet::reader {

// Sends one Table message per user table of the file, with its name only (no columns: no
// table definition is read), then End.
void SendCatalog(const char* absolutePath, COutputChannel& out);

// Sends one Table message with the name and every column of each named table, then End.
void SendTableColumns(const char* absolutePath, const std::vector<std::string_view>& tableNames,
                      COutputChannel& out);

// Sends one Row message per live row of the table, in storage order, then End. A row holds the
// values of the given columns (0-based positions in the table definition) in that order, or of
// every column when none is given.
void SendTableRows(const char* absolutePath, std::string_view tableName,
                   const std::vector<unsigned int>& columns, COutputChannel& out);

}  // namespace fenwara::jet::reader
