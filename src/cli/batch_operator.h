#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/terminal.h"
#include "ports/run_operator.h"

namespace fenwara::cli {

// The operator of a run without a screen: the choices come from the command line, stages and
// progress go to standard error, and every message becomes a labelled block of lines there.
class CBatchOperator : public IOperator {
 public:
  CBatchOperator(const CliOptions& options, Terminal& terminal, std::FILE* listing);

  std::optional<std::string> ChooseSource() override;
  void Redraw() override {}
  void StartProgress() override {}
  void ShowStage(std::string_view title) override;
  void ShowPosition(int percent) override;
  void EndProgress() override;
  void Tell(const Notice& notice) override;
  bool GoOnWithCategories(const CTimetable& timetable) override;
  bool GoOnAfterLeftOut(const LeftOutRows& rows) override;
  bool GoOnAfterIncompleteRead() override;
  std::optional<RunParameters> ChooseParameters(CTimetable& timetable) override;
  std::optional<std::string> ChooseOutputFolder() override;
  void Finish() override;

  // The converter's own messages, beside the desktop program's: a warning (program text),
  // never silenced, and an error (the converter's own text) that fails the run.
  void ShowWarning(std::string_view text);
  void ShowOwnError(const std::string& utf8Text);

  // The command line named a category the database lacks, or a combination the dialog refuses.
  bool UsageErrorSeen() const { return m_usageError; }
  bool CategoriesListed() const { return m_categoriesListed; }
  // The category listing did not reach standard output whole.
  bool ListingFailed() const { return m_listingFailed; }

 private:
  void EndProgressLine();
  void WriteBlock(std::string_view text, const char* label);
  // The rows the read left out to the --excluded file; false when it cannot be written whole.
  static bool WriteLeftOutList(const std::string& path, const LeftOutRows& rows);
  void DrawProgress();
  std::size_t LineRoom() const;
  void UsageError(const std::string& utf8Text, const CTimetable& timetable);
  // The categories to standard output, one a line, in the dialog's order.
  void ListCategories(const CTimetable& timetable);
  // The categories -p names, in the database's spelling; nothing, after its message, when one
  // is unknown or repeated.
  std::optional<std::vector<std::string>> ChosenCategories(const CTimetable& timetable);

  const CliOptions& m_options;
  Terminal& m_terminal;
  std::FILE* m_listing;
  std::string m_status;
  int m_shownPercent = -1;
  bool m_progressLineOpen = false;
  bool m_usageError = false;
  bool m_categoriesListed = false;
  bool m_listingFailed = false;
  bool m_errorSeen = false;  // a message that fails the run, the read's included
};

}  // namespace fenwara::cli
