#pragma once

#include "cli/command.h"

namespace fenwara::cli {

// fenwara-cli --list-categories SOURCE: the database's categories on standard output, read no
// further than the train headers when the read is whole so far. 0 when they were listed from
// such a read, 1 otherwise (the list of an incomplete read is given all the same).
class CListCategoriesCommand : public CRunCommand {
 public:
  using CRunCommand::CRunCommand;
  int Run() override;
};

}  // namespace fenwara::cli
