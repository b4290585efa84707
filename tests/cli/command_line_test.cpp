// The command line as a shell script meets it: the real fenwara-cli, its exit status and the
// first line it writes on standard error, for the options' conventions and the messages' labels.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fenwara {
namespace {

namespace fs = std::filesystem;

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("fenwara-command-line-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  struct Run {
    int status;
    std::string firstLine;
    bool errEmpty;
  };
  // `arguments` as the shell reads them; standard output goes to `out`.
  Run Cli(const std::string& arguments, const std::string& out = "/dev/null") const {
    const fs::path err = dir_ / "stderr.log";
    const std::string command = "cd '" + dir_.string() + "' && '" + FENWARA_CLI_PATH + "' " +
                                arguments + " >" + out + " 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream log(err);
    std::string first;
    std::getline(log, first);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, first, fs::file_size(err) == 0};
  }

  fs::path dir_;
};

std::string Sample() {
  return "'" + std::string(std::getenv("FENWARA_SOURCE_DIR")) + "/samples/tavir-sample.mdb'";
}

TEST_F(CommandLine, EachCommandLineEndsWithItsStatusAndFirstLine) {
  const std::string kSample = Sample();
  struct Case {
    std::string arguments;
    int status;
    std::string firstLine;  // empty: nothing on standard error at all
    std::string out = "/dev/null";
  };
  const Case cases[] = {
      // Quiet runs that end well say nothing; a warning is still said.
      {"-qo uscita -p Regionale " + kSample, 0, ""},
      {"-qouscita -pRegionale " + kSample, 0, ""},
      {"-q --split-number-changes -o uscita -p Regionale " + kSample, 0,
       "fenwara-cli: attenzione: Attenzione: anche se è stata selezionata l'opzione"},
      {"-o uscita -p Regionale " + kSample, 0,
       "Estrazione date inizio e fine periodo comunicazione"},
      {"-q --list-categories " + kSample, 0, ""},
      // The test's own folder: eight files missing, and its log told as another file.
      {"--check .", 1, ""},
      {"-q -- -strano.mdb", 1, "fenwara-cli: errore: Errore in fase di apertura del database"},
      {"-q -p Nessuna " + kSample, 2, "fenwara-cli: errore: categoria sconosciuta: Nessuna"},
      // Usage errors.
      {"--nessuna " + kSample, 2, "fenwara-cli: errore: opzione sconosciuta: --nessuna"},
      {"-qx " + kSample, 2, "fenwara-cli: errore: opzione sconosciuta: -x"},
      {"-q", 2, "fenwara-cli: errore: manca la banca dati TAVIR da convertire"},
      {kSample + " -qo", 2, "fenwara-cli: errore: l'opzione -o richiede una cartella"},
      {kSample + " -p", 2, "fenwara-cli: errore: l'opzione -p richiede una categoria"},
      {"--check -q", 2, "fenwara-cli: errore: l'opzione --check richiede una cartella"},
      {"--check a --check b", 2,
       "fenwara-cli: errore: l'opzione --check è ripetuta: si controlla una comunicazione alla "
       "volta"},
      {"--check a -o b", 2, "fenwara-cli: errore: le opzioni --check e -o non vanno insieme"},
      {"-p R --check a", 2, "fenwara-cli: errore: le opzioni --check e -p non vanno insieme"},
      {"--check a --list-categories", 2,
       "fenwara-cli: errore: le opzioni --check e --list-categories non vanno insieme"},
      {"--check a --include-non-passenger", 2,
       "fenwara-cli: errore: le opzioni --check e --include-non-passenger non vanno insieme"},
      {"--check a --split-number-changes", 2,
       "fenwara-cli: errore: le opzioni --check e --split-number-changes non vanno insieme"},
      {"--check /nonexistent-fenwara-folder", 2,
       "fenwara-cli: errore: --check: la cartella '/nonexistent-fenwara-folder' non esiste"},
      // What is meant for standard output and cannot get there fails the run.
      {"--check .", 1, "fenwara-cli: errore: impossibile scrivere sullo standard output",
       "/dev/full"},
      {"-q --list-categories " + kSample, 1,
       "fenwara-cli: errore: impossibile scrivere sullo standard output", "/dev/full"},
      {"--help", 1, "fenwara-cli: errore: impossibile scrivere sullo standard output", "/dev/full"},
      {"--version", 1, "fenwara-cli: errore: impossibile scrivere sullo standard output",
       "/dev/full"},
  };
  for (const Case& c : cases) {
    const Run run = Cli(c.arguments, c.out);
    EXPECT_EQ(run.status, c.status) << c.arguments << " >" << c.out;
    EXPECT_EQ(run.firstLine, c.firstLine) << c.arguments << " >" << c.out;
    EXPECT_EQ(run.errEmpty, c.firstLine.empty()) << c.arguments << " >" << c.out;
  }
}

// A quiet check of a good communication: the folder the grouped options wrote passes.
TEST_F(CommandLine, GroupedOptionsWriteTheCommunicationWhereTold) {
  const std::string kSample = Sample();
  ASSERT_EQ(Cli("-qo uscita -p Regionale " + kSample).status, 0);
  EXPECT_TRUE(fs::is_regular_file(dir_ / "uscita" / "RT_PROTO.TXT"));
  EXPECT_EQ(Cli("--check uscita").status, 0);
}

// The README shows the help as the program prints it.
TEST_F(CommandLine, TheReadmesHelpBlockIsTheProgramsHelp) {
  ASSERT_EQ(Cli("--help", "'" + (dir_ / "help.txt").string() + "'").status, 0);
  std::ifstream helpFile(dir_ / "help.txt");
  const std::string help((std::istreambuf_iterator<char>(helpFile)), {});
  std::ifstream readmeFile(std::string(std::getenv("FENWARA_SOURCE_DIR")) + "/README.md");
  const std::string readme((std::istreambuf_iterator<char>(readmeFile)), {});
  const std::string opening = "The program's help (`fenwara-cli --help`):\n\n```\n";
  const std::size_t start = readme.find(opening);
  ASSERT_NE(start, std::string::npos);
  const std::size_t begin = start + opening.size();
  const std::size_t end = readme.find("```\n", begin);
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(readme.substr(begin, end - begin), help);
  EXPECT_EQ(help.rfind("Uso: fenwara-cli [OPZIONI] SORGENTE\n", 0), 0u);
}

}  // namespace
}  // namespace fenwara
