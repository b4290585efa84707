#include "cli/listing_operator.h"

#include "app/category_order.h"
#include "model/timetable.h"

namespace fenwara::cli {

CListingOperator::CListingOperator(const CliOptions& options, CTerminal& terminal,
                                   std::FILE* listing)
    : CTerminalOperator(options, terminal), m_listing(listing) {}

// The categories are final once the train headers are read: the listing needs nothing more.
bool CListingOperator::GoOnWithCategories(const CTimetable& timetable) {
  ListCategories(timetable);
  return false;
}

// A read that was not whole still lists what it found, and answers for itself.
bool CListingOperator::GoOnAfterIncompleteRead() {
  return true;
}

// Reached when the read could not be judged at the categories (a period that is no period, or a
// failed step): the list is given there, and the run ends without files.
std::optional<RunParameters> CListingOperator::ChooseParameters(CTimetable& timetable) {
  ListCategories(timetable);
  return std::nullopt;
}

std::optional<std::string> CListingOperator::ChooseOutputFolder() {
  return std::nullopt;
}

void CListingOperator::ListCategories(const CTimetable& timetable) {
  EndProgressLine();
  CTerminal listing(m_listing, false, m_terminal.Utf8());
  for (const std::string& category : SortedForDisplay(timetable.Categories())) {
    listing.WriteProgramText(category);
    listing.WriteOwnText("\n");
  }
  listing.Flush();
  m_categoriesListed = true;
  m_listingFailed = listing.Failed();
}

}  // namespace fenwara::cli
