#include "cli/list_categories_command.h"

#include "cli/listing_operator.h"

namespace fenwara::cli {

int CListCategoriesCommand::Run() {
  CListingOperator person(m_options, m_streams.errors, m_streams.out);
  const RunOutcome outcome = RunThrough(person, m_services);
  if (person.ListingFailed()) {
    return OutputFailed(m_streams.errors);
  }
  // What an incomplete read found is not the database's list of categories.
  if (outcome == RunOutcome::ParametersCancelledAfterIncompleteRead) {
    return kExitNotCompleted;
  }
  return person.CategoriesListed() ? kExitCompleted : kExitNotCompleted;
}

}  // namespace fenwara::cli
