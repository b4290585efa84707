/*
 * Rewrites a Jet SELECT for the SQL engine, putting generated names in place of its tables,
 * columns and output aliases. NameStatement tokenizes the text and hands it to CStatementNamer,
 * whose steps depend on their order: check the form and find FROM, resolve the FROM list, have the
 * tables described, collect the aliases, then rewrite token by token. The result is a list of text
 * pieces with gaps for the table names, which Render fills in. Names that cannot be resolved and
 * forms that are refused end in JetError.
 */
#include "jet/statement_names.h"

#include <algorithm>
#include <cctype>

#include "jet/jet_engine.h"
#include "jet/jet_texts.h"
#include "jet/sql_tokens.h"
#include "text/cp1252.h"

namespace fenwara::jet {
namespace {

// Words of Jet's SQL that are never names where they stand bare.
constexpr std::string_view kKeywords[] = {
    "SELECT",  "DISTINCT", "DISTINCTROW", "ALL",  "TOP",  "PERCENT", "FROM",   "WHERE", "GROUP",
    "BY",      "HAVING",   "ORDER",       "ASC",  "DESC", "AS",      "AND",    "OR",    "NOT",
    "XOR",     "IS",       "NULL",        "LIKE", "IN",   "BETWEEN", "EXISTS", "JOIN",  "INNER",
    "LEFT",    "RIGHT",    "OUTER",       "ON",   "TRUE", "FALSE",   "MOD",    "UNION", "ESCAPE",
    "COLLATE", "CASE",     "WHEN",        "THEN", "ELSE", "END",     "CAST"};

// The words that end a FROM list.
constexpr std::string_view kClauses[] = {"WHERE", "GROUP", "HAVING", "ORDER"};

template <std::size_t N>
bool IsOneOf(const SqlToken& token, const std::string_view (&keywords)[N]) {
  for (const std::string_view keyword : keywords) {
    if (IsKeyword(token, keyword)) {
      return true;
    }
  }
  return false;
}

// The tokenizer makes words of digits too, so a word that begins with one is taken as a number. A
// name such as 2nd counts as a name only in brackets or back quotes.
bool IsNumber(const SqlToken& token) {
  return token.word && std::isdigit(static_cast<unsigned char>(token.text.front())) != 0;
}

bool IsReserved(const SqlToken& token) {
  return token.word && IsOneOf(token, kKeywords);
}

// A bare word that is neither a keyword nor a number, or a name in brackets or back quotes.
bool IsNameToken(const SqlToken& token) {
  if (token.word) {
    return !IsNumber(token) && !IsReserved(token);
  }
  return token.text.front() == '[' || token.text.front() == '`';
}

// After a dot, before a dot and in a table's place any word is a name, keywords included.
bool IsColumnToken(const SqlToken& token) {
  return (token.word && !IsNumber(token)) || IsNameToken(token);
}

std::string_view Unquoted(const SqlToken& token) {
  return token.word ? token.text : token.text.substr(1, token.text.size() - 2);
}

// Jet writes string literals in double quotes as well; the SQL engine takes them as names.
std::string SingleQuoted(std::string_view doubleQuoted) {
  std::string literal = "'";
  for (const char c : doubleQuoted.substr(1, doubleQuoted.size() - 2)) {
    literal.push_back(c);
    // An apostrophe inside the text would end the new literal, so it is doubled: "l'uva" becomes
    // 'l''uva'.
    if (c == '\'') {
      literal.push_back('\'');
    }
  }
  literal.push_back('\'');
  return literal;
}

// Hides the FromItem of sql_tokens.h inside this unnamed namespace. This one adds the table's
// number and its token range [firstToken, endToken); its index in m_items is the n of "q<n>".
struct FromItem {
  std::size_t table = 0;
  std::string_view tableName;  // as written
  std::string_view qualifier;  // the alias, or the table name
  std::size_t firstToken = 0;
  std::size_t endToken = 0;  // past the alias
};

// Serves one statement: Name moves its result out at the end. The tokens must have been cut from
// the very text passed as sql, because Rewrite works out offsets from their pointers.
class CStatementNamer {
 public:
  CStatementNamer(std::string_view sql, std::vector<SqlToken> tokens, ITableNames& names)
      : m_sql(sql), m_tokens(std::move(tokens)), m_names(names) {}

