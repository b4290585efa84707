// Real databases through the real batch converter, child processes and all:
// - the bundled sample among the tables an office's database collects (hostile_neighbours.h)
//   gives the eight files of the sample alone, byte for byte;
// - a database made by Microsoft Access without the TAVIR tables ends at once with exit
//   status 1 and the Italian message that the first table does not exist, whether converted
//   or asked for its categories;
// - the categories are listed, and a category the command line gets wrong is refused, as soon
//   as the train headers are read: whatever is wrong with the later tables is never met.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "jet/test_files.h"
#include "source/hostile_neighbours.h"
#include "source/tavir_fixture.h"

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

// The small timetable with a transit table spread over many pages, whose second data page is
// then zeroed: the transit step fails on it.
std::string WithADamagedTransitTable(const fs::path& path) {
  testing::TavirFixture fixture;
  nlohmann::json& transits = fixture.Rows("Transiti");
  const nlohmann::json first = transits[0];
  for (int progr = 4; progr < 400; ++progr) {
    nlohmann::json row = first;
    row[5] = progr;
    row[10] = std::string(18, 'T');
    transits.push_back(row);
  }
  std::string bytes = testing::ReadBytes(fixture.Write(path));
  // Data pages (type 1) by the table that owns them; the transits own the most.
  constexpr std::size_t kPage = 4096;
  std::map<std::uint32_t, std::vector<std::size_t>> pagesByOwner;
  for (std::size_t page = 1; page < bytes.size() / kPage; ++page) {
    const std::size_t at = page * kPage;
    if (bytes[at] == 1) {
      std::uint32_t owner = 0;
      for (std::size_t b = 4; b-- > 0;) {
        owner = owner << 8 | static_cast<unsigned char>(bytes[at + 4 + b]);
      }
      pagesByOwner[owner].push_back(page);
    }
  }
  const std::vector<std::size_t>* largest = nullptr;
  for (const auto& [owner, pages] : pagesByOwner) {
    if (largest == nullptr || pages.size() > largest->size()) {
      largest = &pages;
    }
  }
  EXPECT_TRUE(largest != nullptr && largest->size() >= 3);
  if (largest != nullptr && largest->size() >= 2) {
    bytes.replace((*largest)[1] * kPage, kPage, kPage, '\0');
  }
  testing::WriteBytes(path, bytes);
  return path.string();
}

struct ListedRun {
  int status = -1;
  std::string out;  // UTF-8
  std::string errors;
};

ListedRun ConvertListing(const std::string& arguments, const ScratchDir& dir) {
  const std::string command = "LC_ALL=C.UTF-8 " + std::string(FENWARA_CLI_PATH) + " " + arguments +
                              " >'" + (dir / "out.txt").string() + "' 2>'" +
                              (dir / "err.txt").string() + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(dir / "out.txt"),
          ReadAll(dir / "err.txt")};
}

TEST(JetSourcesConversion, CategoriesAreAnsweredBeforeTheContractsAndTransitsAreRead) {
  ScratchDir dir;
  testing::TavirFixture noTransits;
  noTransits.Remove("Transiti");
  testing::TavirFixture noCategories;
  noCategories.Remove("Classifica");
  const std::string sound = testing::TavirFixture().Write(dir / "sound.mdb").string();
  const std::string missing = noTransits.Write(dir / "missing.mdb").string();
  const std::string damaged = WithADamagedTransitTable(dir / "damaged.mdb");
  const std::string headless = noCategories.Write(dir / "headless.mdb").string();
  // A folder holding a communication the runs that stop must leave as it is.
  const fs::path folder = dir / "uscita";
  fs::create_directories(folder);
  testing::WriteBytes(folder / "RT_PROTO.TXT", "precedente\r\n");
  const std::string out =
      " -o '" + folder.string() + "' --excluded '" + (folder / "esclusi.tsv").string() + "' ";

  const std::string present = "Categorie presenti:\n  Intercity\n  Regionale\n";
  const std::string unknown =
      "fenwara-cli: errore: categoria sconosciuta: Regionalissimo\n" + present;
  struct Case {
    std::string arguments;
    int status;
    std::string out;
    std::string errors;  // the whole of standard error, or its first line when firstLineOnly
    bool firstLineOnly = false;
  };
  const std::vector<Case> cases = {
      {"-q --list-categories " + sound, 0, "Intercity\nRegionale\n", ""},
      {"-q --list-categories " + missing, 0, "Intercity\nRegionale\n", ""},
      {"-q --list-categories " + damaged, 0, "Intercity\nRegionale\n", ""},
      {"-q" + out + "-p Regionalissimo " + sound, 2, "", unknown},
      {"-q" + out + "-p Regionalissimo " + missing, 2, "", unknown},
      {"-q" + out + "-p Regionalissimo --write-incomplete " + damaged, 2, "", unknown},
      {"-q" + out + "-p Intercity -p Intercity " + missing, 2, "",
       "fenwara-cli: errore: categoria ripetuta (le maiuscole non contano): Intercity\n" + present},
      // Status lines show the read ending after the train headers.
      {out + "-p Regionalissimo " + damaged, 2, "",
       "Estrazione date inizio e fine periodo comunicazione\n"
       "Estrazione intestazione treni\n" +
           unknown},
      // A choice that stands lets the read go on, and the later tables' failures are met.
      {"-q" + out + "-p Regionale " + missing, 1, "", "fenwara-cli: errore: Errore sintassi SQL",
       true},
      {"-q" + out + "-p Regionale " + damaged, 1, "",
       "fenwara-cli: errore: Errore estrazione Select SQL", true},
      // Headers that could not be read judge nothing: today's answers.
      {"-q" + out + "-p Regionalissimo --write-incomplete " + headless, 1, "",
       "fenwara-cli: errore: Errore sintassi SQL", true},
      {"-q --list-categories " + headless, 1, "", "fenwara-cli: errore: Errore sintassi SQL", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ListedRun run = ConvertListing(c.arguments, dir);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    if (c.firstLineOnly) {
      EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')), c.errors);
    } else {
      EXPECT_EQ(run.errors, c.errors);
    }
    // A run that answered early wrote nothing, replaced nothing and listed no row left out.
    if (c.status != 1) {
      EXPECT_EQ(ReadAll(folder / "RT_PROTO.TXT"), "precedente\r\n");
      EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
    fs::remove(folder / "esclusi.tsv");
  }
  // The headless database's category is not judged by a read that found none.
  const ListedRun headlessRun =
      ConvertListing("-q" + out + "-p Regionalissimo --write-incomplete " + headless, dir);
  EXPECT_NE(headlessRun.errors.find("fenwara-cli: errore: le categorie della banca dati non si "
                                    "sono potute leggere per intero: impossibile verificare la "
                                    "categoria Regionalissimo\n"),
            std::string::npos)
      << headlessRun.errors;
}

}  // namespace
}  // namespace fenwara
