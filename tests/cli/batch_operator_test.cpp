/*
 * Checks the operator that answers, from the command line's options, the questions a desktop user
 * would answer in dialogs, and that turns messages and progress into terminal text. Each test
 * builds a CBatchOperator on options, a Terminal over a captured error stream and a captured
 * output stream, calls it as a run would and compares the captured texts. Choices of categories
 * are tried on small timetables whose names are in Windows-1252, while the options and the
 * terminal may use UTF-8. The remaining tests cover message labels, the progress line's width and
 * the paths given for source and output.
 */
#include "cli/batch_operator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "cli/stream_capture.h"
#include "model/timetable.h"
#include "output/output_texts.h"
#include "text/cp1252.h"
#include "textfile/file_failure.h"
#include "textfile/text_file.h"

namespace fenwara::cli {
namespace {

using testing::StreamCapture;

// Holds a timetable with five categories, chosen to try sorting and matching: two differ only in
// case and one starts with an accented letter. The timetable and the captured streams last for the
// whole test, so several calls of Choose add to the same error text.
class BatchOperatorTest : public ::testing::Test {
 protected:
  BatchOperatorTest() : terminal(err.get(), false, true) {
    for (const char* category : {"Regionale", "IC", "regionale", "Merci", "\xC8spresso"}) {
      // Only the category differs between the trains; the other fields are just filled in.
      timetable.AddTrain({.number = 1,
                          .category = category,
                          .validFrom = {2020, 1, 1},
                          .validTo = {2020, 1, 2},
                          .vector = "1",
                          .originCode = "A",
                          .destinationCode = "B",
                          .originName = "A",
                          .destinationName = "B"});
    }
  }
  // Runs the parameters step with the given options on a fresh operator. The operator ends with
  // the call, so its two flags are copied to members for the test to read.
  ParamsDialogResult Choose(CliOptions chosen) {
    options = chosen;
    options.source = "x.mdb";
    CBatchOperator op(options, terminal, out.get());
    const ParamsDialogResult result = op.RunParamsDialog(timetable);
    usageError = op.UsageErrorSeen();
    listed = op.CategoriesListed();
    return result;
  }

