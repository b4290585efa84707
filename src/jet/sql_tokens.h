#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace fenwara::jet {

// A piece of an SQL text: a word, a quoted name, a string literal or one punctuation
// character, with the depth of parentheses it stands in.
struct SqlToken {
  std::string_view text;
  int depth = 0;
  bool word = false;  // a bare identifier or keyword
};

// Nothing when a quote is left open.
std::optional<std::vector<SqlToken>> TokenizeSql(std::string_view sql);

bool IsKeyword(const SqlToken& token, std::string_view keyword);
bool IsAnyKeyword(const SqlToken& token, std::initializer_list<std::string_view> keywords);
// A bare or quoted identifier.
bool IsName(const SqlToken& token);

// One item of a FROM list: the table and the name the query uses for it (the alias, if any).
struct FromItem {
  std::string_view table;
  std::string_view qualifier;
};

// The parts of the plain form "SELECT ... FROM t [AS a], ... [WHERE ...] [ORDER BY ...]".
struct PlainSelect {
  std::vector<FromItem> from;
  // Token ranges [begin, end) of the WHERE condition and the ORDER BY list; empty when absent.
  std::size_t whereBegin = 0;
  std::size_t whereEnd = 0;
  std::size_t orderBegin = 0;
  std::size_t orderEnd = 0;
  bool hasOrderBy = false;
};

// Nothing for any other form: DISTINCT, TOP, GROUP BY, HAVING, compound selects, LIMIT, JOIN,
// a sub-query in the FROM list, or several statements.
std::optional<PlainSelect> ParsePlainSelect(const std::vector<SqlToken>& tokens);

}  // namespace fenwara::jet