  CNamedStatement Name() {
    CheckForm();
    ReadFromList();
    std::vector<std::size_t> tables;
    for (const FromItem& item : m_items) {
      // A table joined to itself gives two items but is described and listed once.
      if (std::find(tables.begin(), tables.end(), item.table) == tables.end()) {
        tables.push_back(item.table);
      }
    }
    m_names.Describe(tables);
    m_result.tables = tables;
    CollectOutputAliases();
    Rewrite();
    // ColumnReference notes a column at each use, so 2, 0, 2 becomes 0, 2 here. A table of which
    // no column is used, as in SELECT COUNT(*) FROM t, has no entry at all.
    for (auto& [table, columns] : m_result.columnsUsed) {
      std::sort(columns.begin(), columns.end());
      columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    }
    return std::move(m_result);
  }

 private:
  [[noreturn]] static void Unsupported() { throw JetError(texts::UnsupportedStatement()); }

  void CheckForm() {
    if (!m_tokens.empty() && m_tokens.back().text == ";") {
      m_tokens.pop_back();
    }
    // When SELECT stands alone there is no second token, so the first is tested in its place; the
    // missing FROM then refuses the statement.
    if (m_tokens.empty() || !IsKeyword(m_tokens.front(), "SELECT") ||
        IsAnyKeyword(m_tokens.size() > 1 ? m_tokens[1] : m_tokens[0], {"DISTINCTROW", "TOP"})) {
      Unsupported();
    }
    for (std::size_t i = 0; i < m_tokens.size(); ++i) {
      const SqlToken& token = m_tokens[i];
      // A second SELECT is refused at any depth, so no sub-query reaches Rewrite and one list of
      // FROM items serves the whole statement.
      if ((i > 0 && IsKeyword(token, "SELECT")) || token.text == ";" ||
          (token.depth == 0 && IsAnyKeyword(token, {"UNION", "INTERSECT", "EXCEPT"}))) {
        Unsupported();
      }
      if (m_from == 0 && token.depth == 0 && IsKeyword(token, "FROM")) {
        m_from = i;
      }
    }
    if (m_from == 0) {
      Unsupported();
    }
    m_fromEnd = m_tokens.size();
    for (std::size_t i = m_from + 1; i < m_tokens.size(); ++i) {
      if (m_tokens[i].depth == 0 && IsOneOf(m_tokens[i], kClauses)) {
        m_fromEnd = i;
        break;
      }
    }
  }

  // The tables of the FROM list, with or without joins: a table follows FROM, a comma, JOIN
  // or an opening parenthesis, and may carry an alias, with or without AS.
  void ReadFromList() {
    bool expectTable = true;
    for (std::size_t i = m_from + 1; i < m_fromEnd; ++i) {
      const SqlToken& token = m_tokens[i];
      // Once a table has been read, everything up to the next comma or JOIN is passed over, such
      // as INNER, closing parentheses and ON conditions.
      if (!expectTable) {
        expectTable = token.text == "," || IsKeyword(token, "JOIN");
        continue;
      }
      if (token.text == "(") {
        continue;
      }
      // Here a word is a table name even where it could be a keyword ("Inner", "Outer").
      if (!IsColumnToken(token)) {
        throw JetError(texts::StatementNotValid());
      }
      FromItem item;
      item.tableName = Unquoted(token);
      const std::optional<std::size_t> table = m_names.FindTable(item.tableName);
      if (!table) {
        throw JetError(texts::TableNotFound(item.tableName));
      }
      item.table = *table;
      item.qualifier = item.tableName;
      item.firstToken = i;
      item.endToken = i + 1;
      // An alias has to pass the stricter IsNameToken: a bare INNER or ON after the table is a
      // keyword and leaves the table without an alias.
      if (i + 2 < m_fromEnd && IsKeyword(m_tokens[i + 1], "AS") && IsNameToken(m_tokens[i + 2])) {
        item.qualifier = Unquoted(m_tokens[i + 2]);
        item.endToken = i + 3;
      } else if (i + 1 < m_fromEnd && IsNameToken(m_tokens[i + 1])) {
        item.qualifier = Unquoted(m_tokens[i + 1]);
        item.endToken = i + 2;
      }
      m_items.push_back(item);
      // The loop's own increment then lands on endToken. For "t AS x" at tokens 3 to 5, endToken
      // is 6 and i becomes 5.
      i = item.endToken - 1;
      expectTable = false;
    }
    if (m_items.empty()) {
      throw JetError(texts::StatementNotValid());
    }
  }

