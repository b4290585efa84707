#include "compare/transit_alignment.h"

#include <algorithm>
#include <cstdint>

namespace fenwara::compare {
namespace {

// A train of thousands of transits on both sides would make the table large; past this many
// cells the stations are matched walking both lists forward instead.
constexpr std::size_t kMostCells = std::size_t{1} << 22;

std::vector<std::pair<std::size_t, std::size_t>> WalkForward(
    const std::vector<std::string_view>& before, const std::vector<std::string_view>& after) {
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  std::size_t j = 0;
  for (std::size_t i = 0; i < before.size() && j < after.size(); ++i) {
    const auto found =
        std::find(after.begin() + static_cast<std::ptrdiff_t>(j), after.end(), before[i]);
    if (found != after.end()) {
      j = static_cast<std::size_t>(found - after.begin());
      pairs.emplace_back(i, j++);
    }
  }
  return pairs;
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> AlignStations(
    const std::vector<std::string_view>& before, const std::vector<std::string_view>& after) {
  const std::size_t n = before.size();
  const std::size_t m = after.size();
  if ((n + 1) * (m + 1) > kMostCells) {
    return WalkForward(before, after);
  }
  // lengths[i][j]: the longest common run of before[i..] and after[j..].
  std::vector<std::uint32_t> lengths((n + 1) * (m + 1), 0);
  const auto at = [m](std::size_t i, std::size_t j) { return i * (m + 1) + j; };
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      lengths[at(i, j)] = before[i] == after[j]
                              ? lengths[at(i + 1, j + 1)] + 1
                              : std::max(lengths[at(i + 1, j)], lengths[at(i, j + 1)]);
    }
  }
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t i = 0, j = 0; i < n && j < m;) {
    if (before[i] == after[j]) {
      pairs.emplace_back(i++, j++);
    } else if (lengths[at(i + 1, j)] >= lengths[at(i, j + 1)]) {
      ++i;
    } else {
      ++j;
    }
  }
  return pairs;
}

}  // namespace fenwara::compare
