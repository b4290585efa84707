// Folders no converter writes: special files under the files' names, lines without end, floods
// of NUL bytes. The check runs in a child process so that a hang or a growing buffer is caught
// (an alarm, the child's peak memory) instead of stalling or swelling the test run.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "check/check_texts.h"
#include "check/communication_check.h"
#include "hand_made_communication.h"
#include "text/cp1252.h"

namespace fenwara::check {
namespace {

using testing::HandMadeCommunication;
using testing::ScratchFolder;

namespace fs = std::filesystem;

constexpr long kMaxGrowthKiB = 64 * 1024;
// The facts of a million trains, every number six digits can write, or of as many as the check
// keeps with every other store full.
constexpr long kMillionTrainsGrowthKiB = 100 * 1024;
constexpr unsigned kAlarmSeconds = 120;  // far above the few seconds of the largest case
#if FENWARA_LARGE_TESTS
// Running days of one train, far past those the check keeps (390 MB of records), and what the
// check may grow by for them: far below the 40 MB they would take at 4 bytes a day.
constexpr std::int64_t kManyRunningDays = 10000000;
constexpr long kFlatGrowthKiB = 16 * 1024;
#endif

struct ChildRun {
  bool exited = false;
  std::string report;  // UTF-8
  long peakKiB = 0;
};

// The check of the folder in a child process: its report, and its peak resident memory.
ChildRun CheckInChild(const fs::path& folder) {
  ChildRun run;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    return run;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    ::alarm(kAlarmSeconds);
    const std::string report = CCommunicationCheck(folder.string()).Report();
    std::size_t written = 0;
    while (written < report.size()) {
      const ssize_t n = ::write(pipeEnds[1], report.data() + written, report.size() - written);
      if (n <= 0) {
        ::_exit(3);
      }
      written += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string cp1252;
  char block[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], block, sizeof block)) != 0;) {
    if (n < 0) {
      break;
    }
    cp1252.append(block, static_cast<std::size_t>(n));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
    run.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakKiB = usage.ru_maxrss;
  }
  run.report = text::Utf8FromCp1252(cp1252);
  return run;
}

// This process's resident memory now, which the child starts with. Not its peak: an earlier
// case may have taken this process far above what it holds now, and a growth measured from
// there would hide as much of the child's.
long OwnResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long sizePages = 0;
  long residentPages = 0;
  statm >> sizePages >> residentPages;
  return residentPages * (::sysconf(_SC_PAGESIZE) / 1024);
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file of NUL bytes without a line end; sparse, so the disk holds nothing of it.
void NulFlood(const fs::path& path, off_t size) {
  fs::remove(path);
  std::ofstream(path, std::ios::binary).close();
  ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

struct HostileCase {
  const char* name;
  std::function<void(const fs::path& folder)> spoil;
  // Lines the report must hold (the file's fault and its summary line).
  std::vector<std::string> reported;
  // What the check may add to the memory it starts with.
  long maxGrowthKiB = kMaxGrowthKiB;
};

void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.name;
}

class HostileFolder : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFolder, GivesOneFaultWithoutHangingOrGrowing) {
  const HostileCase& c = GetParam();
  ScratchFolder folder;
  HandMadeCommunication().Write(folder.Path());
  c.spoil(folder.Path());
  const long ownResident = OwnResidentKiB();
  ASSERT_GT(ownResident, 0);
  const ChildRun run = CheckInChild(folder.Path());
  ASSERT_TRUE(run.exited) << "the check did not end by itself";
  // The child starts with this process's pages; what it adds is the check's own.
  EXPECT_LT(run.peakKiB - ownResident, c.maxGrowthKiB) << run.peakKiB << " KiB";
  RecordProperty("peak_growth_kib", std::to_string(run.peakKiB - ownResident));
  for (const std::string& line : c.reported) {
    EXPECT_NE(run.report.find(line + "\n"), std::string::npos) << line << "\n" << run.report;
  }
}

