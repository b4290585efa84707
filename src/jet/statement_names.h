#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jet/jet_value.h"

namespace fenwara::jet {

// A column as a statement can name it: its code page 1252 name, or nothing when the file's
// name holds a character the code page lacks (no statement text can then spell it).
struct NamedColumn {
  std::optional<std::string> name;
  JetType type = JetType::Other;
};

// The tables of the file, as the naming of a statement asks for them.
class ITableNames {
 public:
  virtual ~ITableNames() = default;
  // The table a statement names (Jet compares names ignoring letter case), or nothing.
  virtual std::optional<std::size_t> FindTable(std::string_view name) = 0;
  // The columns of the given tables; reading them from the file may throw JetError.
  virtual void Describe(const std::vector<std::size_t>& tables) = 0;
  virtual const std::vector<NamedColumn>& Columns(std::size_t table) = 0;
};

// A statement whose tables, columns and aliases have been given the engine's own names: the
// n-th item of the FROM list is "q<n>", column p of a table is "c<p>", the k-th output alias
// "a<k>", and each table appears under the name the caller gives it when rendering. The names
// the statement's author wrote never reach the SQL engine.
struct CNamedStatement {
  // A piece of the text, or the name of a table (given when rendering).
  struct Piece {
    std::string text;
    std::optional<std::size_t> table;
  };

  // The text for the SQL engine, with identifiers[t] as the name of table t.
  std::string Render(const std::map<std::size_t, std::string>& identifiers) const;

  std::vector<Piece> pieces;
  // The tables the statement reads, each once, in the order of the FROM list.
  std::vector<std::size_t> tables;
  // The columns the statement uses of each table, in ascending position.
  std::map<std::size_t, std::vector<std::size_t>> columnsUsed;
};

// Resolves every table, column and alias name of a SELECT statement. A statement of another
// kind, a table missing from the file, a column missing from its table, a column name that
// fits several tables, or a quote left open throw JetError with an Italian description.
CNamedStatement NameStatement(std::string_view sql, ITableNames& names);

}  // namespace fenwara::jet
