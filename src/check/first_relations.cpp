/*
 * Gives a pair of stations the orientation in which it was first met, by looking up both spellings
 * and recording the given one when neither is known.
 */
#include "check/first_relations.h"

namespace fenwara::check {

std::optional<std::string> CFirstRelations::RelationOf(std::string_view origin,
                                                       std::string_view destination) {
  std::string forward(origin);
  forward.append(" / ");
  forward.append(destination);
  std::string backward(destination);
  backward.append(" / ");
  backward.append(origin);
  const auto forwardEntry = m_positions.find(forward);
  const auto backwardEntry = m_positions.find(backward);
  // Both may be present when station names themselves hold " / "; the earlier one wins.
  if (forwardEntry != m_positions.end() &&
      (backwardEntry == m_positions.end() || forwardEntry->second <= backwardEntry->second)) {
    return forward;
  }
  if (backwardEntry != m_positions.end()) {
    return backward;
  }
  // Reached by new pairs alone: those already kept are still answered when the list is full.
  if (m_positions.size() >= m_maxRelations) {
    m_overflowed = true;
    return std::nullopt;
  }
  // The size before the insertion is the position: 0 for the first relation, 1 for the next.
  m_positions.emplace(forward, m_positions.size());
  return forward;
}

}  // namespace fenwara::check
