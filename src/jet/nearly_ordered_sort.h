#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace fenwara::jet {

// A stable sort for sequences that are mostly in order already, as a timetable's transits are
// when kept train by train with a few stops out of their progressive place: an insertion sort
// whose work grows with the elements out of place rather than with n log n. An element moves
// only past elements strictly greater than it, so ties keep their order at every moment; when
// the moves run past a few per element the rest is left to std::stable_sort, which keeps that
// order too, so the result is always exactly std::stable_sort's.
template <typename RandomIt, typename Less>
void StableSortNearlyOrdered(RandomIt first, RandomIt last, Less less) {
  const auto count = static_cast<std::size_t>(std::distance(first, last));
  const std::size_t moveBudget = 4 * count + 64;
  std::size_t moves = 0;
  for (RandomIt next = first; next != last; ++next) {
    if (next == first || !less(*next, *std::prev(next))) {
      continue;
    }
    auto value = std::move(*next);
    RandomIt hole = next;
    do {
      *hole = std::move(*std::prev(hole));
      --hole;
      ++moves;
    } while (hole != first && less(value, *std::prev(hole)));
    *hole = std::move(value);
    if (moves > moveBudget) {
      std::stable_sort(first, last, less);
      return;
    }
  }
}

}  // namespace fenwara::jet
