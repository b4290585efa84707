#include "output/communication_generator.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "output_fixture.h"
#include "text/cp1252.h"

namespace fenwara::testing {
namespace {

namespace fs = std::filesystem;
using text::Cp1252FromUtf8;

const std::vector<std::string> kAllFiles = {
    "RT_PROTO.TXT", "RT_CADEN.TXT",       "RT_CALEN.TXT",  "RT_HDORA.TXT",
    "RT_DTORA.TXT", "RT_DTORA_TULMA.TXT", "RT_PERIOD.TXT", "FoglioRiepilogo.TXT"};

TEST(OutputFolder, IsEverythingBeforeTheLastSlash) {
  const std::pair<std::string, std::string> cases[] = {
      {"/tmp/out/RT_PROTO.TXT", "/tmp/out"},
      {"/tmp/out/X.TXT", "/tmp/out"},
      {"/RT_PROTO.TXT", ""},  // the root: files go to "/RT_PROTO.TXT" and so on
      {"RT_PROTO.TXT", "RT_PROTO.TXT"},
      {"/a/b/", "/a/b"},
  };
  for (const auto& [path, folder] : cases) {
    EXPECT_EQ(FolderOfChosenPath(path), folder) << path;
  }
}

class GenerationTest : public OutputFolderTest {
 protected:
  void SetUp() override {
    OutputFolderTest::SetUp();
    m_timetable.SetPeriod("20031214", "20031215");
    m_timetable.AddPassengerCategory("Regionale");
    const std::string alta = Cp1252FromUtf8("Città Alta");
    const std::string serio = Cp1252FromUtf8("SÈRIO");
    m_timetable.AddTrain(3456, "Regionale", 1, 1, 2000, 31, 12, 2030, "11", "S1", "S2", 25000,
                         At(8, 5), At(8, 40), alta, serio);
    CTrain& train = m_timetable.m_trains.back();
    train.SetContract(20000, At(8, 5), At(8, 40), alta, serio, "S1", "S2");
    train.AddTransit(1, "S1", alta, At(8, 0), At(8, 5), 0, 'F');
    train.AddTransit(2, "S2", serio, At(8, 40), At(8, 45), 25000, 'T');
    AddTestTrain(m_timetable, 77, "Merci", "1").AddTransit(1, "S1", alta, 0, 0, 0, 'F');
  }

  void ChooseInFolder(const fs::path& folder, const std::string& name = "RT_PROTO.TXT") {
    m_operator.saveFileAnswers.push_back((folder / name).string());
  }

  std::vector<std::string> StatusFiles() const {
    std::vector<std::string> names;
    for (const std::string& status : m_operator.statusTexts) {
      names.push_back(status.substr(std::string("Generazione ").size()));
    }
    return names;
  }

