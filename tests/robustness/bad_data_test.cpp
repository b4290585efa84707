// Valid Jet files holding extreme but well-typed values, read by the real engine and written
// by the real writers. Each case has one defined result, checked against records written by
// hand from the record layouts.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/run_flow.h"
#include "jet/jet_engine.h"
#include "jet/test_files.h"
#include "output/communication_generator.h"
#include "source/source_reader.h"
#include "source/tavir_fixture.h"
#include "support/scripted_operator.h"
#include "text/cp1252.h"

namespace fenwara {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using text::Cp1252FromUtf8;

std::string Spaces(std::size_t n) {
  return std::string(n, ' ');
}

std::string Padded(const std::string& text, std::size_t width) {
  return text.size() < width ? text + Spaces(width - text.size()) : text;
}

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t end; (end = line.find(separator, start)) != std::string::npos; start = end + 1) {
    fields.push_back(line.substr(start, end - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

struct Conversion {
  RunOutcome outcome = RunOutcome::ReadFailed;
  std::vector<testing::ShownMessage> messages;
  std::map<std::string, std::vector<std::string>> records;  // by file name, CR LF removed
};

// The messages of a run, for a failing test's report.
std::string Shown(const Conversion& run) {
  std::string text;
  for (const auto& message : run.messages) {
    text += message.text + "\n--\n";
  }
  return text;
}

class BadDataTest : public ::testing::Test {
 protected:
  // Reads the fixture's database and writes the communication, "Regionale" being the one
  // passenger-service category and the other trains included.
  Conversion Convert() {
    const fs::path database = m_tavir.Write(m_dir / "tavir.mdb");
    if (m_patch) {
      m_patch(database);
    }
    const fs::path folder = m_dir / "out";
    fs::create_directories(folder);
    testing::ScriptedOperator screen;
    screen.sourceAnswers.push_back(database.string());
    screen.folderAnswers.push_back(folder.string());
    screen.parameters = [](CTimetable& timetable) -> std::optional<RunParameters> {
      timetable.AddPassengerCategory("Regionale");
      return RunParameters{NumberChanges::Ignored, OtherTrains::Included};
    };
    // These cases are about the data: a reader slowed down by a loaded machine must not be
    // taken for a hanging one.
    jet::EngineOptions options = testing::TestEngineOptions();
    options.stallLimit = std::chrono::seconds(120);
    jet::CJetEngine engine(options);
    CSourceReader reading(screen, engine);
    CCommunicationGenerator generation(screen, [] { return LocalDate{2020, 1, 10}; });
    Conversion result;
    result.outcome = RunConversion(screen, reading, generation);
    result.messages = screen.messages;
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes(std::istreambuf_iterator<char>(in), {});
      std::vector<std::string>& lines = result.records[entry.path().filename().string()];
      for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
           start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
      }
    }
    return result;
  }

  // The validity of the first train, with its contract and every transit keyed by it.
  void SetFirstTrainValidity(const std::string& from, const std::string& to) {
    m_tavir.Rows("Treni")[0][2] = from;
    m_tavir.Rows("Treni")[0][3] = to;
    m_tavir.Rows("AssociazioniDr")[0][2] = from;
    m_tavir.Rows("AssociazioniDr")[0][3] = to;
    for (json& row : m_tavir.Rows("Transiti")) {
      row[1] = from;
      row[2] = to;
    }
  }

  testing::ScratchDir m_dir;
  testing::TavirFixture m_tavir;
  std::function<void(const fs::path&)> m_patch;
};

constexpr int kIntMax = 2147483647;
constexpr int kIntMin = -2147483647 - 1;

// Ten-digit train numbers and metres at the ends of the 32-bit range: values wider than their
// fields. The writer stops where the first does not fit and says so; no record leaves its
// layout and the communication is not announced. (The summary sheet's totals of such values:
// the writer's own tests.)
TEST_F(BadDataTest, ExtremeNumbersStopTheWriterWhereTheyDoNotFitTheirFields) {
  m_tavir.Rows("Treni") = json::array(
      {{kIntMax, "REG", "2020-01-01", "2020-01-07", 1, "MI", "BG", kIntMax, -86400, kIntMax},
       {-5, "IC", "2020-01-04", "2020-01-05", 2, "BG", "MI", kIntMin, 86340, 90000}});
  m_tavir.Rows("AssociazioniDr") = json::array(
      {{"ZQ", kIntMax, "2020-01-01", "2020-01-07", "MI", "BG", kIntMax, 0, -86400, "MI", "TV"}});
  for (json& row : m_tavir.Rows("Transiti")) {
    row[0] = kIntMax;
  }
  const Conversion run = Convert();
  EXPECT_EQ(run.outcome, RunOutcome::GenerationNotCompleted);
  ASSERT_FALSE(run.messages.empty());
  EXPECT_EQ(run.messages.back().text,
            Cp1252FromUtf8("Errore nel file RT_HDORA.TXT: il campo \"metri\" del treno "
                           "2147483647 non entra nel suo spazio del tracciato.\n\nLa generazione "
                           "della comunicazione è interrotta."));
  // No file of the stopped communication is put in place, neither before the writer nor after.
  EXPECT_TRUE(run.records.empty()) << run.records.begin()->first;
}

// Validity from the first to the last day a Jet date can hold: the train runs on the days of
// the period its vector marks, and its contract, keyed by the same dates, attaches.
TEST_F(BadDataTest, ValidityAtTheEdgesOfTheJetCalendarKeepsItsRunningDaysAndContract) {
  SetFirstTrainValidity("0100-01-01", "9999-12-31");
  const Conversion run = Convert();
  ASSERT_EQ(run.outcome, RunOutcome::Completed) << Shown(run);
  // Vector 1110011 over 1 to 7 January 2020 for train 0, 0001100 for train 1; the one
  // cadence, UNICA.
  const std::vector<std::string> period = {
      "0163000000"
      "UNICA     "
      "20200101"
      "20200101"
      "0",
      "0163000000"
      "UNICA     "
      "20200102"
      "20200102"
      "0",
      "0163000000"
      "UNICA     "
      "20200103"
      "20200103"
      "0",
      "0163000000"
      "UNICA     "
      "20200106"
      "20200106"
      "0",
      "0163000000"
      "UNICA     "
      "20200107"
      "20200107"
      "0",
      "0163000001"
      "UNICA     "
      "20200104"
      "20200104"
      "0",
      "0163000001"
      "UNICA     "
      "20200105"
      "20200105"
      "0"};
  EXPECT_EQ(run.records.at("RT_PERIOD.TXT"), period);
  // Contracted passenger train: flag 0001 and the contract's 30000 metres and 30 minutes.
  EXPECT_EQ(run.records.at("RT_HDORA.TXT").at(0).substr(40, 32),
            "0001"
            "0000"
            "00052000"
            "0061"
            "00030000"
            "0030");
  EXPECT_EQ(run.records.at("RT_DTORA.TXT").size(), 3u);
}

// Replaces every stored copy of one date value in a file, as no Jet writer of ours would
// write a date outside years 100 to 9999; returns how many it replaced.
int ReplaceDate(const fs::path& file, double from, double to) {
  std::string bytes = testing::ReadBytes(file);
  const std::string pattern(reinterpret_cast<const char*>(&from), sizeof from);
  const std::string replacement(reinterpret_cast<const char*>(&to), sizeof to);
  int count = 0;
  for (std::size_t at = 0; (at = bytes.find(pattern, at)) != std::string::npos; at += 8) {
    bytes.replace(at, 8, replacement);
    ++count;
  }
  testing::WriteBytes(file, bytes);
  return count;
}

// Dates past the Jet calendar (31 December 99, 1 January 10000) split into no date at all: the
// train has no running day, but its key, the same on every table, still finds its contract and
// transits.
TEST_F(BadDataTest, ValidityOutsideTheJetCalendarGivesNoRunningDayAndKeepsTheKey) {
  // 3 and 4 February 1901, days 400 and 401 of the Jet calendar, stand in for the bad dates.
  SetFirstTrainValidity("1901-02-03", "1901-02-04");
  m_patch = [](const fs::path& file) {
    EXPECT_EQ(ReplaceDate(file, 400.0, -657435.0), 5);
    EXPECT_EQ(ReplaceDate(file, 401.0, 2958466.0), 5);
  };
  const Conversion run = Convert();
  ASSERT_EQ(run.outcome, RunOutcome::Completed) << Shown(run);
  EXPECT_EQ(run.records.at("RT_PERIOD.TXT"), (std::vector<std::string>{"0163000001"
                                                                       "UNICA     "
                                                                       "20200104"
                                                                       "20200104"
                                                                       "0",
                                                                       "0163000001"
                                                                       "UNICA     "
                                                                       "20200105"
                                                                       "20200105"
                                                                       "0"}));
  EXPECT_EQ(run.records.at("RT_HDORA.TXT").at(0).substr(40, 4), "0001");
  EXPECT_EQ(run.records.at("RT_DTORA.TXT").size(), 3u);
  EXPECT_EQ(Split(run.records.at("FoglioRiepilogo.TXT").at(1), '\t').at(17), "0");
}

// A running-day vector fills a working buffer of 1024 bytes: 1023 characters are read whole,
// one more is refused with the column's message and the reading stops there.
TEST_F(BadDataTest, AVectorOf1023CharactersIsReadAndALongerOneIsRefused) {
  // 1 January 2020 to 19 October 2022: 366 + 365 + 292 = 1023 days.
  m_tavir.Rows("orario")[0] = {"2020-01-01", "2022-10-19"};
  m_tavir.Rows("Treni")[0][3] = "2022-10-19";
  m_tavir.Rows("VettoriCircola")[0][1] = std::string(1023, '1');
  Conversion run = Convert();
  ASSERT_EQ(run.outcome, RunOutcome::Completed) << Shown(run);
  const std::vector<std::string>& period = run.records.at("RT_PERIOD.TXT");
  ASSERT_EQ(period.size(), 1023u + 2u);
  EXPECT_EQ(period.front(),
            "0163000000"
            "UNICA     "
            "20200101"
            "20200101"
            "0");
  EXPECT_EQ(period[1022],
            "0163000000"
            "UNICA     "
            "20221019"
            "20221019"
            "0");

  m_tavir.Rows("VettoriCircola")[0][1] = std::string(1024, '1');
  run = Convert();
  EXPECT_EQ(run.outcome, RunOutcome::CompletedFromIncompleteRead);
  ASSERT_FALSE(run.messages.empty());
  EXPECT_TRUE(
      run.messages[0].text.starts_with(Cp1252FromUtf8("Errore campo (#4) Testo troppo "
                                                      "lungo\n\nSELECT Treni.Treno")))
      << run.messages[0].text;
  EXPECT_EQ(run.messages[0].icon, MessageIcon::Error);
}

// Station names with every letter of code page 1252 beyond ASCII arrive as those bytes; a
// letter the code page lacks becomes a question mark; empty texts stay empty.
TEST_F(BadDataTest, StationNamesKeepEveryCodePageLetterAndEmptyTextsStayEmpty) {
  const std::string first = "ƒˆŠŒŽšœžŸªµºÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚ";
  const std::string second = "ÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿ";
  m_tavir.Rows("Stazioni") = json::array({{"MI", first}, {"BG", second}, {"TV", "Ωmega Жuk"}});
  m_tavir.Rows("Classifica")[1][1] = "";
  const Conversion run = Convert();
  ASSERT_EQ(run.outcome, RunOutcome::Completed) << Shown(run);
  const std::vector<std::string>& hdora = run.records.at("RT_HDORA.TXT");
  ASSERT_EQ(hdora.size(), 2u);
  EXPECT_EQ(hdora[0].substr(109), Padded(Cp1252FromUtf8(first + " / " + second), 120));
  // The second train's category is empty: ten blanks where its code goes.
  EXPECT_EQ(hdora[1].substr(72, 11), Spaces(10) + " ");
  const std::vector<std::string>& dtora = run.records.at("RT_DTORA.TXT");
  ASSERT_EQ(dtora.size(), 3u);
  // Station code, then 6 zeros and 10 blanks, then the name in 40 columns.
  EXPECT_EQ(dtora[1].substr(14, 10 + 16 + 40),
            Padded("TV", 10) + "000000" + Spaces(10) + Padded("?mega ?uk", 40));
  EXPECT_EQ(dtora[0].substr(40, 40), Padded(Cp1252FromUtf8(first), 40));
}

// Jet compares texts ignoring case, so a station code stored in upper and lower case joins
// twice: each train touching it is read twice, with the same key. Contract and transits go to
// the first train of a key; the second keeps none.
TEST_F(BadDataTest, AStationCodeInTwoCasesReadsItsTrainsTwiceAndDetailsGoToTheFirst) {
  m_tavir.Rows("Stazioni").push_back({"mi", "milano minuscolo"});
  const Conversion run = Convert();
  ASSERT_EQ(run.outcome, RunOutcome::Completed) << Shown(run);
  const std::vector<std::string>& hdora = run.records.at("RT_HDORA.TXT");
  ASSERT_EQ(hdora.size(), 4u);
  std::multiset<std::string> routes;
  for (const std::string& record : hdora) {
    routes.insert(record.substr(10, 5) + " " + record.substr(109));
  }
  EXPECT_EQ(routes,
            (std::multiset<std::string>{"02301 " + Padded("Milano Centrale / Bergamo", 120),
                                        "02301 " + Padded("milano minuscolo / Bergamo", 120),
                                        "00010 " + Padded("Bergamo / Milano Centrale", 120),
                                        "00010 " + Padded("Bergamo / milano minuscolo", 120)}));
  // The transit at MI joins both names too: four transits, all on the first 2301.
  const std::vector<std::string>& dtora = run.records.at("RT_DTORA.TXT");
  ASSERT_EQ(dtora.size(), 4u);
  const std::string firstTwin = hdora[0].substr(10, 5) == "02301" ? "000000" : "000001";
  for (const std::string& record : dtora) {
    EXPECT_EQ(record.substr(4, 6), firstTwin) << record;
  }
  int contracted = 0;
  for (const std::string& record : hdora) {
    contracted += record.substr(40, 4) == "0001" ? 1 : 0;
  }
  EXPECT_EQ(contracted, 1);
}

// One train with ten thousand transits, as many as the transit number's four digits hold: all
// are written, in their order.
TEST_F(BadDataTest, OneTrainWithTenThousandTransitsIsWrittenWhole) {
  json transits = json::array();
  constexpr int kTransits = 10000;
  const char* stations[] = {"MI", "TV", "BG"};
  for (int progr = 1; progr <= kTransits; ++progr) {
    transits.push_back({2301, "2020-01-01", "2020-01-07", "MI", "BG", progr, stations[progr % 3],
                        progr * 60, progr * 60, progr, "F"});
  }
  m_tavir.Rows("Transiti") = transits;
  const Conversion run = Convert();
  ASSERT_EQ(run.outcome, RunOutcome::Completed) << Shown(run);
  const std::vector<std::string>& dtora = run.records.at("RT_DTORA.TXT");
  ASSERT_EQ(dtora.size(), static_cast<std::size_t>(kTransits));
  // Index 9999; progr 10000 stops at TV (10000 % 3 == 1) after 10000 metres, arriving at
  // second 600000, minute 1360 of its day, 22:40; the last transit has no departure.
  EXPECT_EQ(dtora.back(),
            "0163000000"
            "9999" +
                std::string("") + Padded("TV", 10) + "000000" + Spaces(10) +
                Padded("Treviglio", 40) + Spaces(40) + "00010000" +
                "2240"
                "9999"
                "000");
}

}  // namespace
}  // namespace fenwara
