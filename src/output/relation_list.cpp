/*
 * Looks a pair of stations up in both orders, and stores it in the order asked for only when
 * neither is known and there is still room.
 */
#include "output/relation_list.h"

namespace fenwara::output {

std::optional<std::string> CRelationList::RelationOf(std::string_view originName,
                                                     std::string_view destinationName) {
  std::string forward(originName);
  forward.append(" / ");
  forward.append(destinationName);
  std::string backward(destinationName);
  backward.append(" / ");
  backward.append(originName);

  const auto forwardEntry = m_positions.find(forward);
  const auto backwardEntry = m_positions.find(backward);
  // Both may be present when station names themselves contain " / "; the earlier one wins.
  if (forwardEntry != m_positions.end() &&
      (backwardEntry == m_positions.end() || forwardEntry->second <= backwardEntry->second)) {
    return forward;
  }
  if (backwardEntry != m_positions.end()) {
    return backward;
  }
  // Tested only after both lookups, so a full list still answers for the relations it holds; with
  // a most of 2, the third new pair gets none.
  if (m_positions.size() >= m_maxRelations) {
    m_overflowed = true;
    return std::nullopt;
  }
  m_positions.emplace(forward, m_positions.size());
  return forward;
}

}  // namespace fenwara::output
