#pragma once

#include <array>
#include <cstdint>

#include "jet_format.h"
#include "little_endian.h"

// A page of rows: table data, long values (memo data) or usage maps. Rows fill the page from
// its end downward; their offsets follow the header, first row first.
namespace fenwara::jetwrite {

class RowPage {
 public:
  // `owner` is what bytes 4..7 hold: the table-definition page of a data page, "LVAL" on a
  // long-value page, zero on a usage-map page.
  RowPage(const JetFormat& format, std::array<std::uint8_t, 4> owner);

  bool Fits(std::size_t row_size) const;
  // Returns the row's number on the page. The row must fit. A deleted row keeps its bytes,
  // as Access leaves them, and its offset carries the deleted flags (0xC000).
  std::size_t Add(const Bytes& row, bool deleted = false);
  std::size_t RowCount() const { return row_count_; }
  const Bytes& Contents() const { return page_; }

  static std::array<std::uint8_t, 4> DataOwner(std::uint32_t definition_page);
  static constexpr std::array<std::uint8_t, 4> kLongValueOwner{'L', 'V', 'A', 'L'};
  static constexpr std::array<std::uint8_t, 4> kNoOwner{0, 0, 0, 0};

 private:
  std::size_t FreeSpace() const;

  const JetFormat* format_;
  Bytes page_;
  std::size_t row_count_ = 0;
  std::size_t rows_start_;
};

}  // namespace fenwara::jetwrite
