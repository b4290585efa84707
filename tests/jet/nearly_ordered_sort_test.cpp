#include "jet/nearly_ordered_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace fenwara::jet {
namespace {

// An element sorted by its key alone; the tag tells tied elements apart, so that a result equal
// to std::stable_sort's shows the ties kept in their order.
using Element = std::pair<int, int>;  // key, position before the sort

bool KeyLess(const Element& a, const Element& b) {
  return a.first < b.first;
}

std::vector<Element> Tagged(const std::vector<int>& keys) {
  std::vector<Element> elements;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    elements.emplace_back(keys[i], static_cast<int>(i));
  }
  return elements;
}

// Keys in order with every `stride`th element carried `distance` places back.
std::vector<int> DisplacedEvery(int count, int stride, int distance) {
  std::vector<int> keys;
  for (int i = 0; i < count; ++i) {
    keys.push_back(i / 3);  // ties in threes
  }
  for (int i = stride; i < count; i += stride) {
    std::rotate(keys.begin() + std::max(0, i - distance), keys.begin() + i, keys.begin() + i + 1);
  }
  return keys;
}

std::vector<int> Shuffled(int count, unsigned seed) {
  std::vector<int> keys;
  for (int i = 0; i < count; ++i) {
    keys.push_back(i % 17);
  }
  std::shuffle(keys.begin(), keys.end(), std::mt19937(seed));
  return keys;
}

TEST(StableSortNearlyOrdered, GivesExactlyWhatAStableSortGives) {
  const std::vector<std::pair<std::string, std::vector<int>>> cases = {
      {"empty", {}},
      {"one", {4}},
      {"in order with ties", {1, 1, 2, 2, 2, 3, 9}},
      {"all tied", {5, 5, 5, 5, 5}},
      {"one out of place at the end", {1, 2, 3, 4, 5, 0}},
      {"transits of a train out of their progressive place", DisplacedEvery(3000, 11, 7)},
      {"far displacements that exhaust the budget midway", DisplacedEvery(3000, 5, 400)},
      {"reversed", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {"shuffled with many ties", Shuffled(5000, 1)},
      {"shuffled again", Shuffled(777, 2)},
  };
  for (const auto& [name, keys] : cases) {
    std::vector<Element> expected = Tagged(keys);
    std::stable_sort(expected.begin(), expected.end(), KeyLess);
    std::vector<Element> sorted = Tagged(keys);
    StableSortNearlyOrdered(sorted.begin(), sorted.end(), KeyLess);
    EXPECT_EQ(sorted, expected) << name;
  }
}

}  // namespace
}  // namespace fenwara::jet
