/*
 * Cuts SQL text into tokens and takes apart one simple form of SELECT. TokenizeSql marks each
 * token with its parenthesis depth, and ParsePlainSelect relies on that depth to tell the outer
 * clauses from nested ones: it first finds the clauses, then reads the FROM list. Token texts and
 * FROM names are views into the SQL text, which must outlive them, while the clause ranges are
 * indexes into the token vector.
 */
#include "jet/sql_tokens.h"

#include <cctype>

#include "text/cp1252.h"

namespace fenwara::jet {
namespace {

bool IsWordByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Bytes from 0x80 up keep accented letters inside a word. Digits count as well, so 12 is a word
  // and 1.5 becomes three tokens.
  return std::isalnum(byte) != 0 || c == '_' || c == '$' || byte >= 0x80;
}

}  // namespace

std::optional<std::vector<SqlToken>> TokenizeSql(std::string_view sql) {
  std::vector<SqlToken> tokens;
  int depth = 0;
  std::size_t i = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    bool word = false;
    if (IsWordByte(c)) {
      while (end < sql.size() && IsWordByte(sql[end])) {
        ++end;
      }
      word = true;
    } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
      const char close = c == '[' ? ']' : c;
      // The token ends at the next closing mark, so a doubled quote splits a literal: 'it''s'
      // gives 'it' and 's'.
      end = sql.find(close, i + 1);
      if (end == std::string_view::npos) {
        return std::nullopt;
      }
      ++end;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    }
    // depth has already gone up for an opening parenthesis, so one is taken off to give it the
    // depth of its partner: f(x) has depths 0, 0, 1, 0.
    tokens.push_back({sql.substr(i, end - i), c == '(' ? depth - 1 : depth, word});
    i = end;
  }
  return tokens;
}

bool IsKeyword(const SqlToken& token, std::string_view keyword) {
  // The word test keeps a quoted name such as [Order] from acting as a keyword.
  return token.word && text::EqualIgnoringCaseCp1252(token.text, keyword);
}

bool IsAnyKeyword(const SqlToken& token, std::initializer_list<std::string_view> keywords) {
  for (const std::string_view keyword : keywords) {
    if (IsKeyword(token, keyword)) {
      return true;
    }
  }
  return false;
}

bool IsName(const SqlToken& token) {
  return token.word || token.text.front() == '"' || token.text.front() == '[' ||
         token.text.front() == '`';
}

std::optional<PlainSelect> ParsePlainSelect(const std::vector<SqlToken>& tokens) {
  // The shortest accepted form has four tokens: SELECT, a column, FROM and a table.
  if (tokens.size() < 4 || !IsKeyword(tokens[0], "SELECT") ||
      IsAnyKeyword(tokens[1], {"DISTINCT", "DISTINCTROW", "TOP"})) {
    return std::nullopt;
  }
  PlainSelect select;
  std::size_t from = 0;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const SqlToken& token = tokens[i];
    if (token.depth != 0) {
      continue;
    }
    if (IsAnyKeyword(token, {"GROUP", "HAVING", "UNION", "INTERSECT", "EXCEPT", "LIMIT", "WINDOW",
                             "JOIN"}) ||
        token.text == ";") {
      return std::nullopt;
    }
    // Token 0 is SELECT, so 0 can stand for "not found yet" here and in the range starts.
    if (from == 0 && IsKeyword(token, "FROM")) {
      from = i;
    }
    if (IsKeyword(token, "ORDER")) {
      select.hasOrderBy = true;
      if (from != 0 && select.orderBegin == 0 && i + 1 < tokens.size() &&
          IsKeyword(tokens[i + 1], "BY")) {
        select.orderBegin = i + 2;
        select.orderEnd = tokens.size();
      }
    }
    if (from != 0 && select.whereBegin == 0 && IsKeyword(token, "WHERE")) {
      select.whereBegin = i + 1;
      select.whereEnd = tokens.size();
    }
  }
  if (from == 0) {
    return std::nullopt;
  }
  if (select.whereBegin != 0 && select.orderBegin > select.whereBegin) {
    // orderBegin lies past ORDER BY, so two less is ORDER itself. In SELECT a FROM t WHERE b ORDER
    // BY c it is 8, and the condition becomes [5, 6).
    select.whereEnd = select.orderBegin - 2;
  }

  // The FROM list: name [[AS] alias], separated by commas, up to WHERE or ORDER.
  std::vector<const SqlToken*> item;
  auto closeItem = [&]() -> bool {
    if (item.size() == 1 && IsName(*item[0])) {
      select.from.push_back({item[0]->text, item[0]->text});
    } else if (item.size() == 2 && IsName(*item[0]) && IsName(*item[1])) {
      select.from.push_back({item[0]->text, item[1]->text});
    } else if (item.size() == 3 && IsName(*item[0]) && IsKeyword(*item[1], "AS") &&
               IsName(*item[2])) {
      select.from.push_back({item[0]->text, item[2]->text});
    } else {
      return false;
    }
    item.clear();
    return true;
  };
  for (std::size_t i = from + 1; i < tokens.size(); ++i) {
    const SqlToken& token = tokens[i];
    if (IsAnyKeyword(token, {"WHERE", "ORDER"})) {
      break;
    }
    // An opening parenthesis carries the outer depth, so it needs its own test.
    if (token.depth != 0 || token.text == "(") {
      return std::nullopt;
    }
    if (token.text == ",") {
      if (!closeItem()) {
        return std::nullopt;
      }
    } else {
      item.push_back(&token);
    }
  }
  // No comma follows the last item. An empty one fails, which also refuses a trailing comma.
  if (!closeItem()) {
    return std::nullopt;
  }
  return select;
}

}  // namespace fenwara::jet
