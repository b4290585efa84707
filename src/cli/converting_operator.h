#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/terminal_operator.h"

namespace fenwara::cli {

// The operator of a conversion: the passenger categories and the trains' treatment from the
// command line (refused as the parameters dialog refuses them), the output folder from -o, and
// no files after an incomplete read unless --write-incomplete says otherwise.
class CConvertingOperator : public CTerminalOperator {
 public:
  using CTerminalOperator::CTerminalOperator;

  bool GoOnWithCategories(const CTimetable& timetable) override;
  bool GoOnAfterIncompleteRead() override;
  std::optional<RunParameters> ChooseParameters(CTimetable& timetable) override;
  std::optional<std::string> ChooseOutputFolder() override;

  // The command line named a category the database lacks, or a choice the dialog refuses.
  bool UsageErrorSeen() const { return m_usageError; }

 private:
  void UsageError(const std::string& utf8Text, const CTimetable& timetable);
  // The categories -p names, in the database's spelling; nothing, after its message, when one
  // is unknown or repeated.
  std::optional<std::vector<std::string>> ChosenCategories(const CTimetable& timetable);

  bool m_usageError = false;
};

}  // namespace fenwara::cli
