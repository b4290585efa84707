/*
 * Runs the batch converter in-process with `--report` and checks its exit status, standard output
 * and error text. Tests write a hand-made communication into a scratch folder, pass the arguments
 * to Report and compare the Result it returns. Three outcomes are told apart: status 0 with a
 * page, status 2 with no page and an error for a folder that cannot be reported on, and status 1
 * when the page cannot be written.
 */
#include "cli/report_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "check/hand_made_communication.h"
#include "cli/batch_main.h"
#include "cli/stream_capture.h"

namespace fenwara::cli {
namespace {

namespace fs = std::filesystem;
using check::testing::HandMadeCommunication;
using check::testing::ScratchFolder;
using testing::StreamCapture;

struct Result {
  int status;
  std::string out;
  std::string err;
};

// The batch converter as the command line reaches it; the report reads no database.
Result Report(const std::vector<std::string>& arguments, std::FILE* out = nullptr) {
  StreamCapture captured;
  StreamCapture err;
  const int status = RunBatchConverter(
      arguments,
      [](IOperator&) -> RunServices {
        // Reaching this callback fails the test, which is how each call also proves that the
        // report path never asks for the services.
        ADD_FAILURE() << "the report asked for the conversion's services";
        return {};
      },
      out != nullptr ? out : captured.get(), err.get(), false, true);
  return {status, out != nullptr ? std::string() : captured.Text(), err.Text()};
}

std::vector<std::string> EntriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order, so two listings are comparable only once sorted.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReportCommand, WritesThePageToStandardOutputAndNothingIntoTheFolder) {
  ScratchFolder folder;
  HandMadeCommunication().Write(folder.Path());
  const std::vector<std::string> before = EntriesOf(folder.Path());
  const Result alone = Report({"--report", folder.Path().string()});
  EXPECT_EQ(alone.status, 0);
  EXPECT_EQ(alone.err, "");
  // Searching backwards from position 0 can match only at the start, so this asks that the page
  // begin with the doctype.
  EXPECT_EQ(alone.out.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_EQ(alone.out.find("Precedente"), std::string::npos);
  // The folder is compared with itself: the column for the previous communication must appear
  // because the option was given, even with nothing different to show.
  const Result against =
      Report({"--report", folder.Path().string(), "--against=" + folder.Path().string()});
  EXPECT_EQ(against.status, 0);
  EXPECT_NE(against.out.find("<th class=\"numero\">Precedente</th>"), std::string::npos);
  EXPECT_EQ(EntriesOf(folder.Path()), before);
}

// A folder that is not a sound communication, whichever option names it: no page, one message
// that sends to the check.
TEST(ReportCommand, FolderThatIsNotSoundEndsWithStatusTwoAndPointsToTheCheck) {
  ScratchFolder sound;
  HandMadeCommunication().Write(sound.Path());
  ScratchFolder faulty;
  HandMadeCommunication damaged;
  damaged.files["RT_HDORA.TXT"][0].resize(200);
  damaged.Write(faulty.Path());
  const std::string good = sound.Path().string();
  const std::string bad = faulty.Path().string();
  const std::string missing = good + "/nessuna";
  // The text stops after an opening quote; each case that uses it appends the folder's path and
  // the closing quote. The missing folder's message carries no such hint.
  const std::string hint =
      "fenwara-cli: errore: il riepilogo si scrive solo per una comunicazione senza errori: per "
      "l'elenco, fenwara-cli --check '";
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--report", bad},
       "fenwara-cli: errore: --report: la comunicazione in '" + bad + "' ha 1 errore\n" + hint +
           bad + "'\n"},
      {{"--report", good, "--against", bad},
       "fenwara-cli: errore: --against: la comunicazione in '" + bad + "' ha 1 errore\n" + hint +
           bad + "'\n"},
      {{"--report", missing},
       "fenwara-cli: errore: --report: la cartella '" + missing + "' non esiste\n"},
  };
  for (const auto& c : cases) {
    const Result result = Report(c.arguments);
    EXPECT_EQ(result.status, 2) << c.arguments.back();
    EXPECT_EQ(result.out, "") << c.arguments.back();
    EXPECT_EQ(result.err, c.err);
  }
}

TEST(ReportCommand, PageThatCannotBeWrittenToStandardOutputFails) {
  ScratchFolder folder;
  HandMadeCommunication().Write(folder.Path());
  // On Linux this device opens normally but refuses written data as if the disk were full, so the
  // failure shows up only when output is written or flushed.
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  const Result result = Report({"--report", folder.Path().string()}, full);
  std::fclose(full);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "fenwara-cli: errore: impossibile scrivere sullo standard output\n");
}

}  // namespace
}  // namespace fenwara::cli
