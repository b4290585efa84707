#pragma once

#include "app/export_app.h"
#include "cli/batch_operator.h"
#include "cli/cli_options.h"

namespace fenwara::cli {

// The batch converter's reading: the given one, then the rows it left out told in one warning
// on standard error (quiet or not) and, with --excluded, every one of them listed in that file.
// A list that cannot be written fails the read, before anything else is written.
RunServicesFactory TellingLeftOutRows(RunServicesFactory services, CBatchOperator& frame,
                                      const CliOptions& options);

}  // namespace fenwara::cli
