#pragma once

#include <string>
#include <vector>

namespace fenwara {

// The order of the parameters dialog's sorted lists: Italian alphabetical order without regard
// to letter case, whatever the system locale; entries equal under that rule keep the order in
// which they were added.
std::vector<std::string> SortedForDisplay(std::vector<std::string> categories);

}  // namespace fenwara
