/*
 * Drives the converting and listing operators the way a run does, asking for categories,
 * parameters, source and folder and handing them notices and progress. Standard output and
 * standard error are replaced by captures, so each test compares the exact text a user would see.
 * Category names live in the timetable as CP1252, while options are typed in UTF-8 and output
 * follows the terminal's encoding, so many expectations cross that boundary. A refusal shows as an
 * empty result or false, and the operator's flags then tell a usage error from a finished listing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/run_texts.h"
#include "cli/converting_operator.h"
#include "cli/listing_operator.h"
#include "cli/stream_capture.h"
#include "model/timetable.h"
#include "support/category_trains.h"
#include "text/cp1252.h"
#include "textfile/file_failure.h"
#include "textfile/text_file.h"

namespace fenwara::cli {
namespace {

using testing::StreamCapture;

// Holds one timetable with five categories and remembers what the last operator reported.
// Declaration order matters: the terminal is built from err's stream, so err has to be constructed
// before it.
class CommandLineOperatorTest : public ::testing::Test {
 protected:
  CommandLineOperatorTest() : terminal(err.get(), false, true) {
    // The names are CP1252 bytes: \xC8 is È, and the escape ends there because s is not a
    // hexadecimal digit. Regionale and regionale differ only in case, which the repetition check
    // needs.
    testing::AddCategoryTrains(timetable, {"Regionale", "IC", "regionale", "Merci", "\xC8spresso"});
  }
  // Builds the operator that fits the options, asks it for parameters and copies its flag out
  // before it is destroyed. Each branch sets only its own flag, so the other keeps its earlier
  // value.
  std::optional<RunParameters> Choose(CliOptions chosen) {
    options = chosen;
    options.source = "x.mdb";
    if (options.listCategories) {
      CListingOperator op(options, terminal, out.get());
      const std::optional<RunParameters> result = op.ChooseParameters(timetable);
      listed = op.CategoriesListed();
      return result;
    }
    CConvertingOperator op(options, terminal);
    const std::optional<RunParameters> result = op.ChooseParameters(timetable);
    usageError = op.UsageErrorSeen();
    return result;
  }

  StreamCapture out;
  StreamCapture err;
  CTerminal terminal;
  CTimetable timetable;
  CliOptions options;
  bool usageError = false;
  bool listed = false;
};

TEST_F(CommandLineOperatorTest, ChosenCategoriesEnterInTheDialogsSortedOrder) {
  CliOptions o;
  o.passengerCategories = {"Regionale", "Èspresso", "IC"};
  o.splitNumberChanges = true;
  const std::optional<RunParameters> result = Choose(o);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->numberChanges, NumberChanges::Handled);
  EXPECT_EQ(result->otherTrains, OtherTrains::LeftOut);
  EXPECT_EQ(timetable.PassengerCategories(),
            (std::vector<std::string>{"\xC8spresso", "IC", "Regionale"}));
  EXPECT_FALSE(usageError);
}

TEST_F(CommandLineOperatorTest, UnknownOrCaseRepeatedCategoriesAreUsageErrorsListingTheCategories) {
  // Lookup and repetition follow different rules: a name must match exactly, so ic is unknown
  // beside IC, yet two existing names that differ only in case count as a repetition.
  for (const std::vector<std::string>& typed :
       {std::vector<std::string>{"Regional"}, std::vector<std::string>{"Regionale", "regionale"},
        std::vector<std::string>{"ic"}}) {
    CliOptions o;
    o.passengerCategories = typed;
    EXPECT_FALSE(Choose(o));
    EXPECT_TRUE(usageError);
  }
  // The capture belongs to the fixture, so it holds the messages of all three rounds; hence the
  // searches for a part instead of a comparison of the whole text.
  const std::string text = err.Text();
  EXPECT_NE(text.find("categoria sconosciuta: Regional\nCategorie presenti:\n  Èspresso\n  IC\n"
                      "  Merci\n  Regionale\n  regionale\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("categoria ripetuta (le maiuscole non contano): regionale"),
            std::string::npos);
}

TEST_F(CommandLineOperatorTest, NoCategoryWhileLeavingOtherTrainsOutShowsTheDialogsRefusal) {
  EXPECT_FALSE(Choose(CliOptions{}));
  EXPECT_TRUE(usageError);
  // A single notice of several lines: each line gets the prefix, and the blank one keeps it
  // without a trailing space.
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

TEST_F(CommandLineOperatorTest, NoCategoryIsAcceptedWhenOtherTrainsAreIncluded) {
  CliOptions o;
  o.includeNonPassenger = true;
  const std::optional<RunParameters> result = Choose(o);
  // The same empty selection is valid here because trains outside the chosen categories still
  // enter the communication.
  ASSERT_TRUE(result);
  EXPECT_EQ(result->otherTrains, OtherTrains::Included);
  EXPECT_TRUE(timetable.PassengerCategories().empty());
}

TEST_F(CommandLineOperatorTest, ListingPrintsTheCategoriesAndCancels) {
  CliOptions o;
  o.listCategories = true;
  // A listing also returns no parameters, so the flags are what distinguish it from a refused
  // choice.
  EXPECT_FALSE(Choose(o));
  EXPECT_TRUE(listed);
  EXPECT_FALSE(usageError);
  EXPECT_EQ(out.Text(), "Èspresso\nIC\nMerci\nRegionale\nregionale\n");
}

// Asked once the train headers are read: a listing or a choice it refuses ends the read there,
// with what a whole read would show; a choice it accepts goes on untouched, to be accepted again
// by the parameters at the end of the read.
TEST(CommandLineOperator, CategoriesAreAnsweredOnceKnown) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    bool list;
    bool goesOn;
    bool usageError;
    std::string out;
    std::string err;
  };
  const std::string present = "Categorie presenti:\n  IC\n  Merci\n  Regionale\n  regionale\n";
  // The repetition message names the later of the two clashing words: after regionale, IC,
  // Regionale it reports Regionale.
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
    CTerminal terminal(err.get(), false, true);
    CTimetable timetable;
    testing::AddCategoryTrains(timetable, {"Regionale", "IC", "Merci", "regionale"});
    CliOptions options;
    options.source = "x.mdb";
    options.passengerCategories = c.typed;
    options.listCategories = c.list;
    // The listing operator has no usage error to check, and its categories go to standard output
    // while standard error stays empty.
    if (c.list) {
      CListingOperator op(options, terminal, out.get());
      EXPECT_EQ(op.GoOnWithCategories(timetable), c.goesOn) << c.name;
      EXPECT_TRUE(op.CategoriesListed()) << c.name;
      EXPECT_EQ(out.Text(), c.out) << c.name;
      EXPECT_EQ(err.Text(), c.err) << c.name;
      continue;
    }
    CConvertingOperator op(options, terminal);
    EXPECT_EQ(op.GoOnWithCategories(timetable), c.goesOn) << c.name;
    EXPECT_EQ(op.UsageErrorSeen(), c.usageError) << c.name;
    // Holds for accepted choices too: this early question only checks the names, and the timetable
    // is filled later by ChooseParameters.
    EXPECT_TRUE(timetable.PassengerCategories().empty()) << c.name;
    EXPECT_EQ(out.Text(), c.out) << c.name;
    EXPECT_EQ(err.Text(), c.err) << c.name;
    // The case without categories is left out because, with other trains excluded by default,
    // ChooseParameters would refuse it.
    if (c.goesOn && !c.typed.empty()) {
      EXPECT_TRUE(op.ChooseParameters(timetable)) << c.name;
      EXPECT_EQ(timetable.PassengerCategories(), (std::vector<std::string>{"IC", "Regionale"}))
          << c.name;
      // Accepting the same names a second time must add no message.
      EXPECT_EQ(err.Text(), "") << c.name;
    }
  }
}

TEST(CommandLineOperator, MessagesBecomePrefixedLineBlocksInTheTerminalsEncoding) {
  for (const bool utf8 : {true, false}) {
    StreamCapture err;
    StreamCapture out;
    CTerminal terminal(err.get(), false, utf8);
    CliOptions options;
    CConvertingOperator op(options, terminal);
    // Notices carry CP1252 text, so the operator converts it for a UTF-8 terminal and passes the
    // bytes through for the other: à is written as two bytes in the first round and as \xE0 in the
    // second.
    op.Tell({NoticeId::OpenFailed, text::Cp1252FromUtf8("Errore città\n\nfine")});
    const std::string city = utf8 ? "città" : "citt\xE0";
    EXPECT_EQ(err.Text(), "fenwara-cli: errore: Errore " + city +
                              "\nfenwara-cli: errore:\nfenwara-cli: errore: fine\n");
  }
}

// Labelled by what the message means for the run, not by the desktop's icon; -q silences only
// information.
TEST(CommandLineOperator, MessagesAreLabelledByTheRunsOutcomeAndOnlyInformationYieldsToQuiet) {
  // The expected line is taken from the program's own text, so rewording the warning does not
  // break the test. That text is CP1252 and is converted because the terminal below is a UTF-8
  // one.
  const std::string numberChange = texts::NumberChangeWarning().text;
  const std::string numberChangeFirstLine =
      text::Utf8FromCp1252(numberChange.substr(0, numberChange.find('\n')));
  struct Case {
    const char* name;
    std::string text;
    NoticeId id;
    bool quiet;
    std::string firstLine;  // empty: nothing written
  };
  const Case cases[] = {
      {"a writer's failure", "Impossibile creare", NoticeId::CannotCreate, false,
       "fenwara-cli: errore: Impossibile creare"},
      {"a writer's failure, quiet", "Impossibile creare", NoticeId::CannotCreate, true,
       "fenwara-cli: errore: Impossibile creare"},
      {"a reading warning", "Errore sintassi SQL", NoticeId::StatementFailed, true,
       "fenwara-cli: errore: Errore sintassi SQL"},
      {"an error", "Memoria insufficiente", NoticeId::OutOfMemory, true,
       "fenwara-cli: errore: Memoria insufficiente"},
      {"a communication from an incomplete read", "La generazione",
       NoticeId::GenerationFromIncompleteRead, true, "fenwara-cli: errore: La generazione"},
      {"the number-change notice", numberChange, NoticeId::NumberChangeWarning, false,
       "fenwara-cli: attenzione: " + numberChangeFirstLine},
      {"the number-change notice, quiet", numberChange, NoticeId::NumberChangeWarning, true,
       "fenwara-cli: attenzione: " + numberChangeFirstLine},
      {"information", "ok", NoticeId::GenerationSucceeded, false, "fenwara-cli: informazione: ok"},
      {"information, quiet", "ok", NoticeId::GenerationSucceeded, true, ""},
  };
  for (const Case& c : cases) {
    StreamCapture err;
    StreamCapture out;
    CTerminal terminal(err.get(), false, true);
    CliOptions options;
    options.quiet = c.quiet;
    CConvertingOperator op(options, terminal);
    op.Tell({c.id, c.text});
    const std::string written = err.Text();
    // If nothing was written, find returns npos and substr yields an empty string, which equals
    // the empty firstLine of the silenced case.
    EXPECT_EQ(written.substr(0, written.find('\n')), c.firstLine) << c.name;
  }
}

// A file's failure names the file, followed by the reason the system gave for it; no other
// message has a reason.
TEST(CommandLineOperator, AWritersFailureIsFollowedByTheReasonTheSystemGave) {
  // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the string
  // holds the real folder name afterwards.
  std::string folderPattern =
      (std::filesystem::temp_directory_path() / "fenwara-operator-XXXXXX").string();
  ASSERT_NE(mkdtemp(folderPattern.data()), nullptr);
  const std::filesystem::path folder = folderPattern;
  // A folder bearing the output file's name makes the creation fail whatever rights the user
  // running the test has, with an error whose wording is known.
  std::filesystem::create_directory(folder / "RT_HDORA.TXT");
  // Discards any failure remembered from earlier, so the one taken after Create belongs to this
  // file.
  textfile::TakeLastFailure();
  textfile::COutputTextFile file;
  ASSERT_FALSE(file.Create((folder / "RT_HDORA.TXT").string()));
  const std::optional<textfile::FileFailure> failure = textfile::TakeLastFailure();
  ASSERT_TRUE(failure);

  StreamCapture err;
  StreamCapture out;
  CTerminal terminal(err.get(), false, true);
  CliOptions options;
  CConvertingOperator op(options, terminal);
  // The same error number is given to a notice that is not about a file, which must ignore it;
  // then to a file's failure, which must explain it; and the third notice carries 0, meaning there
  // is no reason to add.
  op.Tell({NoticeId::StatementFailed, "Errore sintassi SQL", failure->error});
  const std::string message = "Impossibile creare\n\n" + (folder / "RT_HDORA.TXT").string();
  op.Tell({NoticeId::CannotCreate, message, failure->error});
  op.Tell({NoticeId::CannotCreate, message, 0});
  // Cleaning up before the comparison removes the folder even if the texts differ; the paths used
  // below are only text.
  std::filesystem::remove_all(folder);

  const std::string block =
      "fenwara-cli: errore: Impossibile creare\nfenwara-cli: errore:\n"
      "fenwara-cli: errore: " +
      (folder / "RT_HDORA.TXT").string() + "\n";
  EXPECT_EQ(err.Text(), "fenwara-cli: errore: Errore sintassi SQL\n" + block +
                            "fenwara-cli: errore: motivo: il nome è quello di una cartella\n" +
                            block);
}

// What a stage and its positions leave on standard error.
std::string StageShown(bool quiet, bool isTerminal, std::string_view stage,
                       std::initializer_list<int> positions) {
  // Runs one complete stage in the order the operator is used: the stage is announced, progress
  // starts, the positions follow and the end closes the line. Returning the raw text keeps the
  // carriage returns visible to the caller.
  CliOptions options;
  options.quiet = quiet;
  StreamCapture err;
  CTerminal terminal(err.get(), isTerminal, true);
  CConvertingOperator op(options, terminal);
  op.ShowStage(stage);
  op.StartProgress();
  for (const int percent : positions) {
    op.ShowPosition(percent);
  }
  op.EndProgress();
  return err.Text();
}

TEST(CommandLineOperator, StatusLinesWithoutATerminalAndABarRedrawnOnlyOnChange) {
  // Without a terminal the stage is a plain line and position 50 leaves no trace.
  EXPECT_EQ(StageShown(false, false, "Generazione RT_PROTO.TXT", {50}),
            "Generazione RT_PROTO.TXT\n");
  // Three positions give two drawings: the repeated 0 changes nothing and is skipped. Each drawing
  // starts with a carriage return to overwrite the previous one, and only the end adds a newline.
  EXPECT_EQ(StageShown(false, true, "Fase", {0, 0, 100}),
            "Fase\rFase [                              ] 0%\r"
            "Fase [##############################] 100%\n");
  EXPECT_EQ(StageShown(true, true, "Fase", {10}), "");
}

// A progress line that wraps turns into a stream of lines: each drawing fits the width, the bar
// narrowing first and a long status cut after.
TEST(CommandLineOperator, TheProgressLineFitsTheTerminalsWidth) {
  const std::string status = "Lettura dei transiti dalla banca dati TAVIR (tabella dei passaggi)";
  struct Case {
    int columns;
    std::string text;
    std::string lastDrawing;
  };
  // A drawing may use one column less than the width. At 40 columns, "Fase" takes 4 of the 39 and
  // the brackets, spaces and 100% take 8, which leaves a bar of 27 instead of 30. The bar stops
  // shrinking at 10, making 18 characters with its surroundings, so the long status is cut to 61
  // characters at 80 columns and to 21 at 40. At 12 columns no status is left and the bar itself
  // is cut at 11 characters.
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
    CTerminal terminal(err.get(), true, true, c.columns);
    CliOptions options;
    CConvertingOperator op(options, terminal);
    op.ShowStage(c.text);
    op.StartProgress();
    for (const int percent : {0, 7, 55, 100}) {
      op.ShowPosition(percent);
    }
    op.EndProgress();
    const std::string text = err.Text();
    // The loop below relies on this: with a final newline, each search from inside the text finds
    // a separator and never returns npos.
    ASSERT_TRUE(text.ends_with("\n")) << text;
    std::size_t start = 0;
    std::string drawing;
    // Splits the output at carriage returns and newlines, so the bare status and each redrawing
    // are measured separately; after the loop, drawing holds the last of them.
    while (start < text.size()) {
      const std::size_t end = text.find_first_of("\r\n", start);
      drawing = text.substr(start, end - start);
      // Strictly less, so the last column stays free. Bytes can stand for columns because the
      // texts used here are plain ASCII.
      EXPECT_LT(drawing.size(), static_cast<std::size_t>(c.columns))
          << c.columns << ": " << drawing;
      start = end + 1;
    }
    EXPECT_EQ(drawing, c.lastDrawing) << c.columns;
  }
}

// What the operator answers when the run asks for the output folder.
std::optional<std::string> OutputFolder(const CliOptions& options) {
  // Uses a fresh operator for each question; an empty result would mean that the folder was
  // refused.
  StreamCapture err;
  StreamCapture out;
  CTerminal terminal(err.get(), false, true);
  CConvertingOperator op(options, terminal);
  return op.ChooseOutputFolder();
}

TEST(CommandLineOperator, FolderChoiceIsTheOutputOptionAndSourceIsAbsolute) {
  CliOptions options;
  options.source = "relativo.mdb";
  options.outputDir = "/tmp/uscita//";
  // Trailing slashes are dropped, however many there are.
  EXPECT_EQ(OutputFolder(options), "/tmp/uscita");
  StreamCapture err;
  StreamCapture out;
  CTerminal terminal(err.get(), false, true);
  CConvertingOperator op(options, terminal);
  const auto source = op.ChooseSource();
  ASSERT_TRUE(source);
  // The relative name is completed to an absolute path; the test creates no such file, so the
  // choice itself does not depend on one.
  EXPECT_EQ(source->front(), '/');
  EXPECT_TRUE(source->ends_with("/relativo.mdb"));
}

TEST(CommandLineOperator, AMissingOutputFolderIsMadeWithItsParents) {
  // The process number keeps test processes running at the same time apart, and the removal that
  // follows clears what an earlier process with the same number may have left.
  const std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("fenwara-cli-out-" + std::to_string(::getpid()));
  std::filesystem::remove_all(base);
  CliOptions options;
  options.outputDir = (base / "anno 2020" / "comunicazione").string();
  // Asking for the folder is what creates it, here with three missing levels and a space in one
  // name, and the answer is the path as given.
  EXPECT_EQ(OutputFolder(options), options.outputDir);
  EXPECT_TRUE(std::filesystem::is_directory(options.outputDir));
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace fenwara::cli
