/*
 * Runs the generation of a communication on a real folder and checks what reaches that folder and
 * what the operator sees. GenerationTest builds a small timetable, queues the folder the operator
 * will choose and reads back files, messages, events and progress; a return of 1 goes with a
 * written communication, 0 with a cancelled or failed one. ReplacementTest starts from a folder
 * with earlier files and compares snapshots taken before and after, so a failed run must change
 * nothing. Failures are provoked by names already taken, a file size limit, a signal raised in a
 * forked child and a folder created during the run.
 */
#include "output/communication_generator.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>

#include "output_fixture.h"
#include "text/cp1252.h"
#include "textfile/staged_files.h"

namespace fenwara::testing {
namespace {

namespace fs = std::filesystem;
using text::Cp1252FromUtf8;

const std::vector<std::string> kAllFiles = {
    "RT_PROTO.TXT", "RT_CADEN.TXT",       "RT_CALEN.TXT",  "RT_HDORA.TXT",
    "RT_DTORA.TXT", "RT_DTORA_TULMA.TXT", "RT_PERIOD.TXT", "FoglioRiepilogo.TXT"};

class GenerationTest : public OutputFolderTest {
 protected:
  void SetUp() override {
    OutputFolderTest::SetUp();
    m_timetable.SetPeriod({2003, 12, 14}, {2003, 12, 15});
    m_timetable.AddPassengerCategory("Regionale");
    // The timetable holds one byte per letter, so à is E0 and È is C8 in the written files and the
    // padding can be counted in bytes.
    const std::string alta = Cp1252FromUtf8("Città Alta");
    const std::string serio = Cp1252FromUtf8("SÈRIO");
    CTrain& train = m_timetable.AddTrain({.number = 3456,
                                          .category = "Regionale",
                                          .validFrom = {2000, 1, 1},
                                          .validTo = {2030, 12, 31},
                                          .vector = "11",
                                          .originCode = "S1",
                                          .destinationCode = "S2",
                                          .metres = 25000,
                                          .departureSecs = At(8, 5),
                                          .arrivalSecs = At(8, 40),
                                          .originName = alta,
                                          .destinationName = serio});
    train.SetContract(20000, At(8, 5), At(8, 40), alta, serio, "S1", "S2");
    train.AddTransit(1, "S1", alta, At(8, 0), At(8, 5), 0, 'F');
    train.AddTransit(2, "S2", serio, At(8, 40), At(8, 45), 25000, 'T');
    // Its category was not passed to AddPassengerCategory, so it gets no record here; its one
    // transit and one running day show up only as steps of the progress.
    AddTestTrain(m_timetable, 77, "Merci", "1").AddTransit(1, "S1", alta, 0, 0, 0, 'F');
  }

