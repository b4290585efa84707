/*
 * Turns a usage map's bitmaps into page numbers, ascending because bytes, bits and map pages are
 * walked in order. DecodeUsageMap picks the form by the first byte and hands each bitmap to
 * AddBitmapPages, which appends to the shared result. Decoding stops at the first damage, and
 * pages gathered before it stay in the result, so callers must look at damage before relying on
 * the list.
 */
#include "jet/reader/usage_map.h"

#include <algorithm>
#include <cstdint>

namespace fenwara::jet::reader {
namespace {

using wire::Damage;

constexpr unsigned char kInlineMap = 0;
constexpr unsigned char kReferenceMap = 1;
constexpr unsigned char kMapPageType = 5;
constexpr std::size_t kInlineHeader = 5;  // type, start page
constexpr std::size_t kMapPageHeader = 4;

std::uint32_t Le32(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// Adds the pages whose bits are set, the first bit standing for page first; false (with
// the damage set) at a page past the end of the file.
bool AddBitmapPages(const unsigned char* bitmap, std::size_t bytes, std::uint64_t first,
                    std::uint32_t pageCount, UsageMapPages& result) {
  for (std::size_t i = 0; i < bytes; ++i) {
    if (bitmap[i] == 0) {
      continue;
    }
    for (unsigned bit = 0; bit < 8; ++bit) {
      if ((bitmap[i] & (1u << bit)) == 0) {
        continue;
      }
      // 64-bit, so a start page near UINT32_MAX cannot wrap round to a low, valid-looking number;
      // the report clamps it instead.
      const std::uint64_t page = first + i * 8 + bit;
      if (page >= pageCount) {
        result.damage = {Damage::PageBeyondEnd,
                         static_cast<std::uint32_t>(std::min<std::uint64_t>(page, UINT32_MAX)),
                         pageCount};
        return false;
      }
      result.pages.push_back(static_cast<std::uint32_t>(page));
    }
  }
  return true;
}

}  // namespace

UsageMapPages DecodeUsageMap(const unsigned char* map, std::size_t mapSize, std::size_t pageSize,
                             std::uint32_t pageCount, const PageLoader& loadPage) {
  UsageMapPages result;
  if (map == nullptr || mapSize == 0) {
    result.damage = {Damage::UsageMap, 0, 0};
    return result;
  }
  if (map[0] == kInlineMap) {
    if (mapSize < kInlineHeader) {
      result.damage = {Damage::UsageMap, 0, 0};
      return result;
    }
    // The return value can be dropped: on failure the damage is already in result.
    AddBitmapPages(map + kInlineHeader, mapSize - kInlineHeader, Le32(map + 1), pageCount, result);
    return result;
  }
  if (map[0] != kReferenceMap) {
    result.damage = {Damage::UsageMap, map[0], 0};
    return result;
  }
  const std::size_t bitsPerMapPage = (pageSize - kMapPageHeader) * 8;
  // Trailing bytes too few for a whole entry are ignored: a mapSize of 9 gives two entries, and so
  // does 12.
  for (std::size_t index = 0; 1 + index * 4 + 4 <= mapSize; ++index) {
    const std::uint32_t mapPage = Le32(map + 1 + index * 4);
    // An empty entry still uses up its index, so later entries keep their ranges: with 4096-byte
    // pages, entry 2 starts at page 2 * 32736 = 65472.
    if (mapPage == 0) {
      continue;
    }
    if (mapPage >= pageCount) {
      result.damage = {Damage::PageBeyondEnd, mapPage, pageCount};
      return result;
    }
    // The page is used up before the next load, so the loader may reuse one buffer.
    const unsigned char* page = loadPage(mapPage);
    if (page == nullptr || page[0] != kMapPageType) {
      result.damage = {Damage::UsageMap, mapPage, 0};
      return result;
    }
    if (!AddBitmapPages(page + kMapPageHeader, pageSize - kMapPageHeader,
                        static_cast<std::uint64_t>(index) * bitsPerMapPage, pageCount, result)) {
      return result;
    }
  }
  return result;
}

}  // namespace fenwara::jet::reader
