/*
 * Files a train's days under its index and reads them back. SetPeriod fixes the row width by which
 * Add and Of find a train's row, so it has to come before the first Add. The caller keeps listRun,
 * which Add may change, and hands it to Of.
 */
#include "check/train_days.h"

#include <bit>

namespace fenwara::check {

void CTrainDays::SetPeriod(std::int32_t first, std::int32_t last) {
  m_first = first;
  m_count = last - first + 1;
  // Rounded up to whole words: 365 days take (365 + 63) / 64 = 6.
  m_words = (static_cast<std::size_t>(m_count) + 63) / 64;
}

bool CTrainDays::Add(std::uint32_t index, std::uint32_t& listRun, std::int32_t serial) {
  const std::size_t start = std::size_t{index} * m_words;
  if (m_words > 0 && serial >= m_first && serial - m_first < m_count &&
      start + m_words <= kMaxWords) {
    if (m_rows.size() < start + m_words) {
      m_rows.resize(start + m_words, 0);
    }
    const auto bit = static_cast<std::size_t>(serial - m_first);
    std::uint64_t& word = m_rows[start + bit / 64];
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    // A bit already set falls through to the list, which keeps the repeat.
    if ((word & mask) == 0) {
      word |= mask;
      return true;
    }
  }
  if (m_listed.Size() >= kMaxListedDays) {
    return false;
  }
  listRun = m_listed.Add(listRun, serial);
  return true;
}

void CTrainDays::Of(std::uint32_t index, std::uint32_t listRun,
                    std::vector<std::int32_t>& days) const {
  m_listed.Of(listRun, days);
  const std::size_t start = std::size_t{index} * m_words;
  // Rows grow only when a bit is stored, so this train's may not exist.
  if (m_words == 0 || start + m_words > m_rows.size()) {
    return;
  }
  for (std::size_t w = 0; w < m_words; ++w) {
    // Clearing the lowest set bit each time yields ascending days: 0b1010 gives offsets 1, then 3.
    for (std::uint64_t word = m_rows[start + w]; word != 0; word &= word - 1) {
      days.push_back(m_first + static_cast<std::int32_t>(w * 64) +
                     static_cast<std::int32_t>(std::countr_zero(word)));
    }
  }
}

}  // namespace fenwara::check
