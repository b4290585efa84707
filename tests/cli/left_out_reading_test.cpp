// A database with rows whose keys have no match, through the real batch converter: the rows
// stay out of the files exactly as the queries leave them out, the run still ends with 0, and
// the converter tells them on standard error (quiet or not) and lists them with --excluded.
// The desktop program's run over the same database says nothing of them.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/default_services.h"
#include "app/run_texts.h"
#include "jet/test_files.h"
#include "source/tavir_fixture.h"
#include "support/scripted_operator.h"

namespace fenwara {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ReadBytes;
using testing::ScratchDir;
using testing::TavirFixture;

const char* const kFiles[] = {"RT_PROTO.TXT",  "RT_CADEN.TXT",       "RT_CALEN.TXT",
                              "RT_HDORA.TXT",  "RT_DTORA.TXT",       "RT_DTORA_TULMA.TXT",
                              "RT_PERIOD.TXT", "FoglioRiepilogo.TXT"};

// The small timetable with a train of a category Classifica lacks, one of a running-day vector
// VettoriCircola lacks, a transit at a station Stazioni lacks and a contract of a train that is
// not in the timetable.
TavirFixture WithRowsWithoutAMatch() {
  TavirFixture fixture;
  fixture.Rows("Treni").push_back(
      json::array({2302, "XX", "2020-01-01", "2020-01-07", 1, "MI", "BG", 52000, 21600, 25260}));
  fixture.Rows("Treni").push_back(
      json::array({2303, "REG", "2020-01-01", "2020-01-07", 9, "BG", "MI", 52000, 30000, 33660}));
  fixture.Rows("Transiti")
      .push_back(json::array(
          {2301, "2020-01-01", "2020-01-07", "MI", "BG", 4, "ZZ", 24000, 24060, 40000, "F"}));
  fixture.Rows("AssociazioniDr")
      .push_back(json::array(
          {"ZQ", 4444, "2020-01-01", "2020-01-07", "MI", "BG", 30000, 21600, 23400, "MI", "TV"}));
  return fixture;
}

struct CliRun {
  int status = -1;
  std::string errors;  // UTF-8
};

CliRun Convert(const std::string& arguments, const fs::path& log) {
  const std::string command = "LC_ALL=C.UTF-8 SOURCE_DATE_EPOCH=1577836800 " +
                              std::string(FENWARA_CLI_PATH) + " " + arguments + " >/dev/null 2>'" +
                              log.string() + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(log)};
}

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

const std::string kRowsLeftOut =
    "fenwara-cli: attenzione: righe della banca dati lasciate fuori dalla comunicazione perché "
    "una loro chiave non trova corrispondenza: 4\n"
    "fenwara-cli: attenzione: treni con la classifica assente da Classifica: 1\n"
    "fenwara-cli: attenzione:   treno 2302, classifica «XX»\n"
    "fenwara-cli: attenzione: treni con il vettore di circolazione assente da VettoriCircola: 1\n"
    "fenwara-cli: attenzione:   treno 2303, vettore «9»\n"
    "fenwara-cli: attenzione: parametri contrattuali di un treno assente dall'orario: 1\n"
    "fenwara-cli: attenzione:   treno 4444, stazione «MI»\n"
    "fenwara-cli: attenzione: transiti con la stazione assente da Stazioni: 1\n"
    "fenwara-cli: attenzione:   treno 2301, stazione «ZZ»\n";

class LeftOutRowsConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    TavirFixture().Write(m_dir / "whole.mdb");
    WithRowsWithoutAMatch().Write(m_dir / "broken.mdb");
    const CliRun whole = Convert("-q --include-non-passenger -o " + Quoted(m_dir / "whole") + " " +
                                     Quoted(m_dir / "whole.mdb"),
                                 m_dir / "whole.log");
    ASSERT_EQ(whole.status, 0) << whole.errors;
    ASSERT_EQ(whole.errors, "");
  }

  // The files of the database without those rows, byte for byte.
  void ExpectTheWholeDatabasesFiles(const fs::path& folder) {
    for (const char* name : kFiles) {
      const std::string expected = ReadBytes(m_dir / "whole" / name);
      EXPECT_GT(expected.size(), 0u) << name;
      EXPECT_TRUE(ReadBytes(folder / name) == expected) << name << " differs";
    }
  }

  ScratchDir m_dir;
};

