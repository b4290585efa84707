#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "jet_format.h"
#include "little_endian.h"
#include "page_file.h"

// The map of the pages a table owns. Its first form is a start page and a bitmap of the 512
// pages from there, kept in the map row itself; its second form lists bitmap pages that each
// cover a fixed stretch of the file, for tables spread over more pages.
namespace fenwara::jetwrite {

// The map row for `pages` (ascending); bitmap pages of the second form are written to `file`.
Bytes BuildUsageMap(const JetFormat& format, const std::vector<std::uint32_t>& pages,
                    PageFile& file);

// A map of no pages, as a table's free-space map.
Bytes EmptyUsageMap();

}  // namespace fenwara::jetwrite
