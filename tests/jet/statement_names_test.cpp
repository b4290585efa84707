/*
 * Checks that NameStatement either turns the names in a SELECT into generated ones or throws a
 * JetError with an Italian description. Each test gives it a fresh in-memory catalogue, which
 * resolves table names, supplies columns and records what was described. Accepted statements are
 * rendered and compared as whole strings, refused ones by their description in code page 1252. A
 * table must be described before its columns are requested.
 */
#include "jet/statement_names.h"

#include <gtest/gtest.h>

#include "jet/jet_engine.h"
#include "text/cp1252.h"

namespace fenwara::jet {
namespace {

using text::Cp1252FromUtf8;

// Four tables; only those a statement names may be described. Column 3 of Treni has a name
// the code page cannot spell.
class FakeTables : public ITableNames {
 public:
  // Ignores case, so treni finds Treni. The position returned is the table's identity in Describe,
  // Columns, named.tables and the map given to Render.
  std::optional<std::size_t> FindTable(std::string_view name) override {
    for (std::size_t i = 0; i < m_tables.size(); ++i) {
      if (text::EqualIgnoringCaseCp1252(m_tables[i].name, name)) {
        return i;
      }
    }
    return std::nullopt;
  }
  // Appends rather than replaces, so a table described twice would show up twice in described.
  void Describe(const std::vector<std::size_t>& tables) override {
    described.insert(described.end(), tables.begin(), tables.end());
    ++describeCalls;
  }
  const std::vector<NamedColumn>& Columns(std::size_t table) override {
    // A failed EXPECT_NE is recorded without stopping, so the columns are still returned and the
    // test goes on to its own checks.
    EXPECT_NE(std::find(described.begin(), described.end(), table), described.end())
        << "columns of a table not described: " << table;
    return m_tables[table].columns;
  }

  std::vector<std::size_t> described;
  int describeCalls = 0;