// The largest folders, hundreds of MB, are built only with the large tests (not in the
// sanitizer build, whose shadow memory and freed-block quarantine are no measure of the check's).
#if FENWARA_LARGE_TESTS
// A file of `count` lines, each made by `line` from its index, with CR LF line ends; written as
// it is made, so that the test's own memory does not hold the file.
void WriteLines(const fs::path& path, std::int64_t count,
                const std::function<void(std::int64_t index, std::string& line)>& line) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string text;
  for (std::int64_t i = 0; i < count; ++i) {
    line(i, text);
    out << text << "\r\n";
  }
}

// Every store of the check filled at once: a million trains in RT_HDORA.TXT (the first 300000
// sound and contracted, 70000 routes), RT_DTORA_TULMA.TXT (with RT_DTORA.TXT missing, so that it
// gives the station names: 120000 codes), RT_PERIOD.TXT (each of the first 300000 trains with a
// day twice, the second listed apart) and the sheet (the first 300000 rows with a section,
// 32768 station names, and a relation each). Trains past the first 300000 have minimal
// records: the check keeps nothing of them but their sequence numbers.
void FillEveryStore(const fs::path& folder) {
  constexpr std::int64_t kTrains = 1000000;
  constexpr std::int64_t kKept = 300000;
  const HandMadeCommunication communication;
  const auto& files = communication.files;
  const std::string header = files.at("RT_HDORA.TXT").front();
  WriteLines(folder / "RT_HDORA.TXT", kTrains, [&](std::int64_t i, std::string& line) {
    // The first train whose facts are not kept has a sound header but a field wrong: it is
    // judged still.
    if (i > kKept) {
      line = "0163" + SeqText(i);
      return;
    }
    line = header;
    line.replace(4, 6, SeqText(i));
    if (i == kKept) {
      line.replace(40, 4, "0002");
    }
    if (i < 70000) {
      const std::string route = "Origine " + std::to_string(i) + " / Valle";
      line.replace(109, 120, route + std::string(120 - route.size(), ' '));
    }
  });
  fs::remove(folder / "RT_DTORA.TXT");
  const std::string transit = files.at("RT_DTORA_TULMA.TXT").back();
  WriteLines(folder / "RT_DTORA_TULMA.TXT", kTrains, [&](std::int64_t i, std::string& line) {
    if (i >= 120000) {
      line = "0163" + SeqText(i);
      return;
    }
    line = transit;
    line.replace(4, 6, SeqText(i));
    const std::string code = "C" + std::to_string(i);
    line.replace(14, 10, code + std::string(10 - code.size(), ' '));
  });
  const std::string day = files.at("RT_PERIOD.TXT").front();
  WriteLines(folder / "RT_PERIOD.TXT", kKept * 2 + (kTrains - kKept),
             [&](std::int64_t i, std::string& line) {
               if (i >= kKept * 2) {
                 line = "0163" + SeqText(i - kKept);
                 return;
               }
               line = day;
               line.replace(4, 6, SeqText(i / 2));
             });
  const std::vector<std::string>& sheet = files.at("FoglioRiepilogo.TXT");
  WriteLines(folder / "FoglioRiepilogo.TXT", kTrains + 1, [&](std::int64_t i, std::string& line) {
    if (i == 0) {
      line = sheet.front();
      return;
    }
    const std::int64_t train = i - 1;
    if (train >= kKept) {
      line = "x";
      return;
    }
    // The last 32768 rows kept start at stations of their own: the names fill their pool at
    // the end of the rows kept, every other row keeps its section.
    const std::string from =
        train >= kKept - 32768 ? "Stazione " + std::to_string(train) : std::string("Collina");
    line = std::to_string(train) + "\t3456\t\t\tRegionale\tRegione Lendra\tOrigine " +
           std::to_string(train) + " / Valle\t8:05\t8:45\t" + from +
           "\tValle\t8:21\t8:45\t12,345\t40m\t10,000\t35m\t2\t20,000\t1h "
           "10m\t31/01/2020 - 01/02/2020\t1\t1";
  });
}

// One train with millions of records of one day: the day once, and the copies listed apart
// until their bound.
void RunningDaysWithoutEnd(const fs::path& folder) {
  const std::string day = HandMadeCommunication().files.at("RT_PERIOD.TXT").front();
  WriteLines(folder / "RT_PERIOD.TXT", kManyRunningDays,
             [&](std::int64_t, std::string& line) { line = day; });
}
#endif

