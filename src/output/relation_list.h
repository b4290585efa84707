#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fenwara::output {

// The relations met while writing the summary sheet: a pair of stations always shows in the
// orientation of the first train written between them, whichever way later trains run.
//
// The writer's list keeps every relation. A list given a most keeps no more than that, so that
// a sheet read back whose every row names other stations cannot make it grow with the rows;
// once it is full, a relation met neither way has no known orientation, since its first row may
// be one not kept.
class CRelationList {
 public:
  CRelationList() = default;
  explicit CRelationList(std::size_t maxRelations) : m_maxRelations(maxRelations) {}

  // "origin / destination", or "destination / origin" when that was met first; none only when
  // neither was kept and the list is full.
  std::optional<std::string> RelationOf(std::string_view originName,
                                        std::string_view destinationName);
  // Past its most, a relation was not kept.
  bool Overflowed() const { return m_overflowed; }

 private:
  std::size_t m_maxRelations = std::numeric_limits<std::size_t>::max();
  bool m_overflowed = false;
  // Each relation text with its place in the order of first meeting.
  std::unordered_map<std::string, std::size_t> m_positions;
};

}  // namespace fenwara::output
