#include "jet/storage_order.h"

#include <cctype>
#include <vector>

#include "text/cp1252.h"

namespace fenwara::jet {
namespace {

struct Token {
  std::string_view text;
  int depth = 0;
  bool word = false;  // a bare identifier or keyword
};

bool IsWordByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return std::isalnum(byte) != 0 || c == '_' || c == '$' || byte >= 0x80;
}

// Splits the text into words, quoted names, string literals and single punctuation
// characters; nothing is returned when a quote is left open.
std::optional<std::vector<Token>> Tokenize(std::string_view sql) {
  std::vector<Token> tokens;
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
    tokens.push_back({sql.substr(i, end - i), c == '(' ? depth - 1 : depth, word});
    i = end;
  }
  return tokens;
}

bool IsKeyword(const Token& token, std::string_view keyword) {
  return token.word && text::EqualIgnoringCaseCp1252(token.text, keyword);
}

bool IsAnyKeyword(const Token& token, std::initializer_list<std::string_view> keywords) {
  for (const std::string_view keyword : keywords) {
    if (IsKeyword(token, keyword)) {
      return true;
    }
  }
  return false;
}

bool IsName(const Token& token) {
  return token.word || token.text.front() == '"' || token.text.front() == '[' ||
         token.text.front() == '`';
}

}  // namespace

std::optional<std::string> WithStorageOrderTieBreak(std::string_view sql,
                                                    std::string_view rowidName) {
  const std::optional<std::vector<Token>> tokens = Tokenize(sql);
  if (!tokens || tokens->size() < 4 || !IsKeyword((*tokens)[0], "SELECT") ||
      IsAnyKeyword((*tokens)[1], {"DISTINCT", "DISTINCTROW", "TOP"})) {
    return std::nullopt;
  }
  std::size_t from = 0;
  bool hasOrderBy = false;
  for (std::size_t i = 1; i < tokens->size(); ++i) {
    const Token& token = (*tokens)[i];
    if (token.depth != 0) {
      continue;
    }
    if (IsAnyKeyword(token, {"GROUP", "HAVING", "UNION", "INTERSECT", "EXCEPT", "LIMIT", "WINDOW",
                             "JOIN"}) ||
        token.text == ";") {
      return std::nullopt;
    }
    if (from == 0 && IsKeyword(token, "FROM")) {
      from = i;
    }
    if (IsKeyword(token, "ORDER")) {
      hasOrderBy = true;
    }
  }
  if (from == 0) {
    return std::nullopt;
  }

  // The FROM list: name [[AS] alias], separated by commas, up to WHERE or ORDER.
  std::vector<std::string_view> qualifiers;
  std::vector<const Token*> item;
  auto closeItem = [&]() -> bool {
    if (item.size() == 1 && IsName(*item[0])) {
      qualifiers.push_back(item[0]->text);
    } else if (item.size() == 2 && IsName(*item[0]) && IsName(*item[1])) {
      qualifiers.push_back(item[1]->text);
    } else if (item.size() == 3 && IsName(*item[0]) && IsKeyword(*item[1], "AS") &&
               IsName(*item[2])) {
      qualifiers.push_back(item[2]->text);
    } else {
      return false;
    }
    item.clear();
    return true;
  };
  for (std::size_t i = from + 1; i < tokens->size(); ++i) {
    const Token& token = (*tokens)[i];
    if (IsAnyKeyword(token, {"WHERE", "ORDER"})) {
      break;
    }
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
  if (!closeItem()) {
    return std::nullopt;
  }

  std::string rewritten(sql);
  while (!rewritten.empty() && std::isspace(static_cast<unsigned char>(rewritten.back())) != 0) {
    rewritten.pop_back();
  }
  rewritten += hasOrderBy ? ", " : " ORDER BY ";
  for (std::size_t i = 0; i < qualifiers.size(); ++i) {
    if (i > 0) {
      rewritten += ", ";
    }
    rewritten.append(qualifiers[i]).append(".").append(rowidName);
  }
  return rewritten;
}

}  // namespace fenwara::jet