const HostileCase kHostileCases[] = {
    {"Fifo",
     [](const fs::path& folder) {
       fs::remove(folder / "RT_PERIOD.TXT");
       ASSERT_EQ(::mkfifo((folder / "RT_PERIOD.TXT").c_str(), 0600), 0);
     },
     {"RT_PERIOD.TXT: è una FIFO (pipe con nome), non un file",
      "RT_PERIOD.TXT: 0 record, 1 errore"}},
    {"LinkToDevZero",
     [](const fs::path& folder) {
       fs::remove(folder / "RT_PERIOD.TXT");
       fs::create_symlink("/dev/zero", folder / "RT_PERIOD.TXT");
     },
     {"RT_PERIOD.TXT: è un dispositivo a caratteri, non un file",
      "RT_PERIOD.TXT: 0 record, 1 errore"}},
    {"Directory",
     [](const fs::path& folder) {
       fs::remove(folder / "RT_PERIOD.TXT");
       fs::create_directory(folder / "RT_PERIOD.TXT");
     },
     {"RT_PERIOD.TXT: è una cartella, non un file", "RT_PERIOD.TXT: 0 record, 1 errore"}},
    {"LinkToADirectory",
     [](const fs::path& folder) {
       fs::remove(folder / "RT_CALEN.TXT");
       fs::create_directory_symlink(fs::temp_directory_path(), folder / "RT_CALEN.TXT");
     },
     {"RT_CALEN.TXT: è una cartella, non un file", "RT_CALEN.TXT: 0 record, 1 errore"}},
    {"Socket",
     [](const fs::path& folder) {
       fs::remove(folder / "RT_CADEN.TXT");
       const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
       ASSERT_GE(fd, 0);
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       const std::string path = (folder / "RT_CADEN.TXT").string();
       ASSERT_LT(path.size(), sizeof address.sun_path);
       std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
       EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
       ::close(fd);
     },
     {"RT_CADEN.TXT: è un socket, non un file", "RT_CADEN.TXT: 0 record, 1 errore"}},
    {"LineWithoutEnd",
     [](const fs::path& folder) {
       WriteBytes(folder / "RT_DTORA.TXT", std::string(8 * 1024 * 1024, 'x'));
     },
     {"RT_DTORA.TXT:1:65537: riga più lunga di 65536 byte, non letta fino al suo fine riga",
      "RT_DTORA.TXT: 1 record, 1 errore"}},
    {"NulFloodWithoutLineEnd",
     [](const fs::path& folder) { NulFlood(folder / "RT_HDORA.TXT", off_t{300} << 20); },
     {"RT_HDORA.TXT:1:65537: riga più lunga di 65536 byte, non letta fino al suo fine riga",
      "RT_HDORA.TXT: 1 record, 1 errore"}},
    {"NulFloodInLines",
     [](const fs::path& folder) {
       // 229 NUL bytes a line, an RT_HDORA.TXT record's length: its bytes are one fault a
       // line, its missing prefix the other.
       std::string line(229, '\0');
       line += "\r\n";
       std::string flood;
       for (int i = 0; i < 20000; ++i) {
         flood += line;
       }
       WriteBytes(folder / "RT_HDORA.TXT", flood);
     },
     {"RT_HDORA.TXT:1:1: carattere di controllo 0x00 (229 nella riga)",
      "RT_HDORA.TXT: 20000 record, 40000 errori"}},
    {"HeaderRepeated",
     [](const fs::path& folder) {
       // Each copy is a sound header with a number already used: a fault, and no new train.
       HandMadeCommunication communication;
       std::vector<std::string>& headers = communication.files["RT_HDORA.TXT"];
       headers.insert(headers.begin() + 1, 200000, headers.front());
       communication.Write(folder);
     },
     {"RT_HDORA.TXT:2:5: numero progressivo 000000 non crescente (precedente 000000)",
      "RT_HDORA.TXT: 200002 record, 200000 errori"}},
    {"HeadersOfAMillionTrains",
     [](const fs::path& folder) {
       // Every number six digits can write, each a train of its own: the facts of a million
       // trains (12 MB of records cut after the sequence number).
       std::string headers;
       headers.reserve(std::size_t{12} * 1000000);
       for (std::int64_t seq = 0; seq < 1000000; ++seq) {
         headers += "0163" + SeqText(seq) + "\r\n";
       }
       WriteBytes(folder / "RT_HDORA.TXT", headers);
     },
     {"RT_HDORA.TXT:1:11: record di 10 caratteri invece di 229",
      "RT_HDORA.TXT: 1000000 record, 1000000 errori",
      "FoglioRiepilogo.TXT:4:1: mancano le righe dal treno 000002: RT_HDORA.TXT ha 1000000 treni"},
     kMillionTrainsGrowthKiB},
#if FENWARA_LARGE_TESTS
    {"EveryStoreFull",
     FillEveryStore,
     {"RT_HDORA.TXT:65537:110: avviso: più di 65536 relazioni diverse: da questo treno la "
      "RELAZIONE di FoglioRiepilogo.TXT è confrontata solo per le relazioni già incontrate",
      "RT_HDORA.TXT:300001:5: avviso: più di 300000 treni: da questo treno gli altri file sono "
      "confrontati con RT_HDORA.TXT solo per i treni già incontrati",
      "RT_PERIOD.TXT:500002:21: avviso: giorni di circolazione oltre il limite del controllo: da "
      "questo treno GIORNI, KM TOT., DURATA TOT., PERIODO e i giorni dei mesi di "
      "FoglioRiepilogo.TXT sono confrontati solo per i treni di cui sono stati tenuti tutti i "
      "giorni",
      "FoglioRiepilogo.TXT:300000:73: avviso: più di 300000 tratte contrattuali o di 32768 "
      "stazioni che le delimitano: da questa riga le etichette della regione di "
      "RT_DTORA_TULMA.TXT sono confrontate solo con le tratte già incontrate",
      "FoglioRiepilogo.TXT:65538:39: avviso: più di 65536 relazioni diverse nelle righe: da "
      "questa riga il verso della RELAZIONE è confrontato solo per le relazioni già incontrate",
      "RT_HDORA.TXT:300001:41: indicatore di treno contrattualizzato: atteso \"0000\" o "
      "\"0001\", trovato \"0002\"",
      "RT_HDORA.TXT: 1000000 record, 700000 errori", "RT_DTORA.TXT: mancante",
      "RT_PERIOD.TXT: 1300000 record, 1000000 errori"},
     kMillionTrainsGrowthKiB},
    {"RunningDaysWithoutEnd",
     RunningDaysWithoutEnd,
     {"RT_PERIOD.TXT:250002:21: avviso: giorni di circolazione oltre il limite del controllo: da "
      "questo treno GIORNI, KM TOT., DURATA TOT., PERIODO e i giorni dei mesi di "
      "FoglioRiepilogo.TXT sono confrontati solo per i treni di cui sono stati tenuti tutti i "
      "giorni",
      "RT_PERIOD.TXT: 10000000 record, 9999999 errori"},
     kFlatGrowthKiB},
#endif
    {"RoutesAllDifferent",
     [](const fs::path& folder) {
       // Sound headers, each with a route of its own: past the routes kept, one notice.
       HandMadeCommunication communication;
       std::vector<std::string>& headers = communication.files["RT_HDORA.TXT"];
       const std::string second = headers.back();
       headers.pop_back();
       std::string header = headers.front();
       for (std::int64_t seq = 3; seq < 70000; ++seq) {
         const std::string route = "Origine " + std::to_string(seq) + " / Valle";
         header.replace(4, 6, SeqText(seq));
         header.replace(109, 120, route + std::string(120 - route.size(), ' '));
         headers.push_back(header);
       }
       headers.insert(headers.begin() + 1, second);
       communication.Write(folder);
     },
     {"RT_HDORA.TXT:65537:110: avviso: più di 65536 relazioni diverse: da questo treno la "
      "RELAZIONE di FoglioRiepilogo.TXT è confrontata solo per le relazioni già incontrate",
      "RT_HDORA.TXT: 69999 record, nessun errore"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostileFolder, ::testing::ValuesIn(kHostileCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace fenwara::check
