/*
 * Runs the whole batch converter in process, with the reading of the database and the writing of
 * the files replaced by fakes, and checks exit status, standard output and standard error. A
 * Script tells the fakes how to behave and collects what they were asked to do; Convert passes it
 * to them by reference and returns the captured texts with the status. The real command line
 * parsing, operator and folder checks stay in play, so the expected messages are compared as the
 * user would see them. The statuses are 0 for a run that did its work, 1 for one that failed and 2
 * for a usage error.
 */
#include "cli/batch_main.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/stream_capture.h"
#include "model/timetable.h"
#include "support/category_trains.h"

namespace fenwara::cli {
namespace {

using testing::StreamCapture;

// Shared by a test and both fakes: the test sets the outcome before Convert and reads the counters
// after it. The counters are not reset between calls, so a test that compares them starts from a
// fresh Script.
struct Script {
  SourceReadResult read{true, true};
  // 1 makes the generation succeed; another value makes it fail on RT_PROTO.TXT.
  int generation = 1;
  int generations = 0;
  int reads = 0;
  int lastNonPassengerMode = -1;
  // The reading asks the categories check after its trains, as the real one does after the
  // train headers of a read whole so far, and stops on a no.
  bool asksCategories = false;
  // One entry for each time the categories check was asked, in order, so the vector's length also
  // tells how often it was.
  std::vector<bool> answers{};
};

// Stands in for the database. Open fails or not as scripted, and ReadSteps fills the timetable
// with two trains whose categories, Regionale and Merci, are the ones the command lines in the
// tests choose from.
class ScriptedReading : public ISourceReading {
 public:
  explicit ScriptedReading(Script& script) : m_script(script) {}
  MaybeFailure Open(const std::string&) override {
    // Counted before the outcome is looked at, so zero reads means that opening was not even
    // tried.
    ++m_script.reads;
    if (!m_script.read.opened) {
      return EngineFailure(FailureKind::OpenDatabase, "illeggibile");
    }
    return std::nullopt;
  }
  MaybeFailure Close() override { return std::nullopt; }
  StepsResult ReadSteps(CTimetable& timetable, const CategoriesCheck& categoriesCheck) override {
    StepsResult steps;
    steps.leftOut = m_script.read.leftOut;
    // The trains must be in the timetable before the check below, which finds the categories
    // there.
    testing::AddCategoryTrains(timetable, {"Regionale", "Merci"});
    if (m_script.asksCategories && m_script.read.complete) {
      m_script.answers.push_back(categoriesCheck(timetable));
      if (!m_script.answers.back()) {
        // Stopping here leaves complete unset by this function: the flag alone tells a read ended
        // by the categories check from one that broke off.
        steps.stoppedWithCategories = true;
        return steps;
      }
    }
    steps.complete = m_script.read.complete;
    return steps;
  }
  void ShutdownEngine() override {}

 private:
  Script& m_script;
};

class ScriptedGeneration : public ICommunicationGeneration {
 public:
  explicit ScriptedGeneration(Script& script) : m_script(script) {}
  MaybeFailure Generate(const std::string& folder, const CTimetable&,
                        OtherTrains otherTrains) override {
    // Counted before the result is chosen, so a failed generation counts as one too.
    ++m_script.generations;
    m_script.lastNonPassengerMode = otherTrains == OtherTrains::LeftOut ? 1 : 0;
    if (m_script.generation == 1) {
      return std::nullopt;
    }
    Failure failure;
    failure.kind = FailureKind::CannotCreate;
    // Built from the folder the converter passed, so the error text also shows that the output
    // option reached the writers.
    failure.path = folder + "/RT_PROTO.TXT";
    return failure;
  }