  // Looks only before FROM, so table aliases stay out. It has to run before Rewrite, which may
  // meet an alias anywhere in the statement. An alias repeated in other letter case keeps its
  // first number.
  void CollectOutputAliases() {
    for (std::size_t i = 1; i < m_from; ++i) {
      if (IsKeyword(m_tokens[i - 1], "AS") && IsNameToken(m_tokens[i])) {
        const std::string_view alias = Unquoted(m_tokens[i]);
        if (!OutputAlias(alias)) {
          m_aliases.push_back(alias);
        }
      }
    }
  }

  std::optional<std::string> OutputAlias(std::string_view name) const {
    for (std::size_t k = 0; k < m_aliases.size(); ++k) {
      if (text::EqualIgnoringCaseCp1252(m_aliases[k], name)) {
        return "a" + std::to_string(k);
      }
    }
    return std::nullopt;
  }

  std::optional<std::size_t> ColumnOf(const FromItem& item, std::string_view name) {
    const std::vector<NamedColumn>& columns = m_names.Columns(item.table);
    for (std::size_t p = 0; p < columns.size(); ++p) {
      // A column without a name matches nothing but still counts, so p remains its position in the
      // table.
      if (columns[p].name && text::EqualIgnoringCaseCp1252(*columns[p].name, name)) {
        return p;
      }
    }
    return std::nullopt;
  }

  const FromItem* ItemNamed(std::string_view qualifier) const {
    for (const FromItem& item : m_items) {
      if (text::EqualIgnoringCaseCp1252(item.qualifier, qualifier)) {
        return &item;
      }
    }
    return nullptr;
  }

  // The item must be an element of m_items and not a copy, since its number comes from its
  // address. Column 3 of the second item gives "q1.c3". Use is recorded by table, so two aliases
  // of one table share a list.
  std::string ColumnReference(const FromItem& item, std::size_t position) {
    m_result.columnsUsed[item.table].push_back(position);
    return "q" + std::to_string(&item - m_items.data()) + ".c" + std::to_string(position);
  }

  std::string AllColumns(const FromItem& item) {
    std::string list;
    const std::size_t count = m_names.Columns(item.table).size();
    for (std::size_t p = 0; p < count; ++p) {
      list += (p == 0 ? "" : ", ") + ColumnReference(item, p);
    }
    return list;
  }

  // Tells the star that means all columns from a multiplication and from COUNT(*), whose star
  // stands at depth 1. Token 0 is SELECT and fails the first test, so i - 1 exists.
  bool IsSelectListStar(std::size_t i) const {
    if (i >= m_from || m_tokens[i].text != "*" || m_tokens[i].depth != 0) {
      return false;
    }
    const SqlToken& before = m_tokens[i - 1];
    return before.text == "," || IsAnyKeyword(before, {"SELECT", "DISTINCT", "ALL"});
  }

