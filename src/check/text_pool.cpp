/*
 * Numbers distinct texts from 0 in order of first sight, so that an id is also an index into
 * m_texts.
 */
#include "check/text_pool.h"

namespace fenwara::check {

std::uint32_t CTextPool::Intern(std::string_view text) {
  std::string key(text);
  if (const auto known = m_ids.find(key); known != m_ids.end()) {
    return known->second;
  }
  // Only a new text gets this far: a full pool still answers for those it holds.
  if (m_texts.size() >= m_maxTexts) {
    return kNone;
  }
  const auto id = static_cast<std::uint32_t>(m_texts.size());
  const auto [entry, added] = m_ids.emplace(std::move(key), id);
  m_texts.push_back(&entry->first);
  return id;
}

}  // namespace fenwara::check
