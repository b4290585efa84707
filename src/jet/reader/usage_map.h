#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "jet/wire_format.h"

namespace fenwara::jet::reader {

// Reads page n of the file into a buffer of one page; false when it cannot be read whole.
using PageLoader = std::function<const unsigned char*(std::uint32_t page)>;

struct UsageMapPages {
  std::vector<std::uint32_t> pages;  // ascending
  wire::DamageReport damage;         // Unspecified when the map is sound
};

// The pages a table's usage map lists. An inline map (type 0) is a start page and a bitmap;
// a reference map (type 1) lists map pages (page type 5), each a bitmap of the pages that
// follow its page-sized block. Every listed page, map pages included, must lie inside the
// file of pageCount pages.
UsageMapPages DecodeUsageMap(const unsigned char* map, std::size_t mapSize, std::size_t pageSize,
                             std::uint32_t pageCount, const PageLoader& loadPage);

}  // namespace fenwara::jet::reader
