/*
 * Builds the tie-breaking text by appending to a copy of the statement; tokenizing and parsing
 * serve only to learn its FROM list and whether it already has an ORDER BY.
 */
#include "jet/storage_order.h"

#include <cctype>

#include "jet/sql_tokens.h"

namespace fenwara::jet {

std::optional<std::string> WithStorageOrderTieBreak(std::string_view sql,
                                                    std::string_view rowidName) {
  const std::optional<std::vector<SqlToken>> tokens = TokenizeSql(sql);
  if (!tokens) {
    return std::nullopt;
  }
  const std::optional<PlainSelect> select = ParsePlainSelect(*tokens);
  if (!select) {
    return std::nullopt;
  }
  std::string rewritten(sql);
  while (!rewritten.empty() && std::isspace(static_cast<unsigned char>(rewritten.back())) != 0) {
    rewritten.pop_back();
  }
  rewritten += select->hasOrderBy ? ", " : " ORDER BY ";
  for (std::size_t i = 0; i < select->from.size(); ++i) {
    if (i > 0) {
      rewritten += ", ";
    }
    // With qualifiers a and b and rowidName "rowid", "... ORDER BY a.x" becomes "... ORDER BY a.x,
    // a.rowid, b.rowid".
    rewritten.append(select->from[i].qualifier).append(".").append(rowidName);
  }
  return rewritten;
}

}  // namespace fenwara::jet
