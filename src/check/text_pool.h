#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fenwara::check {

// Texts that many trains share (their routes), each kept once and named by a number. At most
// a given count is kept, so that a file where every train has a text of its own cannot make
// the facts grow with it.
class CTextPool {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  explicit CTextPool(std::size_t maxTexts) : m_maxTexts(maxTexts) {}

  // The number of the text, kept at its first sight; kNone for a new text once the pool holds
  // its most.
  std::uint32_t Intern(std::string_view text);
  std::string_view At(std::uint32_t id) const { return *m_texts[id]; }
  std::size_t Size() const { return m_texts.size(); }

 private:
  std::size_t m_maxTexts;
  std::unordered_map<std::string, std::uint32_t> m_ids;
  // The keys of m_ids by number; a node's key never moves.
  std::vector<const std::string*> m_texts;
};

}  // namespace fenwara::check