  CTimetable m_timetable;
};

TEST_F(GenerationTest, AsksForTheFolderWithTheSaveDialog) {
  EXPECT_EQ(m_generator.GenerateCommunication(m_timetable, 0, 1), 0);
  ASSERT_EQ(m_operator.saveRequests.size(), 1u);
  const FileDialogRequest& request = m_operator.saveRequests[0];
  EXPECT_EQ(request.title, "Cartella di generazione della comunicazione Quorvex");
  EXPECT_EQ(request.initialFileName, "RT_PROTO");
  EXPECT_EQ(request.defaultExtension, "TXT");
  EXPECT_EQ(request.filter, "File di testo (*.txt)|*.txt|Tutti i files (*.*)|*.*||");
  EXPECT_EQ(request.flags, kOfnHideReadOnly | kOfnPathMustExist | kOfnLongNames |
                               kOfnOverwritePrompt | kOfnCreatePrompt);
  EXPECT_TRUE(request.promptOnOverwrite);
  EXPECT_TRUE(request.promptOnCreate);
}

TEST_F(GenerationTest, CancellingTheFolderChoiceDoesNothing) {
  EXPECT_EQ(m_generator.GenerateCommunication(m_timetable, 1, 1), 0);
  EXPECT_EQ(m_operator.events, std::vector<std::string>{"save"});
  EXPECT_TRUE(m_operator.messages.empty());
  EXPECT_EQ(m_operator.barsCreated, 0);
  EXPECT_TRUE(fs::is_empty(m_folder));
}

TEST_F(GenerationTest, WritesTheWholeCommunicationByteForByte) {
  ChooseInFolder(m_folder, "ANY NAME.TXT");
  ASSERT_EQ(m_generator.GenerateCommunication(m_timetable, 0, 1), 1);

  const std::vector<std::string> expectedEvents = {"save",
                                                   "repaint",
                                                   "bar+",
                                                   "status:Generazione RT_PROTO.TXT",
                                                   "status:Generazione RT_CADEN.TXT",
                                                   "status:Generazione RT_CALEN.TXT",
                                                   "status:Generazione RT_HDORA.TXT",
                                                   "status:Generazione RT_DTORA.TXT",
                                                   "status:Generazione RT_DTORA_TULMA.TXT",
                                                   "status:Generazione RT_PERIOD.TXT",
                                                   "status:Generazione FoglioRiepilogo.TXT",
                                                   "bar-"};
  EXPECT_EQ(m_operator.events, expectedEvents);
  EXPECT_TRUE(m_operator.messages.empty());
  EXPECT_EQ(m_operator.progress, (std::vector<int>{0, 50, 100,       // days of the period
                                                   0, 50, 100,       // trains
                                                   0, 33, 66,  100,  // transits
                                                   0, 33, 66,  100,  // transits
                                                   0, 33, 66,  100,  // running days
                                                   0, 50, 100}));    // trains
  EXPECT_FALSE(fs::exists(PathOf("ANY NAME.TXT")));

  EXPECT_EQ(FileBytes("RT_PROTO.TXT"),
            "0163"
            "20040120"
            "000001"
            "20031214"
            "20031215"
            "Rotalnet Lendra" +
                Spaces(25) + "\r\n");
  EXPECT_EQ(FileBytes("RT_CADEN.TXT"),
            "0163"
            "UNICA     "
            "Cadenza Unificata" +
                Spaces(43) + "\r\n");
  EXPECT_EQ(FileBytes("RT_CALEN.TXT"),
            "0163"
            "20031214" +
                Spaces(20) +
                "UNICA     \r\n"
                "0163"
                "20031215" +
                Spaces(20) + "UNICA     \r\n");
  EXPECT_EQ(FileBytes("RT_HDORA.TXT"),
            "0163"
            "000000"
            "03456" +
                Spaces(15) + Spaces(10) +
                "0001"
                "0000"
                "00025000"
                "0035"
                "00020000"
                "0035"
                "Regionale "
                " " +
                Spaces(20) +
                "000000"
                "Citt\xE0 Alta / S\xC8RIO" +
                Spaces(102) + "\r\n");
  const std::string first =
      "0163"
      "000000"
      "0000"
      "S1        "
      "000000" +
      Spaces(10) + "Citt\xE0 Alta" + Spaces(30) + Spaces(40) +
      "00000000"
      "9999"
      "0805"
      "0"
      "0"
      "0";
  const std::string second =
      "0163"
      "000000"
      "0001"
      "S2        "
      "000000" +
      Spaces(10) + "S\xC8RIO" + Spaces(35) + Spaces(40) +
      "00025000"
      "0840"
      "9999"
      "1"
      "0"
      "1";
  EXPECT_EQ(FileBytes("RT_DTORA.TXT"), first + "\r\n" + second + "\r\n");
  EXPECT_EQ(FileBytes("RT_DTORA_TULMA.TXT"), first +
                                                 " Lendra"
                                                 "    --"
                                                 "  3456"
                                                 "\r\n" +
                                                 second +
                                                 " Lendra"
                                                 "  3456"
                                                 "    --"
                                                 "\r\n");
  EXPECT_EQ(FileBytes("RT_PERIOD.TXT"),
            "0163"
            "000000"
            "UNICA     "
            "20031214"
            "20031214"
            "0\r\n"
            "0163"
            "000000"
            "UNICA     "
            "20031215"
            "20031215"
            "0\r\n");
  EXPECT_EQ(FileBytes("FoglioRiepilogo.TXT"),
            "NRO\tTRENO1\tTRENO2\tTRENO3\tCLASSIFICA\tCONTRATTO\tRELAZIONE\tORARIO_P\tORARIO_A\t"
            "INIZIO\tFINE\tORA_INIZIO\tORA_FINE\tKM\tDURATA\tKM CONTR.\tDURATA CONTR.\tGIORNI\t"
            "KM TOT.\tDURATA TOT.\tPERIODO\tDic3\r\n"
            "0\t3456\t\t\tRegionale\tRegione Lendra\tCitt\xE0 Alta / S\xC8RIO\t8:05\t8:40\t"
            "Citt\xE0 Alta\tS\xC8RIO\t8:05\t8:40\t25,000\t35m\t20,000\t35m\t2\t40,000\t1h 10m\t"
            "14/12/2003 - 15/12/2003\t2\r\n");
}

TEST_F(GenerationTest, NumberChangeModeOnlyAddsAWarning) {
  ChooseInFolder(m_folder);
  ASSERT_EQ(m_generator.GenerateCommunication(m_timetable, 0, 1), 1);
  std::vector<std::string> without;
  for (const std::string& name : kAllFiles) {
    without.push_back(FileBytes(name));
  }

  ScriptedOperator warned;
  CCommunicationGenerator generator(warned, [] { return LocalDate{2004, 1, 20}; });
  warned.saveFileAnswers.push_back((m_folder / "RT_PROTO.TXT").string());
  ASSERT_EQ(generator.GenerateCommunication(m_timetable, 1, 1), 1);

  ASSERT_GE(warned.events.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(warned.events.begin(), warned.events.begin() + 4),
            (std::vector<std::string>{"save", "repaint", "message", "bar+"}));
  ASSERT_EQ(warned.messages.size(), 1u);
  EXPECT_EQ(warned.messages[0].text,
            "Attenzione: anche se \xE8 stata selezionata l'opzione\n\n"
            "... spezza i treni secondo cambio numero ...\n\n"
            "la presente versione di Fenwara ignora l'opzione\n"
            "ed effettua comunque l'estrazione senza spezzare i treni");
  EXPECT_EQ(warned.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(warned.messages[0].caption, "");  // the application title
  for (std::size_t i = 0; i < kAllFiles.size(); ++i) {
    EXPECT_EQ(FileBytes(kAllFiles[i]), without[i]) << kAllFiles[i];
  }
}

TEST_F(GenerationTest, AMissingFolderStopsAtTheFirstFile) {
  const fs::path missing = m_folder / "x" / "città";
  ChooseInFolder(missing);
  EXPECT_EQ(m_generator.GenerateCommunication(m_timetable, 0, 1), 0);
  ASSERT_EQ(m_operator.messages.size(), 1u);
  EXPECT_EQ(m_operator.messages[0].text,
            "Impossibile creare\n\n" + (m_folder / "x" / "citt\xE0" / "RT_PROTO.TXT").string());
  EXPECT_EQ(m_operator.messages[0].caption, "Esportazione comunicazione Quorvex");
  EXPECT_EQ(m_operator.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(StatusFiles(), std::vector<std::string>{"RT_PROTO.TXT"});
  EXPECT_EQ(m_operator.barsAlive, 0);
  EXPECT_EQ(m_operator.events.back(), "bar-");
  EXPECT_TRUE(fs::is_empty(m_folder));
}

TEST_F(GenerationTest, AFileThatCannotBeCreatedLeavesEarlierFilesCompleteAndLaterOnesUntouched) {
  fs::create_directory(PathOf("RT_HDORA.TXT"));
  std::ofstream(PathOf("RT_DTORA.TXT"), std::ios::binary) << "an older communication";
  ChooseInFolder(m_folder);
  EXPECT_EQ(m_generator.GenerateCommunication(m_timetable, 0, 1), 0);

  ASSERT_EQ(m_operator.messages.size(), 1u);
  EXPECT_EQ(m_operator.messages[0].text,
            "Impossibile creare\n\n" + PathOf("RT_HDORA.TXT").string());
  EXPECT_EQ(StatusFiles(), (std::vector<std::string>{"RT_PROTO.TXT", "RT_CADEN.TXT", "RT_CALEN.TXT",
                                                     "RT_HDORA.TXT"}));
  EXPECT_EQ(FileBytes("RT_PROTO.TXT").size(), 76u);
  EXPECT_EQ(FileBytes("RT_CADEN.TXT").size(), 76u);
  EXPECT_EQ(FileBytes("RT_CALEN.TXT").size(), 2u * 44u);
  EXPECT_EQ(FileBytes("RT_DTORA.TXT"), "an older communication");
  for (const char* later : {"RT_DTORA_TULMA.TXT", "RT_PERIOD.TXT", "FoglioRiepilogo.TXT"}) {
    EXPECT_FALSE(fs::exists(PathOf(later))) << later;
  }
  EXPECT_EQ(m_operator.barsAlive, 0);
}

TEST_F(GenerationTest, AFullDiskWhileWritingIsAWriteFailure) {
  // 73,049 calendar records, far more than one buffer holds.
  m_timetable.SetPeriod("19000101", "20991231");
  fs::create_symlink("/dev/full", PathOf("RT_CALEN.TXT"));
  ChooseInFolder(m_folder);
  EXPECT_EQ(m_generator.GenerateCommunication(m_timetable, 0, 1), 0);
  ASSERT_EQ(m_operator.messages.size(), 1u);
  EXPECT_EQ(m_operator.messages[0].text, "Errore scrittura\n\n" + PathOf("RT_CALEN.TXT").string());
  EXPECT_EQ(m_operator.messages[0].caption, "Esportazione comunicazione Quorvex");
  EXPECT_EQ(m_operator.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(StatusFiles().back(), "RT_CALEN.TXT");
  EXPECT_FALSE(fs::exists(PathOf("RT_HDORA.TXT")));
}

TEST_F(GenerationTest, DataThatCannotBeFlushedAtCloseIsAWriteFailureToldOnce) {
  fs::create_symlink("/dev/full", PathOf("RT_CADEN.TXT"));
  ChooseInFolder(m_folder);
  EXPECT_EQ(m_generator.GenerateCommunication(m_timetable, 0, 1), 0);
  ASSERT_EQ(m_operator.messages.size(), 1u);
  EXPECT_EQ(m_operator.messages[0].text, "Errore scrittura\n\n" + PathOf("RT_CADEN.TXT").string());
  EXPECT_EQ(StatusFiles(), (std::vector<std::string>{"RT_PROTO.TXT", "RT_CADEN.TXT"}));
  EXPECT_FALSE(fs::exists(PathOf("RT_CALEN.TXT")));
}

}  // namespace
}  // namespace fenwara::testing
