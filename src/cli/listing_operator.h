#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "cli/terminal_operator.h"

namespace fenwara::cli {

// The operator of --list-categories: once the categories are known it lists them on standard
// output, one a line in the parameters dialog's order, and ends the run; nothing is written.
class CListingOperator : public CTerminalOperator {
 public:
  CListingOperator(const CliOptions& options, CTerminal& terminal, std::FILE* listing);

  bool GoOnWithCategories(const CTimetable& timetable) override;
  bool GoOnAfterIncompleteRead() override;
  std::optional<RunParameters> ChooseParameters(CTimetable& timetable) override;
  std::optional<std::string> ChooseOutputFolder() override;

  bool CategoriesListed() const { return m_categoriesListed; }
  // The listing did not reach standard output whole.
  bool ListingFailed() const { return m_listingFailed; }

 private:
  void ListCategories(const CTimetable& timetable);

  std::FILE* m_listing;
  bool m_categoriesListed = false;
  bool m_listingFailed = false;
};

}  // namespace fenwara::cli
