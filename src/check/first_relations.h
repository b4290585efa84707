#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fenwara::check {

// The relations the sheet's rows have met, for the orientation the writer gives a pair of
// stations: that of the first row between them (the writer's output::CRelationList, bounded). At
// most a given count is kept, so that a sheet whose every row names other stations cannot make it
// grow with the rows; once it is full, a relation not kept has an unknown orientation, since its
// first row may be one not kept.
class CFirstRelations {
 public:
  explicit CFirstRelations(std::size_t maxRelations) : m_maxRelations(maxRelations) {}

  // "origin / destination", or "destination / origin" when that was met first; none when
  // neither was kept and the list is full.
  std::optional<std::string> RelationOf(std::string_view origin, std::string_view destination);
  // Past its most, a relation was not kept.
  bool Overflowed() const { return m_overflowed; }

 private:
  std::size_t m_maxRelations;
  bool m_overflowed = false;
  // Each relation with its place in the order of first meeting.
  std::unordered_map<std::string, std::size_t> m_positions;
};

}  // namespace fenwara::check