  // The streams are declared before the terminal because members are built in declaration order
  // and the constructor passes err.get() to it.
  StreamCapture out;
  StreamCapture err;
  Terminal terminal;
  CTimetable timetable;
  CliOptions options;
  bool usageError = false;
  bool listed = false;
};

TEST_F(BatchOperatorTest, ChosenCategoriesEnterInTheDialogsSortedOrder) {
  CliOptions o;
  // Typed in UTF-8, while the timetable holds the Windows-1252 form: a match requires the
  // conversion.
  o.passengerCategories = {"Regionale", "Èspresso", "IC"};
  o.splitNumberChanges = true;
  const ParamsDialogResult result = Choose(o);
  EXPECT_TRUE(result.confirmed);
  // Mode 1 comes from splitNumberChanges.
  EXPECT_EQ(result.numberChangeMode, 1);
  // 1 leaves the other trains out, the default; with includeNonPassenger it is 0.
  EXPECT_EQ(result.nonPassengerMode, 1);
  // The accented name comes first although its byte 0xC8 is greater than that of I, so the order
  // is not one of plain bytes.
  EXPECT_EQ(timetable.PassengerCategories(),
            (std::vector<std::string>{"\xC8spresso", "IC", "Regionale"}));
  EXPECT_FALSE(usageError);
}

TEST_F(BatchOperatorTest, UnknownOrCaseRepeatedCategoriesAreUsageErrorsListingTheCategories) {
  // Three refusals: a name that is only the start of a category, two categories that both exist
  // but differ only in case, and a name that would match only if case were ignored. Matching heeds
  // case, the test for repetition does not.
  for (const std::vector<std::string>& typed :
       {std::vector<std::string>{"Regional"}, std::vector<std::string>{"Regionale", "regionale"},
        std::vector<std::string>{"ic"}}) {
    CliOptions o;
    o.passengerCategories = typed;
    EXPECT_FALSE(Choose(o).confirmed);
    EXPECT_TRUE(usageError);
  }
  // Holds the output of the three calls, hence the searches instead of a comparison of the whole
  // text.
  const std::string text = err.Text();
  EXPECT_NE(text.find("categoria sconosciuta: Regional\nCategorie presenti:\n  Èspresso\n  IC\n"
                      "  Merci\n  Regionale\n  regionale\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("categoria ripetuta (le maiuscole non contano): regionale"),
            std::string::npos);
}

TEST_F(BatchOperatorTest, NoCategoryWhileLeavingOtherTrainsOutShowsTheDialogsRefusal) {
  // Default options choose no category and leave the other trains out, which together would select
  // nothing.
  EXPECT_FALSE(Choose(CliOptions{}).confirmed);
  EXPECT_TRUE(usageError);
  EXPECT_EQ(err.Text(),
            "fenwara-cli: errore: ATTENZIONE: è stato richiesto di IGNORARE le categorie non "
            "contrattualizzate\n"
            "fenwara-cli: errore: ma non è stata selezionata neppure una categoria "
            "contrattualizzata.\n"
            "fenwara-cli: errore:\n"
            "fenwara-cli: errore: Queste impostazioni sono inammissibili in quanto il risultato "
            "sarebbe\n"
            "fenwara-cli: errore: in ogni caso una comunicazione vuota !!!\n");
}

TEST_F(BatchOperatorTest, NoCategoryIsAcceptedWhenOtherTrainsAreIncluded) {
  CliOptions o;
  o.includeNonPassenger = true;
  const ParamsDialogResult result = Choose(o);
  EXPECT_TRUE(result.confirmed);
  EXPECT_EQ(result.nonPassengerMode, 0);
  // Accepting an empty choice must not fill in categories on its own.
  EXPECT_TRUE(timetable.PassengerCategories().empty());
}

TEST_F(BatchOperatorTest, ListingPrintsTheCategoriesAndCancels) {
  CliOptions o;
  o.listCategories = true;
  // A listing is not confirmed, just like a refusal; the flags below tell the two apart.
  EXPECT_FALSE(Choose(o).confirmed);
  EXPECT_TRUE(listed);
  EXPECT_FALSE(usageError);
  EXPECT_EQ(out.Text(), "Èspresso\nIC\nMerci\nRegionale\nregionale\n");
}

// Asked once the train headers are read: a listing or a choice it refuses ends the read there,
// with what a whole read would show; a choice it accepts goes on untouched, to be accepted again
// by the parameters at the end of the read.
TEST(BatchOperator, CategoriesAreAnsweredOnceKnown) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    // Also the value expected from CategoriesListed, since only a listing sets it.
    bool list;
    bool goesOn;
    bool usageError;
    std::string out;
    std::string err;
  };
  // The timetable below has four categories, without the accented one of the fixture.
  const std::string present = "Categorie presenti:\n  IC\n  Merci\n  Regionale\n  regionale\n";
  const Case cases[] = {
      {"listing", {}, true, false, false, "IC\nMerci\nRegionale\nregionale\n", ""},
      {"unknown",
       {"Regional"},
       false,
       false,
       true,
       "",
       "fenwara-cli: errore: categoria sconosciuta: Regional\n" + present},
      {"repeated",
       {"regionale", "IC", "Regionale"},
       false,
       false,
       true,
       "",
       "fenwara-cli: errore: categoria ripetuta (le maiuscole non contano): Regionale\n" + present},
      {"known", {"Regionale", "IC"}, false, true, false, "", ""},
      // Refusing no category at all is the parameters' part, after the whole read.
      {"none", {}, false, true, false, "", ""},
  };
  for (const Case& c : cases) {
    StreamCapture out;
    StreamCapture err;
    Terminal terminal(err.get(), false, true);
    CTimetable timetable;
    // Built anew for each case, since an accepted choice writes its categories into the timetable.
    for (const char* category : {"Regionale", "IC", "Merci", "regionale"}) {
      timetable.AddTrain({.number = 1,
                          .category = category,
                          .validFrom = {2020, 1, 1},
                          .validTo = {2020, 1, 2},
                          .vector = "1",
                          .originCode = "A",
                          .destinationCode = "B",
                          .originName = "A",
                          .destinationName = "B"});
    }
    CliOptions options;
    options.source = "x.mdb";
    options.passengerCategories = c.typed;
    options.listCategories = c.list;
    CBatchOperator op(options, terminal, out.get());
    EXPECT_EQ(op.GoOnWithCategories(timetable), c.goesOn) << c.name;
    EXPECT_EQ(op.UsageErrorSeen(), c.usageError) << c.name;
    EXPECT_EQ(op.CategoriesListed(), c.list) << c.name;
    // The early answer only looks: even an accepted choice must leave the timetable without chosen
    // categories.
    EXPECT_TRUE(timetable.PassengerCategories().empty()) << c.name;
    EXPECT_EQ(out.Text(), c.out) << c.name;
    EXPECT_EQ(err.Text(), c.err) << c.name;
    // Goes on to the parameters for a choice already accepted. With no category typed they would
    // refuse, so that case stops here.
    if (c.goesOn && !c.typed.empty()) {
      EXPECT_TRUE(op.RunParamsDialog(timetable).confirmed) << c.name;
      EXPECT_EQ(timetable.PassengerCategories(), (std::vector<std::string>{"IC", "Regionale"}))
          << c.name;
      // Accepting the same choice a second time must add no message.
      EXPECT_EQ(err.Text(), "") << c.name;
    }
  }
}

TEST(BatchOperator, MessagesBecomePrefixedLineBlocksInTheTerminalsEncoding) {
  for (const bool utf8 : {true, false}) {
    StreamCapture err;
    StreamCapture out;
    Terminal terminal(err.get(), false, utf8);
    CliOptions options;
    CBatchOperator op(options, terminal, out.get());
    // Messages arrive in Windows-1252, where à is the single byte 0xE0: a UTF-8 terminal gets it
    // converted, the other gets the byte as it is. The empty line keeps its prefix, without a
    // space after the colon.
    op.ShowMessageBox(text::Cp1252FromUtf8("Errore città\n\nfine"), MessageIcon::Error, {});
    const std::string city = utf8 ? "città" : "citt\xE0";
    EXPECT_EQ(err.Text(), "fenwara-cli: errore: Errore " + city +
                              "\nfenwara-cli: errore:\nfenwara-cli: errore: fine\n");
  }
}

// Labelled by what the message means for the run, not by the desktop's icon; -q silences only
// information.
TEST(BatchOperator, MessagesAreLabelledByTheRunsOutcomeAndOnlyInformationYieldsToQuiet) {
  // Taken from the function that supplies the text, so the cases follow a change of its wording.
  const std::string numberChange = output::texts::NumberChangeWarning();
  const std::string numberChangeFirstLine =
      text::Utf8FromCp1252(numberChange.substr(0, numberChange.find('\n')));
  struct Case {
    const char* name;
    std::string text;
    MessageIcon icon;
    std::string_view caption;
    bool quiet;
    std::string firstLine;  // empty: nothing written
  };
  // The Warning icon alone does not settle the label: the writers' and reading messages become
  // errors, while the number-change notice stays a warning. None of these yields to quiet.
  const Case cases[] = {
      {"a writer's failure", "Impossibile creare", MessageIcon::Warning, kWritersCaption, false,
       "fenwara-cli: errore: Impossibile creare"},
      {"a writer's failure, quiet", "Impossibile creare", MessageIcon::Warning, kWritersCaption,
       true, "fenwara-cli: errore: Impossibile creare"},
      {"a reading warning",
       "Errore sintassi SQL",
       MessageIcon::Warning,
       {},
       true,
       "fenwara-cli: errore: Errore sintassi SQL"},
      {"an error",
       "Memoria insufficiente",
       MessageIcon::Error,
       {},
       true,
       "fenwara-cli: errore: Memoria insufficiente"},
      {"the number-change notice",
       numberChange,
       MessageIcon::Warning,
       {},
       false,
       "fenwara-cli: attenzione: " + numberChangeFirstLine},
      {"the number-change notice, quiet",
       numberChange,
       MessageIcon::Warning,
       {},
       true,
       "fenwara-cli: attenzione: " + numberChangeFirstLine},
      {"information", "ok", MessageIcon::Information, {}, false, "fenwara-cli: informazione: ok"},
      {"information, quiet", "ok", MessageIcon::Information, {}, true, ""},
  };
  for (const Case& c : cases) {
    StreamCapture err;
    StreamCapture out;
    Terminal terminal(err.get(), false, true);
    CliOptions options;
    options.quiet = c.quiet;
    CBatchOperator op(options, terminal, out.get());
    op.ShowMessageBox(c.text, c.icon, c.caption);
    const std::string written = err.Text();
    // Only the first line is compared, as the notice has several. For an empty text find gives
    // npos and substr returns the empty string, which matches the silent case.
    EXPECT_EQ(written.substr(0, written.find('\n')), c.firstLine) << c.name;
  }
}

// The writers' message names the file; the reason is the one the file layer kept for the failure
// just met, told once, and only after a writers' message.
TEST(BatchOperator, AWritersFailureIsFollowedByTheReasonTheSystemGave) {
  std::string folderPattern =
      (std::filesystem::temp_directory_path() / "fenwara-operator-XXXXXX").string();
  ASSERT_NE(mkdtemp(folderPattern.data()), nullptr);
  const std::filesystem::path folder = folderPattern;
  // A folder that already bears the file's name makes the creation below fail for a known reason,
  // without depending on the user's permissions.
  std::filesystem::create_directory(folder / "RT_HDORA.TXT");
  // Drops a failure that an earlier test may have left, so the reason told later can only come
  // from the Create below.
  textfile::TakeLastFailure();
  textfile::COutputTextFile file;
  ASSERT_FALSE(file.Create((folder / "RT_HDORA.TXT").string()));

  StreamCapture err;
  StreamCapture out;
  Terminal terminal(err.get(), false, true);
  CliOptions options;
  CBatchOperator op(options, terminal, out.get());
  // Another box leaves the reason for the writers' box.
  op.ShowMessageBox("Errore sintassi SQL", MessageIcon::Warning, {});
  const std::string message = "Impossibile creare\n\n" + (folder / "RT_HDORA.TXT").string();
  // The same message twice: the first time it is followed by the reason, the second time it stands
  // alone, because the reason has been used up.
  op.ShowMessageBox(message, MessageIcon::Warning, kWritersCaption);
  op.ShowMessageBox(message, MessageIcon::Warning, kWritersCaption);
  std::filesystem::remove_all(folder);

  const std::string block =
      "fenwara-cli: errore: Impossibile creare\nfenwara-cli: errore:\n"
      "fenwara-cli: errore: " +
      (folder / "RT_HDORA.TXT").string() + "\n";
  EXPECT_EQ(err.Text(), "fenwara-cli: errore: Errore sintassi SQL\n" + block +
                            "fenwara-cli: errore: motivo: il nome è quello di una cartella\n" +
                            block);
}

TEST(BatchOperator, StatusLinesWithoutATerminalAndABarRedrawnOnlyOnChange) {
  CliOptions options;
  {
    // Not a terminal: the status becomes a plain line, and the bar's steps write nothing, which
    // keeps progress out of a log.
    StreamCapture err;
    StreamCapture out;
    Terminal terminal(err.get(), false, true);
    CBatchOperator op(options, terminal, out.get());
    op.ShowStatusText("Generazione RT_PROTO.TXT");
    const ProgressBarId bar = op.CreateProgressBar();
    op.SetProgress(bar, 50);
    op.DestroyProgressBar(bar);
    EXPECT_EQ(err.Text(), "Generazione RT_PROTO.TXT\n");
  }
  {
    StreamCapture err;
    StreamCapture out;
    Terminal terminal(err.get(), true, true);
    CBatchOperator op(options, terminal, out.get());
    op.ShowStatusText("Fase");
    const ProgressBarId bar = op.CreateProgressBar();
    op.SetProgress(bar, 0);
    // The repeated 0 must not show: the expected text has one drawing for 0 and one for 100.
    op.SetProgress(bar, 0);
    op.SetProgress(bar, 100);
    op.DestroyProgressBar(bar);
    // Each redrawing returns to the start of the line with \r and writes the status again; the
    // newline comes only when the bar is destroyed, so later text starts on its own line.
    EXPECT_EQ(err.Text(),
              "Fase\rFase [                              ] 0%\r"
              "Fase [##############################] 100%\n");
  }
  {
    // Quiet silences status and bar even on a terminal.
    options.quiet = true;
    StreamCapture err;
    StreamCapture out;
    Terminal terminal(err.get(), true, true);
    CBatchOperator op(options, terminal, out.get());
    op.ShowStatusText("Fase");
    op.SetProgress(op.CreateProgressBar(), 10);
    EXPECT_EQ(err.Text(), "");
  }
}

// A progress line that wraps turns into a stream of lines: each drawing fits the width, the bar
// narrowing first and a long status cut after.
TEST(BatchOperator, TheProgressLineFitsTheTerminalsWidth) {
  // 66 characters long: too much for 80 columns once the bar and the percentage are added.
  const std::string status = "Lettura dei transiti dalla banca dati TAVIR (tabella dei passaggi)";
  struct Case {
    int columns;
    std::string text;
    std::string lastDrawing;
  };
  // A drawing stays one short of the width. At 40 columns, Fase leaves 39 - 4 - 8 = 27 cells for
  // the bar, the 8 being spaces, brackets and 100%. The long status stops the bar at 10 cells, so
  // the rest takes 18: 61 characters of status fit in 80 columns and 21 in 40. At 12 columns even
  // that is too wide, and the drawing is cut at 11.
  const Case cases[] = {
      {80, "Fase", "Fase [##############################] 100%"},
      {40, "Fase", "Fase [###########################] 100%"},
      {80, status,
       "Lettura dei transiti dalla banca dati TAVIR (tabella dei pass [##########] 100%"},
      {40, status, "Lettura dei transiti  [##########] 100%"},
      {12, status, " [#########"},
  };
  for (const Case& c : cases) {
    StreamCapture err;
    StreamCapture out;
    Terminal terminal(err.get(), true, true, c.columns);
    CliOptions options;
    CBatchOperator op(options, terminal, out.get());
    op.ShowStatusText(c.text);
    const ProgressBarId bar = op.CreateProgressBar();
    for (const int percent : {0, 7, 55, 100}) {
      op.SetProgress(bar, percent);
    }
    op.DestroyProgressBar(bar);
    const std::string text = err.Text();
    // Must hold before the loop: the final newline guarantees that each search below finds an end.
    ASSERT_TRUE(text.ends_with("\n")) << text;
    std::size_t start = 0;
    // Declared outside the loop so that the last drawing is still there for the final comparison.
    std::string drawing;
    while (start < text.size()) {
      const std::size_t end = text.find_first_of("\r\n", start);
      drawing = text.substr(start, end - start);
      // Counts bytes, which equal columns here because the texts are plain ASCII.
      EXPECT_LT(drawing.size(), static_cast<std::size_t>(c.columns))
          << c.columns << ": " << drawing;
      start = end + 1;
    }
    EXPECT_EQ(drawing, c.lastDrawing) << c.columns;
  }
}

// What the operator answers when the generation asks for RT_PROTO.TXT's place.
std::optional<std::string> SavePath(const CliOptions& options) {
  StreamCapture err;
  StreamCapture out;
  Terminal terminal(err.get(), false, true);
  CBatchOperator op(options, terminal, out.get());
  FileDialogRequest save;
  // Name and extension come separately, as a save dialog takes them; the operator joins them after
  // the output folder.
  save.initialFileName = "RT_PROTO";
  save.defaultExtension = "TXT";
  return op.AskSaveFile(save);
}

TEST(BatchOperator, FolderChoiceIsTheOutputOptionAndSourceIsAbsolute) {
  CliOptions options;
  options.source = "relativo.mdb";
  options.outputDir = "/tmp/uscita//";
  // The slashes at the end of the option are dropped, so the path has a single one before the file
  // name.
  EXPECT_EQ(SavePath(options), "/tmp/uscita/RT_PROTO.TXT");
  StreamCapture err;
  StreamCapture out;
  Terminal terminal(err.get(), false, true);
  CBatchOperator op(options, terminal, out.get());
  const auto source = op.AskOpenFile({});
  ASSERT_TRUE(source);
  // The working directory is not known to the test, so it checks only that the path starts at the
  // root and ends with the given name.
  EXPECT_EQ(source->front(), '/');
  EXPECT_TRUE(source->ends_with("/relativo.mdb"));
}

TEST(BatchOperator, AMissingOutputFolderIsMadeWithItsParents) {
  const std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("fenwara-cli-out-" + std::to_string(::getpid()));
  // The process number keeps simultaneous runs apart; clearing first removes what an earlier run
  // with the same number may have left.
  std::filesystem::remove_all(base);
  CliOptions options;
  // Two missing levels, one with a space in its name, so creating only the last folder would fail.
  options.outputDir = (base / "anno 2020" / "comunicazione").string();
  EXPECT_EQ(SavePath(options), options.outputDir + "/RT_PROTO.TXT");
  EXPECT_TRUE(std::filesystem::is_directory(options.outputDir));
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace fenwara::cli
