/*
 * Builds small usage maps by hand and checks which page numbers DecodeUsageMap reads from them, or
 * which damage it reports. An inline map carries its own bitmap; a reference map lists the pages
 * that hold the bitmaps, which the decoder fetches through the loader of a Pages object.
 * Damage::Unspecified is the value expected when nothing is wrong.
 */
#include "jet/reader/usage_map.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace fenwara::jet::reader {
namespace {

using wire::Damage;

constexpr std::size_t kPageSize = 64;  // small pages keep the hand-made maps short

// Byte 0 is the map type, bytes 1 to 4 the start page with the low byte first, and the bitmap
// begins at byte 5. Only the low 16 bits of start are written, so it must stay below 65536.
std::vector<unsigned char> InlineMap(std::uint32_t start, std::vector<unsigned char> bitmap) {
  std::vector<unsigned char> map = {0, static_cast<unsigned char>(start & 0xff),
                                    static_cast<unsigned char>(start >> 8), 0, 0};
  for (const unsigned char byte : bitmap) {
    map.push_back(byte);
  }
  return map;
}

// Each page number takes four bytes after the type byte, low byte first: 500 becomes f4 01 00 00.
std::vector<unsigned char> ReferenceMap(std::vector<std::uint32_t> mapPages) {
  std::vector<unsigned char> map = {1};
  for (const std::uint32_t page : mapPages) {
    for (int shift = 0; shift < 32; shift += 8) {
      map.push_back(static_cast<unsigned char>((page >> shift) & 0xff));
    }
  }
  return map;
}

struct Pages {
  std::map<std::uint32_t, std::vector<unsigned char>> contents;
  // The loader keeps a pointer to this object and hands out pointers into contents, so the Pages
  // must outlive it. A page not in contents loads as null, which plays the unreadable page.
  PageLoader Loader() {
    return [this](std::uint32_t page) -> const unsigned char* {
      const auto found = contents.find(page);
      return found == contents.end() ? nullptr : found->second.data();
    };
  }
};

// The bitmap follows a four-byte header, so it may have at most 60 bytes here; the copy does not
// check.
std::vector<unsigned char> MapPage(std::vector<unsigned char> bitmap, unsigned char type = 5) {
  std::vector<unsigned char> page(kPageSize, 0);
  page[0] = type;
  std::copy(bitmap.begin(), bitmap.end(), page.begin() + 4);
  return page;
}

TEST(UsageMap, AnInlineMapListsThePagesOfItsSetBitsFromItsStartPage) {
  Pages pages;
  // Bits count from the lowest of each byte: 0x05 sets bits 0 and 2, 0x80 in the second byte sets
  // bit 15, hence 10, 12 and 25.
  const std::vector<unsigned char> map = InlineMap(10, {0x05, 0x80});
  const UsageMapPages result =
      DecodeUsageMap(map.data(), map.size(), kPageSize, 100, pages.Loader());
  EXPECT_EQ(result.damage.damage, Damage::Unspecified);
  EXPECT_EQ(result.pages, (std::vector<std::uint32_t>{10, 12, 25}));
}

TEST(UsageMap, APageBeyondTheEndOfTheFileIsTruncation) {
  Pages pages;
  const std::vector<unsigned char> map = InlineMap(10, {0x05, 0x80});
  const UsageMapPages result =
      DecodeUsageMap(map.data(), map.size(), kPageSize, 20, pages.Loader());
  EXPECT_EQ(result.damage.damage, Damage::PageBeyondEnd);
  EXPECT_EQ(result.damage.first, 25u);
  EXPECT_EQ(result.damage.second, 20u);
}

TEST(UsageMap, AReferenceMapReadsItsBitmapPagesEachCoveringAPagesWorthOfBits) {
  Pages pages;
  const std::size_t bitsPerMapPage = (kPageSize - 4) * 8;  // 480
  pages.contents[7] = MapPage({0x02});                     // page 1
  pages.contents[8] = MapPage({0x01});                     // page 480 + 0
  const std::vector<unsigned char> map = ReferenceMap({7, 0, 0});
  UsageMapPages result = DecodeUsageMap(map.data(), map.size(), kPageSize, 2000, pages.Loader());
  EXPECT_EQ(result.pages, (std::vector<std::uint32_t>{1}));

  // The place in the list decides the range, not the map page's own number: page 8 is in slot 1,
  // so its bit 0 means page 1 * 480 + 0.
  const std::vector<unsigned char> two = ReferenceMap({7, 8});
  result = DecodeUsageMap(two.data(), two.size(), kPageSize, 2000, pages.Loader());
  EXPECT_EQ(result.damage.damage, Damage::Unspecified);
  EXPECT_EQ(result.pages,
            (std::vector<std::uint32_t>{1, static_cast<std::uint32_t>(bitsPerMapPage)}));
}

TEST(UsageMap, DamagedReferenceMapsAreNamed) {
  Pages pages;
  pages.contents[7] = MapPage({0x02}, 1);  // a data page where a bitmap page belongs
  struct Case {
    std::vector<unsigned char> map;
    std::uint32_t pageCount;
    Damage damage;
    std::uint32_t first;
  };
  const Case cases[] = {
      {ReferenceMap({7}), 100, Damage::UsageMap, 7},
      {ReferenceMap({9}), 100, Damage::UsageMap, 9},  // unreadable
      {ReferenceMap({500}), 100, Damage::PageBeyondEnd, 500},
      {{2, 0, 0, 0, 0}, 100, Damage::UsageMap, 2},  // no such map type
      {{0, 1}, 100, Damage::UsageMap, 0},           // shorter than its header
  };
  for (const Case& c : cases) {
    const UsageMapPages result =
        DecodeUsageMap(c.map.data(), c.map.size(), kPageSize, c.pageCount, pages.Loader());
    EXPECT_EQ(result.damage.damage, c.damage) << c.first;
    EXPECT_EQ(result.damage.first, c.first);
  }
}

}  // namespace
}  // namespace fenwara::jet::reader
