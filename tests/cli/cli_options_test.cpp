#include "cli/cli_options.h"

#include <gtest/gtest.h>

namespace fenwara::cli {
namespace {

TEST(CliOptions, ReadsEveryOptionInShortAndLongForm) {
  const auto parsed =
      ParseCommandLine({"-o", "out", "-p", "Regionale", "--passenger=IC", "--passenger", "R",
                        "--include-non-passenger", "--split-number-changes", "-q", "orario.mdb"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const CliOptions& o = *parsed.options;
  EXPECT_EQ(o.source, "orario.mdb");
  EXPECT_EQ(o.outputDir, "out");
  EXPECT_EQ(o.passengerCategories, (std::vector<std::string>{"Regionale", "IC", "R"}));
  EXPECT_TRUE(o.includeNonPassenger);
  EXPECT_TRUE(o.splitNumberChanges);
  EXPECT_TRUE(o.quiet);
  EXPECT_FALSE(o.listCategories);
}

TEST(CliOptions, DefaultsLeaveOtherTrainsOutAndWriteHere) {
  const auto parsed = ParseCommandLine({"--output=/tmp/x", "--list-categories", "a.mdb"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->outputDir, "/tmp/x");
  EXPECT_TRUE(parsed.options->listCategories);
  EXPECT_FALSE(parsed.options->includeNonPassenger);
  EXPECT_EQ(ParseCommandLine({"a.mdb"}).options->outputDir, ".");
}

TEST(CliOptions, DoubleDashEndsOptions) {
  const auto parsed = ParseCommandLine({"--", "-strano.mdb"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->source, "-strano.mdb");
}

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

TEST(CliOptions, UsageErrorsAreNamed) {
  struct Case {
    std::vector<std::string> arguments;
    const char* errorPart;
  };
  const Case cases[] = {
      {{"--bogus", "a.mdb"}, "opzione sconosciuta: --bogus"},
      {{"-x", "a.mdb"}, "opzione sconosciuta: -x"},
      {{}, "manca la banca dati"},
      {{"a.mdb", "b.mdb"}, "una sola banca dati"},
      {{"a.mdb", "-o"}, "richiede una cartella"},
      {{"a.mdb", "-o", ""}, "richiede una cartella"},
      {{"a.mdb", "-p"}, "richiede una categoria"},
      {{"a.mdb", "--quiet=yes"}, "non accetta valori"},
      {{"--check"}, "l'opzione --check richiede una cartella"},
      {{"--check", "out", "a.mdb"}, "--check controlla una comunicazione e non converte: 'a.mdb'"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseCommandLine(c.arguments);
    EXPECT_FALSE(parsed.options);
    EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << parsed.error;
  }
}

}  // namespace
}  // namespace fenwara::cli
