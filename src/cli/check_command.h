#pragma once

#include <cstdio>
#include <string>

namespace fenwara::cli {

class Terminal;

struct CheckRun {
  int status;
  bool reportFailed;  // the report did not reach `out` whole
};

// fenwara-cli --check FOLDER: checks the communication in the folder and writes its report to
// `out`; 0 when it found no fault, 1 otherwise (a missing or unreadable file is a fault), 2
// with a message on `errors` when FOLDER is not a folder.
CheckRun RunCommunicationCheck(const std::string& folder, std::FILE* out, Terminal& errors,
                               bool utf8);

}  // namespace fenwara::cli
