#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace fenwara::compare {

// The transits of a train in two communications matched by station, in order: the longest
// common run of station codes, so that a stop added or removed leaves the others paired.
// Pairs of (index before, index after), ascending in both.
std::vector<std::pair<std::size_t, std::size_t>> AlignStations(
    const std::vector<std::string_view>& before, const std::vector<std::string_view>& after);

}  // namespace fenwara::compare
