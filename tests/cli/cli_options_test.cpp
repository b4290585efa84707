/*
 * Feeds argument lists, without a program name in front, to ParseCommandLine and checks the result
 * it hands back. That result holds either `options`, tested for presence before it is read, or an
 * `error` text in Italian. The first tests cover accepted lines: spellings, defaults, grouping and
 * the modes that need no source database. The tables of refused lines then fix which message wins
 * when a line could be faulted in more than one way. No test shares state with another, so they
 * can run in any order.
 */
#include "cli/cli_options.h"

#include <gtest/gtest.h>

namespace fenwara::cli {
namespace {

// One line mixes the ways to give a value: next word after a short option, next word after a long
// one, and joined with `=`. The source comes last, after options that take no value, so none of
// those may swallow it.
TEST(CliOptions, ReadsEveryOptionInShortAndLongForm) {
  const auto parsed =
      ParseCommandLine({"-o", "out", "-p", "Regionale", "--passenger=IC", "--passenger", "R",
                        "--include-non-passenger", "--split-number-changes", "-q",
                        "--excluded=esclusi.tsv", "orario.mdb"});
  // Fatal on purpose: the next line dereferences `options`, which is empty when parsing failed.
  // The parser's message is printed to show why.
  ASSERT_TRUE(parsed.options) << parsed.error;
  const CliOptions& o = *parsed.options;
  EXPECT_EQ(o.source, "orario.mdb");
  EXPECT_EQ(o.outputDir, "out");
  // Repeating the category option adds to the list, in command-line order and whichever spelling
  // is used; other options, such as --excluded, are refused when repeated.
  EXPECT_EQ(o.passengerCategories, (std::vector<std::string>{"Regionale", "IC", "R"}));
  EXPECT_TRUE(o.includeNonPassenger);
  EXPECT_TRUE(o.splitNumberChanges);
  EXPECT_TRUE(o.quiet);
  EXPECT_FALSE(o.listCategories);
  EXPECT_EQ(o.excludedList, "esclusi.tsv");
  EXPECT_EQ(ParseCommandLine({"--excluded", "x", "a.mdb"}).options->excludedList, "x");
}

TEST(CliOptions, DefaultsLeaveOtherTrainsOutAndWriteHere) {
  const auto parsed = ParseCommandLine({"--output=/tmp/x", "--list-categories", "a.mdb"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->outputDir, "/tmp/x");
  EXPECT_TRUE(parsed.options->listCategories);
  EXPECT_FALSE(parsed.options->includeNonPassenger);
  EXPECT_FALSE(parsed.options->excludedList);
  // With no output option the folder is the current one, not an empty string.
  EXPECT_EQ(ParseCommandLine({"a.mdb"}).options->outputDir, ".");
}

// Words after `--` are taken as they stand, so a database whose name starts with a dash, or is
// spelled like an option, can still be named. Options before it keep their effect.
TEST(CliOptions, DoubleDashEndsOptions) {
  const auto parsed = ParseCommandLine({"-q", "--", "-strano.mdb"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->source, "-strano.mdb");
  EXPECT_TRUE(parsed.options->quiet);
  EXPECT_EQ(ParseCommandLine({"--", "--check"}).options->source, "--check");
}

// In a group, letters without a value may be followed by others; the first letter that takes one
// ends the group. Its value is the rest of the word, or the next word if nothing is left:
// `-qouscita` and `-qo uscita` both give the folder `uscita`.
TEST(CliOptions, ShortOptionsGroupBehindOneDash) {
  struct Case {
    std::vector<std::string> arguments;
    const char* outputDir;
    std::vector<std::string> categories;
  };
  const Case cases[] = {
      {{"-qo", "uscita", "a.mdb"}, "uscita", {}},
      {{"-qouscita", "a.mdb"}, "uscita", {}},
      {{"-qpRegionale", "-pIC", "--include-non-passenger", "a.mdb"}, ".", {"Regionale", "IC"}},
      {{"-qo", "-", "a.mdb"}, "-", {}},  // "-" is a word, not an option
  };
  for (const Case& c : cases) {
    const auto parsed = ParseCommandLine(c.arguments);
    // The label reads `arguments[0]`, so a case added here needs at least one argument.
    ASSERT_TRUE(parsed.options) << c.arguments[0] << ": " << parsed.error;
    EXPECT_TRUE(parsed.options->quiet) << c.arguments[0];
    EXPECT_EQ(parsed.options->outputDir, c.outputDir) << c.arguments[0];
    EXPECT_EQ(parsed.options->passengerCategories, c.categories) << c.arguments[0];
    EXPECT_EQ(parsed.options->source, "a.mdb") << c.arguments[0];
  }
}

// These parse without a source, while `-q` alone is refused for lacking one.
TEST(CliOptions, HelpAndVersionNeedNoSource) {
  EXPECT_TRUE(ParseCommandLine({"-h"}).options->help);
  EXPECT_TRUE(ParseCommandLine({"--help"}).options->help);
  EXPECT_TRUE(ParseCommandLine({"--version"}).options->version);
}

TEST(CliOptions, CheckTakesAFolderAndNoSource) {
  const auto parsed = ParseCommandLine({"--check", "comunicazione"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->checkFolder, "comunicazione");
  EXPECT_EQ(ParseCommandLine({"--check=/tmp/q"}).options->checkFolder, "/tmp/q");
  EXPECT_FALSE(ParseCommandLine({"a.mdb"}).options->checkFolder);
}

// The two folders are one option's values: the second is the next word even when the first is
// joined with `=`. The format may come before the option it belongs to.
TEST(CliOptions, CompareTakesTwoFoldersAndAFormat) {
  const auto parsed = ParseCommandLine({"--compare", "vecchia", "nuova"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  // `compare` is itself optional inside the options, so it is checked before its folders are read.
  ASSERT_TRUE(parsed.options->compare);
  EXPECT_EQ(parsed.options->compare->before, "vecchia");
  EXPECT_EQ(parsed.options->compare->after, "nuova");
  EXPECT_FALSE(parsed.options->compare->tsv);
  const auto tsv = ParseCommandLine({"--format=tsv", "-q", "--compare=/tmp/a", "/tmp/b"});
  ASSERT_TRUE(tsv.options) << tsv.error;
  EXPECT_EQ(tsv.options->compare->before, "/tmp/a");
  EXPECT_EQ(tsv.options->compare->after, "/tmp/b");
  EXPECT_TRUE(tsv.options->compare->tsv);
  EXPECT_FALSE(
      ParseCommandLine({"--compare", "a", "b", "--format", "testo"}).options->compare->tsv);
}

TEST(CliOptions, UsageErrorsAreNamed) {
  struct Case {
    std::vector<std::string> arguments;
    const char* errorPart;
  };
  // Rules the table fixes: an unknown letter is named alone, so `-qx` reports `-x`; an empty
  // value, or a next word that looks like an option, counts as missing; a repeat is refused even
  // with the same value, as with `--format tsv --format=tsv`. When two options clash, the message
  // has its own order, not the typed one: `-qpR --check a` names --check first, and `--report c
  // --compare a b` names --compare first.
  const Case cases[] = {
      {{"--bogus", "a.mdb"}, "opzione sconosciuta: --bogus"},
      {{"-x", "a.mdb"}, "opzione sconosciuta: -x"},
      {{"-qx", "a.mdb"}, "opzione sconosciuta: -x"},
      {{}, "manca la banca dati"},
      {{"-q"}, "manca la banca dati"},
      {{"a.mdb", "b.mdb"}, "una sola banca dati"},
      {{"a.mdb", "-o"}, "l'opzione -o richiede una cartella"},
      {{"a.mdb", "-qo"}, "l'opzione -o richiede una cartella"},
      {{"a.mdb", "-o", ""}, "l'opzione -o richiede una cartella"},
      {{"a.mdb", "--output="}, "l'opzione --output richiede una cartella"},
      {{"-o", "-q", "a.mdb"}, "l'opzione -o richiede una cartella"},
      {{"a.mdb", "-p"}, "l'opzione -p richiede una categoria"},
      {{"a.mdb", "--passenger"}, "l'opzione --passenger richiede una categoria"},
      {{"a.mdb", "--quiet=yes"}, "l'opzione --quiet non accetta valori"},
      {{"--check"}, "l'opzione --check richiede una cartella"},
      {{"--check", "-q"}, "l'opzione --check richiede una cartella"},
      {{"--check", "out", "a.mdb"}, "--check controlla una comunicazione e non converte: 'a.mdb'"},
      {{"--check", "a", "--check", "b"}, "l'opzione --check è ripetuta"},
      {{"--check", "a", "-o", "b"}, "le opzioni --check e -o non vanno insieme"},
      {{"-qpR", "--check", "a"}, "le opzioni --check e -p non vanno insieme"},
      {{"--check", "a", "--list-categories"},
       "le opzioni --check e --list-categories non vanno insieme"},
      {{"--check", "a", "--include-non-passenger"},
       "le opzioni --check e --include-non-passenger non vanno insieme"},
      {{"--check", "a", "--split-number-changes"},
       "le opzioni --check e --split-number-changes non vanno insieme"},
      {{"--list-categories", "--list-categories", "a.mdb"},
       "l'opzione --list-categories è ripetuta"},
      {{"a.mdb", "--excluded"}, "l'opzione --excluded richiede un file"},
      {{"a.mdb", "--excluded="}, "l'opzione --excluded richiede un file"},
      {{"--excluded", "-q", "a.mdb"}, "l'opzione --excluded richiede un file"},
      {{"--excluded", "x", "--excluded", "y", "a.mdb"}, "l'opzione --excluded è ripetuta"},
      {{"--check", "a", "--excluded", "x"}, "le opzioni --check e --excluded non vanno insieme"},
      {{"--compare"}, "l'opzione --compare richiede due cartelle"},
      {{"--compare", "a"}, "l'opzione --compare richiede due cartelle"},
      {{"--compare", "a", "-q"}, "l'opzione --compare richiede due cartelle"},
      {{"--compare", "a", "b", "c"},
       "--compare confronta due comunicazioni e non converte: 'c' in più"},
      {{"--compare", "a", "b", "--compare", "c", "d"}, "l'opzione --compare è ripetuta"},
      {{"--compare", "a", "b", "--check", "c"}, "le opzioni --check e --compare non vanno insieme"},
      {{"--report", "c", "--compare", "a", "b"},
       "le opzioni --compare e --report non vanno insieme"},
      {{"--compare", "a", "b", "-o", "c"}, "le opzioni --compare e -o non vanno insieme"},
      {{"--list-categories", "--compare", "a", "b"},
       "le opzioni --compare e --list-categories non vanno insieme"},
      {{"--compare", "a", "b", "--format", "html"}, "formato sconosciuto: 'html' (testo o tsv)"},
      {{"--compare", "a", "b", "--format"}, "l'opzione --format richiede un formato"},
      {{"--compare", "a", "b", "--format", "tsv", "--format=tsv"}, "l'opzione --format è ripetuta"},
      {{"--format", "tsv", "a.mdb"}, "--format vale solo con --compare"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseCommandLine(c.arguments);
    // Labelled by the expected text, since one case has no arguments and `arguments[0]` would not
    // exist.
    EXPECT_FALSE(parsed.options) << c.errorPart;
    // Position 0 means the message must begin with the expected part; what follows is free. A text
    // found later, or not at all, fails.
    EXPECT_EQ(parsed.error.find(c.errorPart), 0u) << parsed.error;
  }
}

TEST(CliOptions, ReportTakesAFolderAndOptionallyAPreviousOne) {
  const auto alone = ParseCommandLine({"--report", "nuova"});
  ASSERT_TRUE(alone.options) << alone.error;
  EXPECT_EQ(alone.options->reportFolder, "nuova");
  EXPECT_FALSE(alone.options->againstFolder);
  // --against comes first here, so whether it has its --report can only be judged once the whole
  // line is read.
  const auto against = ParseCommandLine({"--against=vecchia", "--report", "nuova"});
  ASSERT_TRUE(against.options) << against.error;
  EXPECT_EQ(against.options->againstFolder, "vecchia");
  EXPECT_FALSE(ParseCommandLine({"a.mdb"}).options->reportFolder);
}

// --against without --report is reported as such even when the source is missing too, or when
// --check is the mode chosen.
TEST(CliOptions, ReportUsageErrorsAreNamed) {
  const struct {
    std::vector<std::string> arguments;
    std::string errorPart;
  } cases[] = {
      {{"--report"}, "l'opzione --report richiede una cartella"},
      {{"--report", "a", "--against"}, "l'opzione --against richiede una cartella"},
      {{"--report", "a", "--report", "b"}, "l'opzione --report è ripetuta"},
      {{"--report", "a", "--against", "b", "--against", "c"}, "l'opzione --against è ripetuta"},
      {{"--against", "b"}, "--against si usa solo con --report"},
      {{"--against", "b", "a.mdb"}, "--against si usa solo con --report"},
      {{"--check", "a", "--against", "b"}, "--against si usa solo con --report"},
      {{"--report", "a", "--check", "b"}, "le opzioni --check e --report non vanno insieme"},
      {{"--report", "a", "--list-categories"},
       "le opzioni --report e --list-categories non vanno insieme"},
      {{"--report", "a", "-o", "b"}, "le opzioni --report e -o non vanno insieme"},
      {{"--report", "a", "a.mdb"}, "--report descrive una comunicazione e non converte: 'a.mdb'"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseCommandLine(c.arguments);
    EXPECT_FALSE(parsed.options) << c.errorPart;
    EXPECT_EQ(parsed.error.find(c.errorPart), 0u) << parsed.error;
  }
}

}  // namespace
}  // namespace fenwara::cli
