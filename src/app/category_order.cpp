/*
 * Sorts its own copy of the names by the Italian code page 1252 comparison; a plain std::sort
 * could swap entries that compare equal.
 */
#include "app/category_order.h"

#include <algorithm>

#include "text/italian_collation.h"

namespace fenwara {

std::vector<std::string> SortedForDisplay(std::vector<std::string> categories) {
  std::stable_sort(categories.begin(), categories.end(),
                   [](const std::string& a, const std::string& b) {
                     return text::CompareItalianCp1252(a, b) < 0;
                   });
  return categories;
}

}  // namespace fenwara
