#include "row_packer.h"

#include <string>

#include "jet_write.h"

namespace fenwara::jetwrite {
namespace {

Bytes NullMask(const std::vector<EncodedValue>& values) {
  Bytes mask((values.size() + 7) / 8, 0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].present) {
      mask[i / 8] = static_cast<std::uint8_t>(mask[i / 8] | (1u << (i % 8)));
    }
  }
  return mask;
}

// Jet4: 16-bit offsets, written last column first, below the count of variable columns.
void AppendOffsetTable4(Bytes& row, const std::vector<std::size_t>& offsets) {
  for (auto it = offsets.rbegin(); it != offsets.rend(); ++it) {
    AppendUint16(row, static_cast<std::uint16_t>(*it));
  }
  AppendUint16(row, static_cast<std::uint16_t>(offsets.size() - 1));
}

// Jet3 keeps only the low byte of each offset. A jump table below the count of variable
// columns tells, for each 256-byte boundary, the first column whose offset lies past it.
// Readers take its length from the row length, (length - 1) / 256 entries, and ignore the
// last entry when the data needs one fewer; so the row may carry one unused entry.
void AppendOffsetTable3(Bytes& row, const std::vector<std::size_t>& offsets, std::size_t mask_size,
                        const std::string& context) {
  const std::size_t end_of_data = offsets.back();
  const std::size_t needed = end_of_data / 256;
  const std::size_t variable_count = offsets.size() - 1;
  std::size_t entries = needed;
  for (;; ++entries) {
    const std::size_t row_length = end_of_data + offsets.size() + entries + 1 + mask_size;
    const std::size_t readers_entries = (row_length - 1) / 256;
    if (readers_entries == entries) {
      break;
    }
    if (entries > needed || readers_entries < entries) {
      throw Error(context + ": the row's variable-column table cannot be laid out");
    }
  }
  for (auto it = offsets.rbegin(); it != offsets.rend(); ++it) {
    row.push_back(static_cast<std::uint8_t>(*it & 0xFFu));
  }
  // Entries are read from the highest address down: the first boundary sits next to the count.
  Bytes jumps;
  for (std::size_t boundary = 1; boundary <= needed; ++boundary) {
    std::size_t column = 0;
    while (offsets[column] < boundary * 256) {
      ++column;
    }
    jumps.push_back(static_cast<std::uint8_t>(column));
  }
  if (entries > needed) {
    jumps.push_back(static_cast<std::uint8_t>(variable_count));
  }
  for (auto it = jumps.rbegin(); it != jumps.rend(); ++it) {
    row.push_back(*it);
  }
  row.push_back(static_cast<std::uint8_t>(variable_count));
}

}  // namespace

Bytes PackRow(const JetFormat& format, const TableLayout& layout,
              const std::vector<EncodedValue>& values, const std::string& context) {
  Bytes row;
  if (format.IsJet3()) {
    row.push_back(static_cast<std::uint8_t>(values.size()));
  } else {
    AppendUint16(row, static_cast<std::uint16_t>(values.size()));
  }
  for (std::size_t i = 0; i < layout.columns.size(); ++i) {
    if (layout.columns[i].fixed) {
      row.insert(row.end(), values[i].bytes.begin(), values[i].bytes.end());
    }
  }
  const Bytes mask = NullMask(values);
  if (layout.variable_count > 0) {
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
      if (!layout.columns[i].fixed) {
        offsets.push_back(row.size());
        row.insert(row.end(), values[i].bytes.begin(), values[i].bytes.end());
      }
    }
    offsets.push_back(row.size());
    if (format.IsJet3()) {
      AppendOffsetTable3(row, offsets, mask.size(), context);
    } else {
      AppendOffsetTable4(row, offsets);
    }
  }
  row.insert(row.end(), mask.begin(), mask.end());
  if (row.size() > format.MaxRowSize()) {
    throw Error(context + ": the row needs " + std::to_string(row.size()) +
                " bytes, more than the " + std::to_string(format.MaxRowSize()) + " a page holds");
  }
  return row;
}

}  // namespace fenwara::jetwrite
