/*
 * Judges a record as a whole before its fields are read, and supplies texts padded to a field's
 * width for comparison with what a record holds.
 */
#include "check/record_layout.h"

#include <algorithm>

#include "check/check_texts.h"
#include "record/field_writer.h"
#include "record/fixed_texts.h"
#include "record/fixed_width.h"
#include "record/rt_dtora_tulma_layout.h"

namespace fenwara::check {

bool RecordOnLayout(CFileFaults& faults, const RecordLine& line, std::size_t length) {
  const bool prefixed = line.text.starts_with(record::kRecordPrefix);
  if (!prefixed) {
    faults.Add(line.number, 1, [&] {
      return texts::WrongPrefix(line.text.substr(0, record::kRecordPrefix.size()));
    });
  }
  // Counts characters, not bytes, so a line rewritten in UTF-8 is not also reported as too long.
  const bool sized = line.characters == length;
  if (!sized) {
    // Points at the first missing or surplus column: for length 100, a record of 95 is reported at
    // 96, one of 103 at 101.
    faults.Add(line.number, std::min(line.characters, length) + 1,
               [&] { return texts::WrongLength(line.characters, length); });
  }
  return prefixed && sized && line.bytesSound;
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string padded;
  record::AppendLeftAligned(padded, text, width);
  return padded;
}

std::string_view InsideLabel() {
  // Static because the returned view points into it.
  static const std::string label = record::Filled(
      record::kRtDtoraTulma[record::rt_dtora_tulma::kRegionLabel], record::kInsideContractLabel);
  return label;
}

std::string_view OutsideLabel() {
  static const std::string label = record::Filled(
      record::kRtDtoraTulma[record::rt_dtora_tulma::kRegionLabel], record::kOutsideContractLabel);
  return label;
}

}  // namespace fenwara::check
