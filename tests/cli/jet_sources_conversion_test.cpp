// Real databases through the real batch converter, child processes and all:
// - the bundled sample among the tables an office's database collects (hostile_neighbours.h)
//   gives the eight files of the sample alone, byte for byte;
// - a database made by Microsoft Access without the TAVIR tables ends at once with exit
//   status 1 and the Italian message that the first table does not exist, whether converted
//   or asked for its categories.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "jet/test_files.h"
#include "source/hostile_neighbours.h"

namespace fenwara {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct CliRun {
  int status = -1;
  std::string errors;  // UTF-8
};

CliRun Convert(const std::string& arguments, const fs::path& log) {
  const std::string command = "LC_ALL=C.UTF-8 " + std::string(FENWARA_CLI_PATH) + " " + arguments +
                              " >/dev/null 2>'" + log.string() + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(log)};
}

const char* const kFiles[] = {"RT_PROTO.TXT",  "RT_CADEN.TXT",       "RT_CALEN.TXT",
                              "RT_HDORA.TXT",  "RT_DTORA.TXT",       "RT_DTORA_TULMA.TXT",
                              "RT_PERIOD.TXT", "FoglioRiepilogo.TXT"};

TEST(JetSourcesConversion, TheSampleAmongHostileNeighboursGivesTheSameEightFiles) {
  ScratchDir dir;
  const fs::path among =
      testing::WriteDatabase(testing::SampleAmongHostileNeighbours(), dir / "among.mdb");
  const std::string sample =
      std::string(std::getenv("FENWARA_SOURCE_DIR")) + "/samples/tavir-sample.mdb";
  const std::string categories = " -q -p Regionale -p 'Regionale Veloce' -p Interregionale ";
  fs::create_directories(dir / "alone");
  fs::create_directories(dir / "among");
  const CliRun alone = Convert(
      "-o '" + (dir / "alone").string() + "'" + categories + "'" + sample + "'", dir / "alone.log");
  const CliRun neighbours =
      Convert("-o '" + (dir / "among").string() + "'" + categories + "'" + among.string() + "'",
              dir / "among.log");
  EXPECT_EQ(alone.status, 0) << alone.errors;
  EXPECT_EQ(neighbours.status, 0) << neighbours.errors;
  EXPECT_EQ(neighbours.errors, alone.errors);
  for (const char* name : kFiles) {
    const std::string expected = ReadAll(dir / "alone" / name);
    EXPECT_GT(expected.size(), 0u) << name;
    EXPECT_TRUE(ReadAll(dir / "among" / name) == expected) << name << " differs";
  }
}

// The Access-made files hold tables of every kind but none of TAVIR's: the period query, the
// first, names a table that is not there.
TEST(JetSourcesConversion, AccessMadeFilesEndWithTheItalianMissingTableMessage) {
  ScratchDir dir;
  const std::string missing =
      "fenwara-cli: errore: Errore sintassi SQL\n"
      "fenwara-cli: errore:\n"
      "fenwara-cli: errore: SELECT ValidoDa, ValidoA FROM orario\n"
      "fenwara-cli: errore:\n"
      "fenwara-cli: errore: La tabella «orario» non esiste nel database.\n";
  int files = 0;
  for (const auto& entry : fs::directory_iterator(testing::AccessSamples() / "access-made")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".mdb" && extension != ".accdb") {
      continue;
    }
    ++files;
    const std::string source = "'" + entry.path().string() + "'";
    const std::string output = "-q -o '" + (dir / "").string() + "' ";
    for (const std::string& options :
         {output + "-p Regionale ", output, output + "--list-categories "}) {
      SCOPED_TRACE(entry.path().filename().string() + " " + options);
      const auto start = std::chrono::steady_clock::now();
      const CliRun run = Convert(options + source, dir / "errors.log");
      // Far beyond the fraction of a second it takes: only a reader that reads the whole file
      // on a badly loaded machine comes near it.
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.errors.substr(0, missing.size()), missing);
      // The category asked for is not judged by a read that found none.
      EXPECT_EQ(run.errors.find("categoria sconosciuta"), std::string::npos) << run.errors;
      // After an incomplete read nothing is written, and the run says so.
      if (options.find("--list-categories") == std::string::npos) {
        EXPECT_EQ(run.errors.substr(missing.size()),
                  "fenwara-cli: errore: la lettura della banca dati non è completa: nessun file "
                  "è stato scritto e la cartella " +
                      (dir / "").string() +
                      " è rimasta com'era (con --write-incomplete i file si scrivono "
                      "comunque)\n");
      }
    }
    EXPECT_FALSE(fs::exists(dir / "RT_PROTO.TXT"));
  }
  EXPECT_EQ(files, 79);
}

}  // namespace
}  // namespace fenwara