 private:
  struct Table {
    std::string name;
    std::vector<NamedColumn> columns;
  };
  static NamedColumn Column(const char* name) { return {std::string(name), JetType::Long}; }
  // The order fixes the numbers in the expectations: Treni is 0, Stazioni 1, sqlite_note 2 and
  // Inner 3, and a column's position gives its c number. The last two names could clash with SQL:
  // SQLite reserves the sqlite_ prefix, and INNER is a join keyword.
  std::vector<Table> m_tables = {
      {"Treni", {Column("Treno"), Column("Classifica"), Column("Origine"), {std::nullopt}}},
      {"Stazioni", {Column("Stazione"), Column("Nome")}},
      {"sqlite_note", {Column("x")}},
      {"Inner", {Column("Key")}},
  };
};

std::string Rendered(const std::string& sql, FakeTables& tables) {
  const CNamedStatement named = NameStatement(sql, tables);
  // T follows the table's index, q its position in FROM. Stazioni listed twice after Treni is
  // therefore T1 AS q1 and T1 AS q2.
  return named.Render({{0, "T0"}, {1, "T1"}, {2, "T2"}, {3, "T3"}});
}

struct RenameCase {
  const char* sql;
  const char* rendered;
};

class RenameTest : public ::testing::TestWithParam<RenameCase> {};

TEST_P(RenameTest, EveryNameBecomesTheEnginesOwn) {
  FakeTables tables;
  EXPECT_EQ(Rendered(GetParam().sql, tables), GetParam().rendered);
  // One call must cover the whole statement, even when FROM lists the same table twice.
  EXPECT_EQ(tables.describeCalls, 1);
}

// Besides renaming, the cases pin that a star expands to the table's columns, that "R'G" becomes
// 'R''G', that a closing semicolon is dropped, and that an output alias becomes a0 in ORDER BY
// too. Spacing is kept, as in q2.c0=q0.c2.
INSTANTIATE_TEST_SUITE_P(
    Statements, RenameTest,
    ::testing::Values(
        RenameCase{"SELECT Treni.Treno FROM Treni", "SELECT q0.c0 FROM T0 AS q0"},
        RenameCase{"SELECT treno, ORIGINE FROM treni", "SELECT q0.c0, q0.c2 FROM T0 AS q0"},
        RenameCase{"SELECT i.Nome, f.Nome FROM Treni, Stazioni AS i, Stazioni f"
                   " WHERE i.Stazione = Treni.Origine AND f.Stazione=Treni.Origine",
                   "SELECT q1.c1, q2.c1 FROM T0 AS q0, T1 AS q1, T1 AS q2"
                   " WHERE q1.c0 = q0.c2 AND q2.c0=q0.c2"},
        RenameCase{"SELECT * FROM [Stazioni]", "SELECT q0.c0, q0.c1 FROM T1 AS q0"},
        RenameCase{"SELECT s.*, Treno FROM Stazioni s, Treni",
                   "SELECT q0.c0, q0.c1, q1.c0 FROM T1 AS q0, T0 AS q1"},
        RenameCase{"SELECT Nome AS N FROM Stazioni ORDER BY N DESC;",
                   "SELECT q0.c1 AS a0 FROM T1 AS q0 ORDER BY a0 DESC"},
        RenameCase{"SELECT Count(*) FROM Treni WHERE Classifica = \"R'G\"",
                   "SELECT Count(*) FROM T0 AS q0 WHERE q0.c1 = 'R''G'"},
        RenameCase{"SELECT Treno FROM Treni WHERE Treno >= 1.5 AND Origine <> 'a.b'",
                   "SELECT q0.c0 FROM T0 AS q0 WHERE q0.c0 >= 1.5 AND q0.c2 <> 'a.b'"},
        RenameCase{"SELECT x FROM sqlite_note", "SELECT q0.c0 FROM T2 AS q0"},
        RenameCase{"SELECT Inner.Key FROM Inner", "SELECT q0.c0 FROM T3 AS q0"},
        RenameCase{"SELECT Treni.Treno FROM Treni INNER JOIN Stazioni"
                   " ON Stazioni.Stazione = Treni.Origine ORDER BY `Nome`",
                   "SELECT q0.c0 FROM T0 AS q0 INNER JOIN T1 AS q1"
                   " ON q1.c0 = q0.c2 ORDER BY q1.c1"}));

TEST(StatementNames, OnlyTheNamedTablesAreDescribedAndOnlyTheNamedColumnsUsed) {
  FakeTables tables;
  const CNamedStatement named = NameStatement(
      "SELECT Stazioni.Nome FROM Treni, Stazioni WHERE Stazioni.Stazione = Treni.Origine"
      " ORDER BY Treni.Treno",
      tables);
  EXPECT_EQ(tables.described, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(named.tables, (std::vector<std::size_t>{0, 1}));
  // Origine (2) occurs in WHERE before Treno (0) in ORDER BY, yet the list is expected in
  // ascending order, without Classifica or the nameless column.
  EXPECT_EQ(named.columnsUsed.at(0), (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(named.columnsUsed.at(1), (std::vector<std::size_t>{0, 1}));
}

struct RefusalCase {
  const char* sql;
  const char* description;  // UTF-8
};

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, WhatCannotBeNamedIsRefusedInItalian) {
  FakeTables tables;
  try {
    // The literals are UTF-8; unconverted, the è in Non c'è would come back as two bytes and not
    // match the expected description.
    NameStatement(Cp1252FromUtf8(GetParam().sql), tables);
    FAIL() << "named";
  } catch (const JetError& error) {
    EXPECT_EQ(error.Description(), Cp1252FromUtf8(GetParam().description));
  }
}

// Nome is ambiguous because both aliases of Stazioni offer it, and [?] must not match the nameless
// column of Treni.
INSTANTIATE_TEST_SUITE_P(
    Statements, RefusalTest,
    ::testing::Values(
        RefusalCase{"SELECT ValidoDa, ValidoA FROM orario",
                    "La tabella «orario» non esiste nel database."},
        RefusalCase{"SELECT Treno FROM Treni, [Non c'è]",
                    "La tabella «Non c'è» non esiste nel database."},
        RefusalCase{"SELECT Treni.Manca FROM Treni",
                    "Il campo «Manca» non esiste nella tabella «Treni»."},
        RefusalCase{"SELECT Nome FROM Stazioni AS a, Stazioni AS b",
                    "Il campo «Nome» può riferirsi a più tabelle della query: va indicata la "
                    "tabella."},
        RefusalCase{"SELECT [?] FROM Treni",
                    "Il campo «?» non esiste in nessuna tabella della query."},
        RefusalCase{"SELECT x.Treno FROM Treni",
                    "«x» non è una tabella né un alias della clausola FROM."},
        RefusalCase{"SELECT 'open FROM Treni",
                    "L'istruzione SQL contiene un testo o un nome tra virgolette o parentesi "
                    "non chiuse."},
        RefusalCase{"UPDATE Treni SET Treno = 1",
                    "Il motore esegue solo istruzioni SELECT su tabelle, senza sottoquery, "
                    "UNION, TOP o DISTINCTROW."},
        RefusalCase{"SELECT Treno FROM Treni UNION SELECT Treno FROM Treni",
                    "Il motore esegue solo istruzioni SELECT su tabelle, senza sottoquery, "
                    "UNION, TOP o DISTINCTROW."},
        RefusalCase{"SELECT Treno FROM (SELECT Treno FROM Treni)",
                    "Il motore esegue solo istruzioni SELECT su tabelle, senza sottoquery, "
                    "UNION, TOP o DISTINCTROW."},
        RefusalCase{"SELECT 1",
                    "Il motore esegue solo istruzioni SELECT su tabelle, senza "
                    "sottoquery, UNION, TOP o DISTINCTROW."},
        RefusalCase{"SELECT Treno FROM 'Treni'", "L'istruzione SQL non è valida."}));

}  // namespace
}  // namespace fenwara::jet
