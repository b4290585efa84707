/*
 * Turns the text of a query into index requests: the text becomes tokens, the tokens a
 * PlainSelect, and the token ranges of that select are searched for column references. The ORDER
 * BY gives at most one candidate, on the first table, and the equalities of the WHERE give the
 * others. Candidates that name the same index are merged at the end. Text that does not tokenize
 * or parse as a plain select gives an empty list, not an error.
 */
#include "jet/query_indexes.h"

#include <optional>

#include "jet/sql_tokens.h"
#include "text/cp1252.h"

namespace fenwara::jet {
namespace {

// Views of the token text; the names are copied into strings when a request is built.
struct ColumnReference {
  std::string_view qualifier;
  std::string_view column;
};

// "qualifier.column" with both names bare.
std::optional<ColumnReference> AsColumnReference(const std::vector<SqlToken>& tokens,
                                                 std::size_t begin, std::size_t end) {
  // The length is tested first, so an empty range reads no token. A reference such as a.x is three
  // tokens: word, dot, word.
  if (end - begin != 3 || !tokens[begin].word || tokens[begin + 1].text != "." ||
      !tokens[begin + 2].word) {
    return std::nullopt;
  }
  return ColumnReference{tokens[begin].text, tokens[begin + 2].text};
}

// The [begin, end) ranges between the depth-0 separators that `isSeparator` picks.
template <typename Predicate>
std::vector<std::pair<std::size_t, std::size_t>> SplitAt(const std::vector<SqlToken>& tokens,
                                                         std::size_t begin, std::size_t end,
                                                         Predicate isSeparator) {
  std::vector<std::pair<std::size_t, std::size_t>> parts;
  std::size_t start = begin;
  for (std::size_t i = begin; i < end; ++i) {
    if (tokens[i].depth == 0 && isSeparator(tokens[i])) {
      parts.emplace_back(start, i);
      start = i + 1;
    }
  }
  // The last part has no separator after it. With a comma at 13, [10, 17) gives [10, 13) and [14,
  // 17); an empty range gives one empty part.
  parts.emplace_back(start, end);
  return parts;
}

// A table name written without quotes or brackets.
bool IsBareName(std::string_view name) {
  return !name.empty() && name.front() != '"' && name.front() != '[' && name.front() != '`';
}

const FromItem* ItemOf(const PlainSelect& select, std::string_view qualifier) {
  for (const FromItem& item : select.from) {
    if (text::EqualIgnoringCaseCp1252(item.qualifier, qualifier)) {
      return &item;
    }
  }
  return nullptr;
}

// All or nothing: one term that is not a plain column of the first table drops the whole request,
// because an index on the remaining columns would not give the query's order.
std::optional<IndexRequest> OrderIndex(const std::vector<SqlToken>& tokens,
                                       const PlainSelect& select) {
  const FromItem& first = select.from.front();
  if (select.orderBegin == 0 || select.orderBegin >= select.orderEnd) {
    return std::nullopt;
  }
  IndexRequest request{std::string(first.table), {}};
  for (const auto& [begin, end] :
       SplitAt(tokens, select.orderBegin, select.orderEnd,
               [](const SqlToken& token) { return token.text == ","; })) {
    std::size_t termEnd = end;
    // ASC is the default direction and can be dropped. DESC stays in the term, which is then four
    // tokens long and no column reference, so no index is asked for.
    if (termEnd > begin && IsKeyword(tokens[termEnd - 1], "ASC")) {
      --termEnd;
    }
    const std::optional<ColumnReference> term = AsColumnReference(tokens, begin, termEnd);
    if (!term || !text::EqualIgnoringCaseCp1252(term->qualifier, first.qualifier)) {
      return std::nullopt;
    }
    request.columns.emplace_back(term->column);
  }
  return request;
}

std::vector<IndexRequest> JoinIndexes(const std::vector<SqlToken>& tokens,
                                      const PlainSelect& select) {
  std::vector<IndexRequest> requests;
  if (select.whereBegin == 0) {
    return requests;
  }
  // Under a top-level OR or NOT an equality need not hold for every row of the result, so none of
  // them is used.
  for (std::size_t i = select.whereBegin; i < select.whereEnd; ++i) {
    if (tokens[i].depth == 0 && IsAnyKeyword(tokens[i], {"OR", "NOT"})) {
      return requests;
    }
  }
  const std::string_view first = select.from.front().qualifier;
  for (const auto& [begin, end] :
       SplitAt(tokens, select.whereBegin, select.whereEnd,
               [](const SqlToken& token) { return IsKeyword(token, "AND"); })) {
    // The term a.x = b.y is seven tokens with the sign at index 3. A term of another length, such
    // as a.x = 5, is skipped and the rest are still looked at.
    if (end - begin != 7 || tokens[begin + 3].text != "=") {
      continue;
    }
    // Both sides are tried. With FROM a, b, c the term a.x = b.y asks for b(y) alone, while b.x =
    // c.y asks for b(x) and c(y).
    for (const std::optional<ColumnReference>& side :
         {AsColumnReference(tokens, begin, begin + 3), AsColumnReference(tokens, begin + 4, end)}) {
      if (!side || text::EqualIgnoringCaseCp1252(side->qualifier, first)) {
        continue;
      }
      const FromItem* item = ItemOf(select, side->qualifier);
      if (item != nullptr && IsBareName(item->table)) {
        requests.push_back({std::string(item->table), {std::string(side->column)}});
      }
    }
  }
  return requests;
}

// The order of the columns counts: (x, y) and (y, x) are different indexes.
bool SameIndex(const IndexRequest& a, const IndexRequest& b) {
  if (!text::EqualIgnoringCaseCp1252(a.table, b.table) || a.columns.size() != b.columns.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.columns.size(); ++i) {
    if (!text::EqualIgnoringCaseCp1252(a.columns[i], b.columns[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<IndexRequest> IndexesForQuery(std::string_view sql) {
  std::vector<IndexRequest> requests;
  const std::optional<std::vector<SqlToken>> tokens = TokenizeSql(sql);
  if (!tokens) {
    return requests;
  }
  const std::optional<PlainSelect> select = ParsePlainSelect(*tokens);
  if (!select) {
    return requests;
  }
  std::vector<IndexRequest> candidates;
  if (IsBareName(select->from.front().table)) {
    if (std::optional<IndexRequest> order = OrderIndex(*tokens, *select)) {
      candidates.push_back(std::move(*order));
    }
  }
  for (IndexRequest& join : JoinIndexes(*tokens, *select)) {
    candidates.push_back(std::move(join));
  }
  // The first of several equal requests is kept, in its own spelling: a.x = b.y AND a.z = B.Y asks
  // for b(y) once.
  for (IndexRequest& candidate : candidates) {
    bool known = false;
    for (const IndexRequest& request : requests) {
      known = known || SameIndex(request, candidate);
    }
    if (!known) {
      requests.push_back(std::move(candidate));
    }
  }
  return requests;
}

}  // namespace fenwara::jet