  // The text for the SQL engine of the token at i, or of the reference that starts there (i
  // then moves to its last token).
  std::string RewriteAt(std::size_t& i) {
    const SqlToken& token = m_tokens[i];
    if (IsSelectListStar(i)) {
      std::string list;
      for (const FromItem& item : m_items) {
        const std::string columns = AllColumns(item);
        // A table without columns adds no comma, which would otherwise leave an empty place in the
        // list.
        list += (list.empty() || columns.empty() ? "" : ", ") + columns;
      }
      return list;
    }
    if (token.text.front() == '"') {
      return SingleQuoted(token.text);
    }
    // Around a dot even keywords are names, so in Left.Top both words are looked up. This is
    // settled before the stricter test below, which would pass them through unchanged.
    const bool qualified = IsColumnToken(token) && i + 2 < m_tokens.size() &&
                           m_tokens[i + 1].text == "." &&
                           (m_tokens[i + 2].text == "*" || IsColumnToken(m_tokens[i + 2]));
    if (!qualified && !IsNameToken(token)) {
      return std::string(token.text);
    }
    const std::string_view name = Unquoted(token);
    if (qualified) {
      const FromItem* item = ItemNamed(name);
      if (item == nullptr) {
        throw JetError(texts::QualifierNotFound(name));
      }
      i += 2;
      if (m_tokens[i].text == "*") {
        return AllColumns(*item);
      }
      const std::string_view column = Unquoted(m_tokens[i]);
      const std::optional<std::size_t> position = ColumnOf(*item, column);
      if (!position) {
        throw JetError(texts::ColumnNotFound(column, item->tableName));
      }
      return ColumnReference(*item, *position);
    }
    // The place where an alias is defined comes before the column search, because an alias may
    // repeat a column's name: in SELECT a AS b the b must become "a0" even if a column b exists.
    if (i > 0 && IsKeyword(m_tokens[i - 1], "AS")) {
      if (std::optional<std::string> alias = OutputAlias(name)) {
        return *alias;
      }
    }
    // Only a bare word can be a function; its name goes to the engine as written.
    if (token.word && i + 1 < m_tokens.size() && m_tokens[i + 1].text == "(") {
      return std::string(token.text);  // a function
    }
    const FromItem* found = nullptr;
    std::size_t position = 0;
    // The search goes on after a hit, so that a second item with the same column is noticed. A
    // table joined to itself makes each of its unqualified columns ambiguous.
    for (const FromItem& item : m_items) {
      if (const std::optional<std::size_t> p = ColumnOf(item, name)) {
        if (found != nullptr) {
          throw JetError(texts::ColumnAmbiguous(name));
        }
        found = &item;
        position = *p;
      }
    }
    if (found != nullptr) {
      return ColumnReference(*found, position);
    }
    // Reached only when no column has the name, so a column wins over an alias, for instance in
    // ORDER BY.
    if (std::optional<std::string> alias = OutputAlias(name)) {
      return *alias;
    }
    throw JetError(texts::ColumnNotFoundInQuery(name));
  }

  void Emit(std::string_view text) {
    // Text is never added to a table's piece, because Render ignores the text there. The test asks
    // whether a number is present, so table 0 counts too.
    if (m_result.pieces.empty() || m_result.pieces.back().table) {
      m_result.pieces.push_back({});
    }
    m_result.pieces.back().text.append(text);
  }

  // Text between tokens is copied as it stands. If Name is column 2, "SELECT Name FROM T x"
  // becomes the piece "SELECT q0.c2 FROM ", a piece for the table, and " AS q0". Nothing after the
  // last token is copied, so a dropped closing semicolon stays out.
  void Rewrite() {
    std::size_t copied = 0;  // offset in the SQL text up to which it has been handled
    auto offsetOf = [this](const SqlToken& token) {
      return static_cast<std::size_t>(token.text.data() - m_sql.data());
    };
    std::size_t item = 0;
    for (std::size_t i = 0; i < m_tokens.size(); ++i) {
      const std::size_t start = offsetOf(m_tokens[i]);
      Emit(m_sql.substr(copied, start - copied));
      if (item < m_items.size() && i == m_items[item].firstToken) {
        m_result.pieces.push_back({{}, m_items[item].table});
        Emit(" AS q" + std::to_string(item));
        // Passes over the written alias. Items were stored in token order, so one running index is
        // enough.
        i = m_items[item].endToken - 1;
        ++item;
      } else {
        Emit(RewriteAt(i));
      }
      // RewriteAt may have moved i to the last token of a reference, so the token is looked up
      // again.
      copied = offsetOf(m_tokens[i]) + m_tokens[i].text.size();
    }
  }

  std::string_view m_sql;
  std::vector<SqlToken> m_tokens;
  ITableNames& m_names;
  std::size_t m_from = 0;
  std::size_t m_fromEnd = 0;
  std::vector<FromItem> m_items;
  std::vector<std::string_view> m_aliases;
  CNamedStatement m_result;
};

}  // namespace

std::string CNamedStatement::Render(const std::map<std::size_t, std::string>& identifiers) const {
  std::string text;
  for (const Piece& piece : pieces) {
    // A table missing from identifiers makes at() throw std::out_of_range.
    text += piece.table ? identifiers.at(*piece.table) : piece.text;
  }
  return text;
}

// The result holds its own strings and no views, so the SQL text is needed only during the call.
CNamedStatement NameStatement(std::string_view sql, ITableNames& names) {
  std::optional<std::vector<SqlToken>> tokens = TokenizeSql(sql);
  if (!tokens) {
    throw JetError(texts::UnclosedQuote());
  }
  return CStatementNamer(sql, std::move(*tokens), names).Name();
}

}  // namespace fenwara::jet
