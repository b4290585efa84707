#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/export_app.h"

namespace fenwara::cli {

// The whole batch converter behind main(): parses the arguments, runs the conversion with the
// given reading and generation, and returns the exit status. Listings go to `out`, status,
// progress and messages to `err`.
int RunBatchConverter(const std::vector<std::string>& arguments, const RunServicesFactory& services,
                      std::FILE* out, std::FILE* err, bool errIsTerminal, bool utf8);

}  // namespace fenwara::cli
