#pragma once

#include <string_view>
#include <vector>

namespace fenwara::jet::reader {

// Runs one request of the engine and sends its answer on outputFd; returns the process's exit
// status. The words are those after the program's name:
//
//   catalog <absolute path>
//   columns <absolute path> <table name>...
//   rows <absolute path> <table name> [<column position>...]
//
// Table names are UTF-8, as the catalog sends them; column positions are decimal, 0-based.
// Anything else is refused with status 64.
int RunRequest(const std::vector<std::string_view>& words, int outputFd);

}  // namespace fenwara::jet::reader
