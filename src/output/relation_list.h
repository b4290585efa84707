#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fenwara::output {

// The relations met while writing the summary sheet: a pair of stations always shows in the
// orientation of the first train written between them, whichever way later trains run.
class CRelationList {
 public:
  // "origin / destination", or "destination / origin" when that was met first.
  std::string RelationOf(std::string_view originName, std::string_view destinationName);

 private:
  // Each relation text with its place in the order of first meeting.
  std::unordered_map<std::string, std::size_t> m_positions;
};

}  // namespace fenwara::output