  void ChooseInFolder(const fs::path& folder) {
    m_operator.folderAnswers.push_back(folder.string());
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

TEST_F(GenerationTest, CancellingTheFolderChoiceDoesNothing) {
  // The first number asks for the mode that brings a warning, yet no message is expected: the
  // warning comes after the folder is chosen. The save comes before the question.
  EXPECT_EQ(Generate(m_generator, m_timetable, 1, 1), 0);
  EXPECT_EQ(m_operator.events, std::vector<std::string>{"save"});
  EXPECT_TRUE(m_operator.messages.empty());
  EXPECT_EQ(m_operator.barsCreated, 0);
  EXPECT_TRUE(fs::is_empty(m_folder));
}

TEST_F(GenerationTest, WritesTheWholeCommunicationByteForByte) {
  ChooseInFolder(m_folder);
  ASSERT_EQ(Generate(m_generator, m_timetable, 0, 1), 1);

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
  // Percentages are cut, not rounded: two of three steps give 66. There are three transits and
  // three running days because train 77 adds one of each to the two of train 3456, although it
  // gets no record. RT_PROTO.TXT and RT_CADEN.TXT report no progress.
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
  // Both durations are 0035 because the train and its contract run from 8:05 to 8:40. The relation
  // takes 18 bytes, one per character in code page 1252, and 102 spaces bring it to 120.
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
  // Kept apart from the line end because two files start their records with the same bytes. The
  // first stop has 9999 for the arrival, although the transit carries 8:00.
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
  // Each record gains a name and two columns of six characters. The dashes stand on the side where
  // the time is 9999: the first column at the first stop, the second at the last.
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
  // Two running days in a row are not joined into one range: each gets its own record, with the
  // day as both start and end.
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
  // The totals come from the contract: 20,000 for 2 days is 40,000, and 35 minutes for 2 days is
  // 70, shown as 1h 10m. The month column takes the year without its century or a leading zero, so
  // December 2003 is Dic3.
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
  ASSERT_EQ(Generate(m_generator, m_timetable, 0, 1), 1);
  std::vector<std::string> without;
  for (const std::string& name : kAllFiles) {
    without.push_back(FileBytes(name));
  }

  ScriptedOperator warned;
  // The date is fixed to the one expected in RT_PROTO.TXT; with the system clock that file would
  // differ between the two runs.
  CCommunicationGenerator generator(warned, [] { return LocalDate{2004, 1, 20}; });
  warned.folderAnswers.push_back(m_folder.string());
  ASSERT_EQ(Generate(warned, generator, m_timetable, 1, 1), 1);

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
  // Neither level exists, and the empty folder at the end shows that the run creates none of them.
  // The path is UTF-8 here, while the message names it in code page 1252.
  const fs::path missing = m_folder / "x" / "città";
  ChooseInFolder(missing);
  EXPECT_EQ(Generate(m_generator, m_timetable, 0, 1), 0);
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

// Each file of a communication the folder already holds, with its bytes.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const fs::path path = entry.path();
    // The link test must come first, because is_directory and is_fifo follow links and would
    // report the target. A pipe is not read: opening it would wait for a writer and hang the test.
    contents[path.filename().string()] = fs::is_symlink(path)
                                             ? "link to " + fs::read_symlink(path).string()
                                         : fs::is_directory(path) ? "folder"
                                         : fs::is_fifo(path)      ? "pipe"
                                                                  : ReadBytes(path);
  }
  return contents;
}

class ReplacementTest : public GenerationTest {
 protected:
  // The eight files of an earlier communication.
  void WritePreviousCommunication() {
    for (const char* name :
         {"RT_PROTO.TXT", "RT_CADEN.TXT", "RT_CALEN.TXT", "RT_HDORA.TXT", "RT_DTORA.TXT",
          "RT_DTORA_TULMA.TXT", "RT_PERIOD.TXT", "FoglioRiepilogo.TXT"}) {
      std::ofstream(PathOf(name), std::ios::binary) << "earlier " << name << "\r\n";
    }
  }
};

// Something standing at a file's name that is not a regular file stops that writer at its own
// step with "Impossibile creare"; nothing is written through a link, nothing standing there is
// removed, and the earlier files of the folder stay as they were.
TEST_F(ReplacementTest, WhatCannotBeReplacedStopsItsWriterAndLeavesTheFolderAsItWas) {
  // Next to the test folder and not in it, so that emptying the folder between cases leaves it
  // there and the link case can show whether anything was written through.
  const fs::path outside = m_folder.parent_path() / (m_folder.filename().string() + "-outside");
  std::ofstream(outside, std::ios::binary) << "not ours";
  struct Standing {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Standing> cases = {
      {"folder", [](const fs::path& at) { fs::create_directory(at); }},
      {"link", [&outside](const fs::path& at) { fs::create_symlink(outside, at); }},
      {"dangling link", [](const fs::path& at) { fs::create_symlink("/nonexistent/x", at); }},
      {"pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
  };
  for (const Standing& standing : cases) {
    fs::remove_all(m_folder);
    fs::create_directory(m_folder);
    m_operator = ScriptedOperator{};
    WritePreviousCommunication();
    // The regular file has to go first: none of the makers can create something at a name that is
    // taken.
    fs::remove(PathOf("RT_HDORA.TXT"));
    standing.make(PathOf("RT_HDORA.TXT"));
    // Taken after the obstacle is in place, so the comparison also proves that the obstacle is
    // still there, with a link still pointing to the same target.
    const std::map<std::string, std::string> before = FolderContents(m_folder);
    ChooseInFolder(m_folder);
    EXPECT_EQ(Generate(m_generator, m_timetable, 0, 1), 0) << standing.what;

    ASSERT_EQ(m_operator.messages.size(), 1u) << standing.what;
    EXPECT_EQ(m_operator.messages[0].text,
              "Impossibile creare\n\n" + PathOf("RT_HDORA.TXT").string());
    EXPECT_EQ(m_operator.messages[0].caption, "Esportazione comunicazione Quorvex");
    EXPECT_EQ(StatusFiles(), (std::vector<std::string>{"RT_PROTO.TXT", "RT_CADEN.TXT",
                                                       "RT_CALEN.TXT", "RT_HDORA.TXT"}))
        << standing.what;
    EXPECT_EQ(FolderContents(m_folder), before) << standing.what;
    EXPECT_EQ(ReadBytes(outside), "not ours") << standing.what;
    EXPECT_EQ(m_operator.barsAlive, 0);
  }
  fs::remove(outside);
}

// A file size limit makes the disk full at a chosen size: the write that passes it fails.
class CFileSizeLimit {
 public:
  // Lowers the soft limit only, since an ordinary process can raise that again up to the hard
  // limit but cannot raise the hard one. SIGXFSZ is ignored because its default action ends the
  // process; when it is ignored, the write fails with an error that the generator can report.
  explicit CFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_previous);
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_previous;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes back first, so no write can still run into the low limit once the signal has
  // its earlier handler again.
  ~CFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
  }
  CFileSizeLimit(const CFileSizeLimit&) = delete;
  CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

 private:
  rlimit m_previous{};
  void (*m_previousHandler)(int) = nullptr;
};

TEST_F(ReplacementTest, AFullDiskLeavesThePreviousCommunicationWhole) {
  struct Case {
    const char* what;
    CommunicationPeriod period;
    rlim_t limit;
    const char* failing;
  };
  // The first limit, 204,800 bytes, has room for 4,654 calendar records of 44 bytes and part of
  // the next. The second, 50 bytes, is less than the 76 of the single RT_PROTO.TXT record.
  const std::vector<Case> cases = {
      // 73,049 calendar records, far more than one buffer holds: a write fails mid-file.
      {"while writing", {{1900, 1, 1}, {2099, 12, 31}}, 200 * 1024, "RT_CALEN.TXT"},
      // The first file's only record stays in the buffer until the file closes.
      {"at close", {{2003, 12, 14}, {2003, 12, 15}}, 50, "RT_PROTO.TXT"},
  };
  for (const Case& test : cases) {
    fs::remove_all(m_folder);
    fs::create_directory(m_folder);
    m_operator = ScriptedOperator{};
    m_timetable.SetPeriod(test.period.first, test.period.last);
    WritePreviousCommunication();
    const std::map<std::string, std::string> before = FolderContents(m_folder);
    ChooseInFolder(m_folder);
    {
      // The limit holds for the whole process, so it lasts just for the run: the earlier files are
      // written before it, and the checks come after it.
      const CFileSizeLimit full(test.limit);
      EXPECT_EQ(Generate(m_generator, m_timetable, 0, 1), 0) << test.what;
    }
    ASSERT_EQ(m_operator.messages.size(), 1u) << test.what;
    EXPECT_EQ(m_operator.messages[0].text, "Errore scrittura\n\n" + PathOf(test.failing).string());
    EXPECT_EQ(m_operator.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(m_operator.messages[0].caption, "Esportazione comunicazione Quorvex");
    // No later writer starts after the failure. In the second case this shows that a file is
    // closed and checked before the next one begins.
    EXPECT_EQ(StatusFiles().back(), test.failing) << test.what;
    EXPECT_EQ(FolderContents(m_folder), before) << test.what;
  }
}

TEST_F(ReplacementTest, AllEightReplaceThePreviousOnesAndNothingElseStays) {
  WritePreviousCommunication();
  // Owner access only, unlike what a new file gets under a usual umask, so the check at the end
  // can tell kept permissions from default ones.
  fs::permissions(PathOf("RT_PERIOD.TXT"), fs::perms::owner_read | fs::perms::owner_write);
  ChooseInFolder(m_folder);
  ASSERT_EQ(Generate(m_generator, m_timetable, 0, 1), 1);
  const std::map<std::string, std::string> after = FolderContents(m_folder);
  ASSERT_EQ(after.size(), 8u);
  for (const auto& [name, bytes] : after) {
    EXPECT_EQ(bytes.rfind("earlier", 0), std::string::npos) << name;
  }
  EXPECT_EQ(FileBytes("RT_CADEN.TXT").size(), 76u);
  // A replaced file keeps the permissions it had.
  EXPECT_EQ(fs::status(PathOf("RT_PERIOD.TXT")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

// SIGINT or SIGTERM while any writer runs ends the program with 128 + the signal, after the
// message set for it; the folder keeps the previous communication and no temporary file.
TEST_F(ReplacementTest, ASignalAtAnyWriterLeavesThePreviousCommunication) {
  const std::vector<std::string> writers = {
      "RT_PROTO.TXT", "RT_CADEN.TXT",       "RT_CALEN.TXT",  "RT_HDORA.TXT",
      "RT_DTORA.TXT", "RT_DTORA_TULMA.TXT", "RT_PERIOD.TXT", "FoglioRiepilogo.TXT"};
  textfile::CStagedFiles::SetInterruptMessage("interrotta");
  for (std::size_t w = 0; w < writers.size(); ++w) {
    const int signal = w % 2 == 0 ? SIGINT : SIGTERM;
    fs::remove_all(m_folder);
    fs::create_directory(m_folder);
    WritePreviousCommunication();
    const std::map<std::string, std::string> before = FolderContents(m_folder);
    int err[2];
    ASSERT_EQ(::pipe(err), 0);
    // The signal ends the process that receives it, so each run needs a child of its own. The
    // child works on a copy of the fixture, and the parent's operator and timetable stay as they
    // were.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::dup2(err[1], STDERR_FILENO);
      // A test run started in the background inherits SIGINT ignored, and an ignored signal
      // rightly stays ignored: the operator here can send it.
      ::signal(signal, SIG_DFL);
      m_operator.onStatus = [&](std::string_view status) {
        // The status text is sent as a writer starts, and raise delivers the signal to this thread
        // before it returns, so the interruption falls at a known point of the run.
        if (status == "Generazione " + writers[w]) {
          ::raise(signal);
        }
      };
      ChooseInFolder(m_folder);
      // If this call returns, the signal did not stop the run, and the exit code 0 below fails the
      // check in the parent. _exit skips the cleanup and the buffered output that the child has
      // copied from the parent.
      Generate(m_generator, m_timetable, 0, 1);
      ::_exit(0);
    }
    ::close(err[1]);
    std::string said;
    char buffer[256];
    // read returns 0 once the last write end is closed, which is why the parent has closed its own
    // copy above. Reading before waitpid also keeps the child from blocking on a full pipe.
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) {
      said.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(err[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The program must exit by itself; being killed by the signal would make WIFEXITED false. For
    // SIGINT, which is 2, the expected code is 130.
    ASSERT_TRUE(WIFEXITED(status)) << writers[w];
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << writers[w];
    EXPECT_EQ(said, signal == SIGINT ? "interrotta (SIGINT)\n" : "interrotta (SIGTERM)\n");
    EXPECT_EQ(FolderContents(m_folder), before) << writers[w];
  }
}

// When a file cannot be put in place at the end, the files already put in place get their
// previous content back: the folder holds the previous communication, never a mix.
TEST_F(ReplacementTest, AFileThatCannotBePutInPlaceUndoesTheOthers) {
  WritePreviousCommunication();
  // The name must be free when its writer runs, so that this step passes and the trouble appears
  // only when the files are put in place.
  fs::remove(PathOf("RT_PERIOD.TXT"));
  // While the last file is written, a folder takes the name of an earlier one.
  m_operator.onStatus = [this](std::string_view status) {
    if (status == "Generazione FoglioRiepilogo.TXT") {
      fs::create_directory(PathOf("RT_PERIOD.TXT"));
    }
  };
  ChooseInFolder(m_folder);
  EXPECT_EQ(Generate(m_generator, m_timetable, 0, 1), 0);
  ASSERT_EQ(m_operator.messages.size(), 1u);
  EXPECT_EQ(m_operator.messages[0].text, "Errore scrittura\n\n" + PathOf("RT_PERIOD.TXT").string());
  std::map<std::string, std::string> expected;
  for (const char* name : {"RT_PROTO.TXT", "RT_CADEN.TXT", "RT_CALEN.TXT", "RT_HDORA.TXT",
                           "RT_DTORA.TXT", "RT_DTORA_TULMA.TXT", "FoglioRiepilogo.TXT"}) {
    expected[name] = std::string("earlier ") + name + "\r\n";
  }
  expected["RT_PERIOD.TXT"] = "folder";
  EXPECT_EQ(FolderContents(m_folder), expected);
}

}  // namespace
}  // namespace fenwara::testing
