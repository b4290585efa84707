// Running out of memory in the main process ends the run with a message, never with a crash.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "app/run_flow.h"
#include "jet/test_files.h"
#include "jetwrite/jet_database_writer.h"
#include "jetwrite/tavir_generator.h"
#include "model/timetable.h"
#include "support/scripted_operator.h"
#include "text/cp1252.h"

namespace fenwara {
namespace {

namespace fs = std::filesystem;

const std::string kOutOfMemoryUtf8 =
    "Memoria insufficiente: l'elaborazione è stata interrotta.\n\n"
    "La comunicazione non è stata generata o è incompleta\n"
    "e non deve essere inviata all'Osservatorio Trasporti della Regione Lendra";

// A reading that runs out of memory half-way, with trains already in the timetable.
class CExhaustedReading : public ISourceReading {
 public:
  MaybeFailure Open(const std::string&) override { return std::nullopt; }
  MaybeFailure Close() override { return std::nullopt; }
  StepsResult ReadSteps(CTimetable& timetable, const CategoriesCheck&) override {
    timetable.SetPeriod({2024, 1, 1}, {2024, 1, 7});
    timetable.AddTrain({.number = 1,
                        .category = "REG",
                        .validFrom = {2024, 1, 1},
                        .validTo = {2024, 1, 7},
                        .vector = "1111111",
                        .originCode = "A",
                        .destinationCode = "B",
                        .metres = 1000,
                        .arrivalSecs = 600,
                        .originName = "A",
                        .destinationName = "B"});
    throw std::bad_alloc();
  }
  void ShutdownEngine() override {}
};

class CUnusedGeneration : public ICommunicationGeneration {
 public:
  MaybeFailure Generate(const std::string&, const CTimetable&, OtherTrains) override {
    ADD_FAILURE() << "no generation after the memory ran out";
    return std::nullopt;
  }
};

TEST(OutOfMemory, TheRunEndsWithItsMessageAndClosesTheWindow) {
  testing::ScriptedOperator screen;
  screen.sourceAnswers.push_back("orario.mdb");
  CExhaustedReading reading;
  CUnusedGeneration generation;
  EXPECT_EQ(RunConversion(screen, reading, generation), RunOutcome::OutOfMemory);
  ASSERT_EQ(screen.messages.size(), 1u);
  EXPECT_EQ(screen.messages[0].text, text::Cp1252FromUtf8(kOutOfMemoryUtf8));
  EXPECT_EQ(screen.messages[0].icon, MessageIcon::Error);
  EXPECT_TRUE(screen.windowClosed);
  EXPECT_EQ(screen.events.back(), "close");
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceCanBeLimited = false;  // the sanitizer reserves terabytes up front
#else
constexpr bool kAddressSpaceCanBeLimited = true;
#endif

constexpr int kCouldNotStart = 126;

struct Ending {
  int status = -1;  // exit status, or -signal
  std::string err;
};

// The batch converter with its address space limited, as on a machine short of memory.
Ending RunWithin(std::size_t limitBytes, const std::vector<std::string>& arguments,
                 const fs::path& output) {
  const fs::path errFile = output / "stderr.txt";
  const pid_t child = ::fork();
  if (child == 0) {
    if (!std::freopen(errFile.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout)) {
      ::_exit(kCouldNotStart);
    }
    const rlimit limit{limitBytes, limitBytes};
    ::setrlimit(RLIMIT_AS, &limit);
    const std::string cli = FENWARA_CLI_PATH;
    std::vector<std::string> texts{cli};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) {
      argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    ::execv(cli.c_str(), argv.data());
    ::_exit(kCouldNotStart);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  Ending ending;
  ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  std::ifstream in(errFile, std::ios::binary);
  ending.err.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove(errFile);
  return ending;
}

// From far too little memory up to enough: every run ends with status 1 and a message, until
// the conversion succeeds; somewhere on the way the main process itself runs out.
TEST(OutOfMemory, TheBatchConverterShortOfMemoryAlwaysAnswersWithAMessage) {
  if (!kAddressSpaceCanBeLimited) {
    GTEST_SKIP() << "the address space of a sanitizer build cannot be limited";
  }
  testing::ScratchDir dir;
  const fs::path source = dir / "tavir.mdb";
  {
    jetwrite::JetDatabaseWriter writer(jetwrite::JetVersion::kJet4, source);
    jetwrite::DatabaseSink sink(writer);
    jetwrite::TavirOptions options;
    options.trains = 3000;
    options.seed = 3;
    options.period_days = 365;
    jetwrite::GenerateTavir(options, sink);
    writer.Finish();
  }
  const fs::path output = dir / "out";
  fs::create_directory(output);

  int outOfMemory = 0;
  bool converted = false;
  for (std::size_t megabytes = 4; megabytes <= 256 && !converted; megabytes += 2) {
    // Below the memory the program needs to start at all, it cannot answer anything.
    if (RunWithin(megabytes << 20, {"--version"}, output).status != 0) {
      continue;
    }
    const Ending ending = RunWithin(
        megabytes << 20, {"-q", "--include-non-passenger", "-o", output.string(), source.string()},
        output);
    ASSERT_GE(ending.status, 0) << "signal " << -ending.status << " at " << megabytes << " MB";
    ASSERT_TRUE(ending.status == 0 || ending.status == 1)
        << "status " << ending.status << " at " << megabytes << " MB\n"
        << ending.err;
    if (ending.status == 1) {
      // A reader or the SQL engine short of memory gives its own message, the run ours.
      EXPECT_TRUE(ending.err.starts_with("fenwara-cli: errore: "))
          << "status 1 at " << megabytes << " MB: " << ending.err;
      outOfMemory += ending.err.find("Memoria insufficiente") != std::string::npos ? 1 : 0;
    }
    converted = ending.status == 0;
  }
  EXPECT_TRUE(converted);
  EXPECT_GT(outOfMemory, 0);
}

}  // namespace
}  // namespace fenwara
