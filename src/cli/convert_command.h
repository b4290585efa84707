#pragma once

#include "cli/command.h"

namespace fenwara::cli {

// fenwara-cli SOURCE: the conversion into the output folder. 0 when the communication is
// complete, 2 for a choice of categories the parameters dialog would refuse after a read whole
// so far, 1 otherwise.
class CConvertCommand : public CRunCommand {
 public:
  using CRunCommand::CRunCommand;
  int Run() override;
};

}  // namespace fenwara::cli