 private:
  Script& m_script;
};

struct Result {
  int status;
  std::string out;
  std::string err;
};

// The converter with its standard output on `out` (a captured stream unless given).
Result Convert(Script& script, const std::vector<std::string>& arguments,
               std::FILE* out = nullptr) {
  // Opened also when the caller gives its own stream; in that case it stays unused and the
  // result's out is empty.
  StreamCapture captured;
  StreamCapture err;
  const int status = RunBatchConverter(
      arguments,
      [&](IOperator&) {
        // The fakes keep only a reference to the script, which belongs to the test and outlives
        // the run.
        return RunServices{std::make_unique<ScriptedReading>(script),
                           std::make_unique<ScriptedGeneration>(script)};
      },
      out != nullptr ? out : captured.get(), err.get(), false, true);
  return {status, out != nullptr ? std::string() : captured.Text(), err.Text()};
}

// Pairs the exit status with the number of generations, because the status alone does not tell
// whether files were written: an incomplete read gives 1 both with no generation and, under
// --write-incomplete, with one.
TEST(BatchConverter, ExitStatusFollowsHowTheRunEnded) {
  struct Case {
    const char* name;
    SourceReadResult read;
    int generation;
    std::vector<std::string> arguments;
    int status;
    int generations;
  };
  // An incomplete read outweighs a usage error found at its end: the unknown category gives 2
  // after a complete read but 1 after an incomplete one, and so does the refused combination.
  const Case cases[] = {
      {"complete", {true, true}, 1, {"-p", "Regionale", "x.mdb"}, 0, 1},
      {"complete with rows left out",
       {true, true, {{LeftOutCause::TrainCategory, "3", "XX"}}},
       1,
       {"-q", "-p", "Regionale", "x.mdb"},
       0,
       1},
      {"incomplete read", {true, false}, 1, {"-p", "Regionale", "x.mdb"}, 1, 0},
      {"incomplete read written all the same",
       {true, false},
       1,
       {"--write-incomplete", "-p", "Regionale", "x.mdb"},
       1,
       1},
      {"unreadable source", {false, false}, 1, {"-p", "Regionale", "x.mdb"}, 1, 0},
      {"failed writer", {true, true}, 0, {"-p", "Regionale", "x.mdb"}, 1, 1},
      {"unknown category", {true, true}, 1, {"-p", "Regionalissimo", "x.mdb"}, 2, 0},
      {"refused combination", {true, true}, 1, {"x.mdb"}, 2, 0},
      {"everything included", {true, true}, 1, {"--include-non-passenger", "x.mdb"}, 0, 1},
      {"listing", {true, true}, 1, {"--list-categories", "x.mdb"}, 0, 0},
      {"listing an incomplete read", {true, false}, 1, {"--list-categories", "x.mdb"}, 1, 0},
      {"unknown category of an incomplete read",
       {true, false},
       1,
       {"-p", "Regionalissimo", "x.mdb"},
       1,
       0},
      {"refused combination after an incomplete read", {true, false}, 1, {"x.mdb"}, 1, 0},
      {"unknown option", {true, true}, 1, {"--nessuna", "x.mdb"}, 2, 0},
  };
  for (const Case& c : cases) {
    // A new script for each case, so that generations counts this run alone.
    Script script;
    script.read = c.read;
    script.generation = c.generation;
    const Result result = Convert(script, c.arguments);
    EXPECT_EQ(result.status, c.status) << c.name << "\n" << result.err;
    EXPECT_EQ(script.generations, c.generations) << c.name;
  }
}

TEST(BatchConverter, ReportsTheFinalMessageOnStandardErrorUnlessQuiet) {
  Script script;
  const Result complete = Convert(script, {"-p", "Regionale", "x.mdb"});
  EXPECT_EQ(complete.err,
            "fenwara-cli: informazione: La generazione della comunicazione degli orari "
            "ferroviari\n"
            "fenwara-cli: informazione: nel formato Quorvex è terminata con successo.\n"
            "fenwara-cli: informazione:\n"
            "fenwara-cli: informazione: La comunicazione può essere inviata all'Osservatorio "
            "Trasporti\n"
            "fenwara-cli: informazione: della Regione Lendra\n");
  // Quiet drops the success message altogether, since it is only information.
  EXPECT_EQ(Convert(script, {"-q", "-p", "Regionale", "x.mdb"}).err, "");
  // After an incomplete read nothing is written, and the run says so, also when quiet.
  script.read = {true, false};
  const Result notWritten = Convert(script, {"-q", "-o", "/tmp", "-p", "Regionale", "x.mdb"});
  EXPECT_EQ(notWritten.status, 1);
  EXPECT_EQ(notWritten.err,
            "fenwara-cli: errore: la lettura della banca dati non è completa: nessun file è "
            "stato scritto e la cartella /tmp è rimasta com'era (con --write-incomplete i file "
            "si scrivono comunque)\n");
  // Written all the same, a communication from an incomplete read fails the run: an error,
  // also when quiet.
  const Result incomplete =
      Convert(script, {"-q", "--write-incomplete", "-p", "Regionale", "x.mdb"});
  EXPECT_EQ(incomplete.status, 1);
  EXPECT_NE(incomplete.err.find("fenwara-cli: errore: non è stata completa."), std::string::npos)
      << incomplete.err;
  // The incomplete result must be told as an error and not also as a warning.
  EXPECT_EQ(incomplete.err.find("attenzione"), std::string::npos) << incomplete.err;
}

// A writer that failed has told why; the run adds that the folder was left as it was.
TEST(BatchConverter, AFailedGenerationSaysTheFolderIsAsItWas) {
  // The read stays at its default, opened and complete, so the failure can only come from the
  // generation.
  Script script;
  script.generation = 0;
  const Result failed = Convert(script, {"-q", "-o", "/tmp", "-p", "Regionale", "x.mdb"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err,
            "fenwara-cli: errore: Impossibile creare\nfenwara-cli: errore:\n"
            "fenwara-cli: errore: /tmp/RT_PROTO.TXT\n"
            "fenwara-cli: errore: nessun file della comunicazione è stato sostituito: la "
            "cartella /tmp è rimasta com'era\n");
}

// A folder the files cannot go to ends the run before the database is read.
TEST(BatchConverter, AnOutputFolderThatCannotTakeTheFilesStopsBeforeTheRead) {
  // The first is a device and not a folder; the second cannot be made, because its parent is not a
  // folder.
  for (const char* folder : {"/dev/null", "/dev/null/uscita"}) {
    Script script;
    const Result result = Convert(script, {"-q", "-o", folder, "-p", "Regionale", "x.mdb"});
    EXPECT_EQ(result.status, 1) << folder;
    EXPECT_EQ(result.err, std::string("fenwara-cli: errore: la cartella ") + folder +
                              " non esiste o non vi si possono scrivere file: la banca dati non "
                              "è stata letta\n");
    // The message alone would not prove the order: this shows that the database was not opened.
    EXPECT_EQ(script.reads, 0) << folder;
  }
}

// After any read that got through the database, listing or not, complete or not; never after
// one that failed, whose list would be no list.
TEST(BatchConverter, RowsLeftOutAreToldAfterEveryReadThatWentThrough) {
  // One train, number 3, whose category XX has no match; it yields both the total of 1 and the
  // detail line below.
  const LeftOutRows leftOut = {{LeftOutCause::TrainCategory, "3", "XX"}};
  const std::string told =
      "fenwara-cli: attenzione: righe della banca dati lasciate fuori dalla comunicazione perché "
      "una loro chiave non trova corrispondenza: 1\n"
      "fenwara-cli: attenzione: treni con la classifica assente da Classifica: 1\n"
      "fenwara-cli: attenzione:   treno 3, classifica «XX»\n"
      "fenwara-cli: attenzione: l'elenco completo si ottiene con --excluded FILE\n";
  Script script;
  script.read = {true, true, leftOut};
  // With -q the warning about the rows still appears, while the listing keeps standard output to
  // itself.
  const Result listing = Convert(script, {"-q", "--list-categories", "x.mdb"});
  EXPECT_EQ(listing.status, 0);
  EXPECT_EQ(listing.out, "Merci\nRegionale\n");
  EXPECT_EQ(listing.err, told);

  script.read = {true, false, leftOut};
  const Result incomplete =
      Convert(script, {"-q", "--write-incomplete", "-p", "Regionale", "x.mdb"});
  EXPECT_EQ(incomplete.status, 1);
  // Position 0: the rows left out are told first, ahead of the error about the incomplete
  // communication.
  EXPECT_EQ(incomplete.err.find(told), 0u) << incomplete.err;
  EXPECT_NE(incomplete.err.find("fenwara-cli: errore: non è stata completa."), std::string::npos)
      << incomplete.err;

  // The script still carries the row, so its absence from the expected text shows that it is not
  // told after a failed opening.
  script.read = {false, false, leftOut};
  const Result failed = Convert(script, {"-q", "-p", "Regionale", "x.mdb"});
  EXPECT_EQ(failed.status, 1);
  // The opening's own message alone.
  EXPECT_EQ(failed.err,
            "fenwara-cli: errore: Errore in fase di apertura del database\n"
            "fenwara-cli: errore:\nfenwara-cli: errore: illeggibile\n");
}

// Asked once the train headers are read, the converter lists the categories or refuses the
// ones the command line gets wrong right there, with the output and status a whole read gives,
// and tells nothing of the rows that part of the read left out; a choice it accepts lets the
// read go on to its end, where it is accepted again.
TEST(BatchConverter, CategoriesAreAnsweredAsSoonAsTheTrainHeadersAreRead) {
  const LeftOutRows leftOut = {{LeftOutCause::TrainCategory, "3", "XX"}};
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    bool goesOn;
    int status;
    std::string out;
    std::string err;
    int generations;
  };
  // Follows a refusal on standard error, indented and without the program's prefix; a listing
  // prints the same names bare on standard output.
  const std::string categories = "Categorie presenti:\n  Merci\n  Regionale\n";
  const Case cases[] = {
      {"listing", {"-q", "--list-categories", "x.mdb"}, false, 0, "Merci\nRegionale\n", "", 0},
      {"unknown category",
       {"-q", "-p", "Regionalissimo", "x.mdb"},
       false,
       2,
       "",
       "fenwara-cli: errore: categoria sconosciuta: Regionalissimo\n" + categories,
       0},
      {"repeated category",
       {"-q", "-p", "Regionale", "-p", "Regionale", "x.mdb"},
       false,
       2,
       "",
       "fenwara-cli: errore: categoria ripetuta (le maiuscole non contano): Regionale\n" +
           categories,
       0},
      {"known category",
       {"-q", "-p", "Regionale", "x.mdb"},
       true,
       0,
       "",
       "fenwara-cli: attenzione: righe della banca dati lasciate fuori dalla comunicazione "
       "perché una loro chiave non trova corrispondenza: 1\n"
       "fenwara-cli: attenzione: treni con la classifica assente da Classifica: 1\n"
       "fenwara-cli: attenzione:   treno 3, classifica «XX»\n"
       "fenwara-cli: attenzione: l'elenco completo si ottiene con --excluded FILE\n",
       1},
  };
  for (const Case& c : cases) {
    Script script;
    // The rows are scripted in each case, so an empty or exact error text also proves when they
    // are not told.
    script.read = {true, true, leftOut};
    script.asksCategories = true;
    const Result result = Convert(script, c.arguments);
    // Compares the whole vector: the check was asked exactly once and gave this answer.
    EXPECT_EQ(script.answers, std::vector<bool>{c.goesOn}) << c.name;
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_EQ(result.out, c.out) << c.name;
    EXPECT_EQ(result.err, c.err) << c.name;
    // A refused choice or a listing stops at the check and never reaches the generation.
    EXPECT_EQ(script.generations, c.generations) << c.name;
  }
}

// The check itself is tested with its own files; here only the way it is reached.
TEST(BatchConverter, CheckReportsOnStandardOutputAndFailsForAFolderWithoutTheFiles) {
  std::string folder = (std::filesystem::temp_directory_path() / "fenwara-cli-XXXXXX").string();
  // mkdtemp replaces the X's in place, so folder holds the real name afterwards. The folder is
  // left empty, which makes the expected files missing.
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  Script script;
  const Result result = Convert(script, {"--check", folder});
  // Removed before the expectations, which work on the captured texts and no longer need the
  // folder.
  std::filesystem::remove_all(folder);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(script.generations, 0);
  // Missing files are findings of the report, so they go to standard output and leave standard
  // error empty.
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.find("RT_PROTO.TXT: file mancante\nRT_CADEN.TXT: file mancante\n"), 0u);
  EXPECT_NE(result.out.find("\nFoglioRiepilogo.TXT: mancante\n"
                            "La comunicazione non è conforme ai tracciati Quorvex: 8 errori.\n"),
            std::string::npos);
}

// A folder that is not there, or a file given as the folder: one usage message, no report.
TEST(BatchConverter, CheckOfSomethingThatIsNotAFolderIsAUsageError) {
  std::string file = (std::filesystem::temp_directory_path() / "fenwara-cli-XXXXXX").string();
  // mkstemp creates the file and opens it; only the path is needed, so the descriptor is closed at
  // once.
  const int fd = mkstemp(file.data());
  ASSERT_GE(fd, 0);
  close(fd);
  // The last case lies below a regular file: it is reported as not existing, not as a file, since
  // the path itself names nothing.
  const struct {
    std::string folder;
    std::string message;
  } cases[] = {
      {"/nonexistent-fenwara-folder",
       "fenwara-cli: errore: --check: la cartella '/nonexistent-fenwara-folder' non esiste\n"},
      {file, "fenwara-cli: errore: --check: '" + file + "' è un file, non una cartella\n"},
      {file + "/sotto",
       "fenwara-cli: errore: --check: la cartella '" + file + "/sotto' non esiste\n"},
  };
  for (const auto& c : cases) {
    Script script;
    const Result result = Convert(script, {"--check", c.folder});
    EXPECT_EQ(result.status, 2) << c.folder;
    // The report must not even begin, so that a reader of standard output does not take a mistyped
    // path for a checked folder.
    EXPECT_EQ(result.out, "") << c.folder;
    EXPECT_EQ(result.err, c.message);
  }
  std::filesystem::remove(file);
}

TEST(BatchConverter, HelpVersionAndListingGoToStandardOutput) {
  Script script;
  EXPECT_NE(Convert(script, {"--help"}).out.find("Uso: fenwara-cli [OPZIONI] SORGENTE"),
            std::string::npos);
  // rfind with position 0 tests the start of the text, leaving the version itself free to change.
  EXPECT_EQ(Convert(script, {"--version"}).out.rfind("fenwara-cli ", 0), 0u);
  EXPECT_EQ(Convert(script, {"-q", "--list-categories", "x.mdb"}).out, "Merci\nRegionale\n");
  // The hint on the second line carries no prefix, unlike the error above it.
  const Result bad = Convert(script, {"--nessuna"});
  EXPECT_EQ(bad.err,
            "fenwara-cli: errore: opzione sconosciuta: --nessuna\n"
            "Per l'elenco delle opzioni: fenwara-cli --help\n");
}

// A full disk or a closed pipe behind standard output: the result did not reach its reader.
TEST(BatchConverter, ResultsThatCannotBeWrittenToStandardOutputFail) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"},
        std::vector<std::string>{"-q", "--list-categories", "x.mdb"}}) {
    Script script;
    // On Linux /dev/full opens normally and refuses the data with a full-disk error. Because stdio
    // buffers, a short text may fail only when it is flushed.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    const Result result = Convert(script, arguments, full);
    // Closed after the run, so the expected status 1 requires the converter to flush and check the
    // stream itself before it returns.
    std::fclose(full);
    EXPECT_EQ(result.status, 1) << arguments[0];
    EXPECT_EQ(result.err, "fenwara-cli: errore: impossibile scrivere sullo standard output\n")
        << arguments[0];
  }
}

}  // namespace
}  // namespace fenwara::cli