TEST_F(LeftOutRowsConversion, AQuietRunTellsThemListsThemAndWritesTheSameFiles) {
  const CliRun run =
      Convert("-q --include-non-passenger --excluded " + Quoted(m_dir / "esclusi.tsv") + " -o " +
                  Quoted(m_dir / "out") + " " + Quoted(m_dir / "broken.mdb"),
              m_dir / "broken.log");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, kRowsLeftOut +
                            "fenwara-cli: attenzione: l'elenco completo è nel file indicato con "
                            "--excluded\n");
  EXPECT_EQ(ReadBytes(m_dir / "esclusi.tsv"),
            "CAUSA\tTRENO\tVALORE\r\n"
            "classifica\t2302\tXX\r\n"
            "vettore\t2303\t9\r\n"
            "contratto-treno\t4444\tMI\r\n"
            "transito-stazione\t2301\tZZ\r\n");
  ExpectTheWholeDatabasesFiles(m_dir / "out");
}

// After the read's status lines and before the writers', and the run still ends well.
TEST_F(LeftOutRowsConversion, ARunWithStatusLinesTellsThemAfterTheRead) {
  const CliRun run = Convert(
      "--include-non-passenger -o " + Quoted(m_dir / "out") + " " + Quoted(m_dir / "broken.mdb"),
      m_dir / "broken.log");
  EXPECT_EQ(run.status, 0);
  const std::string block = kRowsLeftOut +
                            "fenwara-cli: attenzione: l'elenco completo si ottiene con "
                            "--excluded FILE\n";
  const std::size_t at = run.errors.find(block);
  ASSERT_NE(at, std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.substr(0, at),
            "Estrazione date inizio e fine periodo comunicazione\n"
            "Estrazione intestazione treni\n"
            "Estrazione parametri contrattuali treni\n"
            "Estrazione orari transito treni\n");
  EXPECT_EQ(run.errors.find("attenzione", at + block.size()), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("fenwara-cli: informazione: nel formato Quorvex è terminata con "
                            "successo.\n",
                            at + block.size()),
            std::string::npos)
      << run.errors;
  ExpectTheWholeDatabasesFiles(m_dir / "out");
}

// The list of a database that leaves nothing out: its header alone, and nothing said.
TEST_F(LeftOutRowsConversion, ADatabaseThatLeavesNothingOutGivesAnEmptyListAndNoWarning) {
  const CliRun run =
      Convert("-q --include-non-passenger --excluded " + Quoted(m_dir / "esclusi.tsv") + " -o " +
                  Quoted(m_dir / "out") + " " + Quoted(m_dir / "whole.mdb"),
              m_dir / "whole-again.log");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(ReadBytes(m_dir / "esclusi.tsv"), "CAUSA\tTRENO\tVALORE\r\n");
  ExpectTheWholeDatabasesFiles(m_dir / "out");
}

// A list that cannot be written fails the run before any file of the communication is.
TEST_F(LeftOutRowsConversion, AListThatCannotBeWrittenFailsTheRunBeforeTheFiles) {
  const fs::path list = m_dir / "manca" / "esclusi.tsv";
  const CliRun run = Convert("-q --include-non-passenger --excluded " + Quoted(list) + " -o " +
                                 Quoted(m_dir / "out") + " " + Quoted(m_dir / "broken.mdb"),
                             m_dir / "broken.log");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, kRowsLeftOut +
                            "fenwara-cli: attenzione: l'elenco completo è nel file indicato con "
                            "--excluded\n"
                            "fenwara-cli: errore: --excluded: impossibile scrivere il file '" +
                            list.string() + "'\n");
  EXPECT_FALSE(fs::exists(m_dir / "out" / "RT_PROTO.TXT"));
}

// The desktop program leaves the rows out silently: the same success message alone, the same
// files as the batch converter's from the database without them.
TEST_F(LeftOutRowsConversion, TheDesktopRunShowsNothingNew) {
  ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "1577836800", 1), 0);  // the batch runs' date
  const fs::path folder = m_dir / "desktop";
  fs::create_directories(folder);
  fenwara::testing::ScriptedOperator screen;
  screen.sourceAnswers.push_back((m_dir / "broken.mdb").string());
  screen.folderAnswers.push_back(folder.string());
  screen.parameters = [](CTimetable&) -> std::optional<RunParameters> {
    return RunParameters{NumberChanges::Ignored, OtherTrains::Included};
  };
  RunServices services = MakeRunServices(testing::TestEngineOptions())(screen);
  EXPECT_EQ(RunConversion(screen, *services.reading, *services.generation), RunOutcome::Completed);
  services.reading->ShutdownEngine();
  unsetenv("SOURCE_DATE_EPOCH");
  ASSERT_EQ(screen.messages.size(), 1u);
  EXPECT_EQ(screen.messages[0].text, texts::GenerationSucceeded().text);
  EXPECT_EQ(screen.messages[0].icon, MessageIcon::Information);
  ExpectTheWholeDatabasesFiles(folder);
}

}  // namespace
}  // namespace fenwara
