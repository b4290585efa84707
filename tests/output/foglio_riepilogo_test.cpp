/*
 * Checks the tab-separated summary, first as single formatted rows and then as the file the
 * generator writes. The row tests pass a train, its contract or a null pointer, the relation and
 * the month cells already joined; the writer tests fill a timetable, write the file into the test
 * folder and compare its content, with status texts and progress in some. The period of the
 * timetable decides the month columns, and the number given to OtherTrainsOf decides whether
 * trains outside the passenger categories get a row.
 */
#include "output/foglio_riepilogo.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>

#include "output_fixture.h"

namespace fenwara::testing {
namespace {

// The 21 fixed columns. There is no tab at the end because each month column brings its own in
// front.
const std::string kHeader =
    "NRO\tTRENO1\tTRENO2\tTRENO3\tCLASSIFICA\tCONTRATTO\tRELAZIONE\tORARIO_P\tORARIO_A\tINIZIO\t"
    "FINE\tORA_INIZIO\tORA_FINE\tKM\tDURATA\tKM CONTR.\tDURATA CONTR.\tGIORNI\tKM TOT.\t"
    "DURATA TOT.\tPERIODO";

TEST(SummaryRow, ContractedTrainWithoutRunningDaysHasZeroTotals) {
  // No departure is given, so the duration is the 3,000 minutes of the arrival, shown as 50h 00m.
  CTrain train({.number = 12, .category = "Regionale", .metres = 500, .arrivalSecs = 3000 * 60},
               {});
  train.SetContract(100000, At(7, 5), At(7, 50), "Alfa Centrale", "Beta", "A", "B");
  // The totals are the contracted values times the running days, here zero. With no day to show,
  // the period column reads 99/99/9999 - 00/00/0000.
  EXPECT_EQ(output::FormatSummaryRow(4, train, &*train.Contract(), "ALFA / BETA", "\t0"),
            "4\t12\t\t\tRegionale\tRegione Lendra\tALFA / BETA\t\t\tAlfa Centrale\tBeta\t7:05\t"
            "7:50\t0,500\t50h 00m\t100,000\t45m\t0\t0,000\t0m\t99/99/9999 - 00/00/0000\t0");
  // The same train outside the contract shows none of the contract's values.
  EXPECT_EQ(output::FormatSummaryRow(4, train, nullptr, "ALFA / BETA", ""),
            "4\t12\t\t\tRegionale\tN.C.\tALFA / BETA\t\t\t\t\t\t\t0,500\t50h 00m\t0\t\t0\t0\t\t"
            "99/99/9999 - 00/00/0000");
  // Negative contracted metres times no day are zero metres: 0,000, not -0,000.
  train.SetContract(-2500, At(7, 5), At(7, 50), "Alfa Centrale", "Beta", "A", "B");
  EXPECT_EQ(output::FormatSummaryRow(4, train, &*train.Contract(), "ALFA / BETA", ""),
            "4\t12\t\t\tRegionale\tRegione Lendra\tALFA / BETA\t\t\tAlfa Centrale\tBeta\t7:05\t"
            "7:50\t0,500\t50h 00m\t-2,500\t45m\t0\t0,000\t0m\t99/99/9999 - 00/00/0000");
}

TEST(SummaryRow, LongTextsAreWrittenWhole) {
  CTrain train({.category = std::string(300, 'C')}, {});
  train.SetContract(0, 0, 0, std::string(200, 'F'), std::string(200, 'T'), "", "");
  const std::string relation(700, 'R');
  const std::string months = std::string(1500, '\t');
  const std::string row = output::FormatSummaryRow(0, train, &*train.Contract(), relation, months);
  EXPECT_NE(row.find(std::string(300, 'C')), std::string::npos);
  EXPECT_NE(row.find(relation), std::string::npos);
  EXPECT_NE(row.find("\t" + std::string(200, 'F') + "\t" + std::string(200, 'T') + "\t"),
            std::string::npos);
  EXPECT_EQ(row.substr(row.size() - months.size()), months);
}

class FoglioRiepilogoWriterTest : public OutputFolderTest {
 protected:
  void SetUp() override {
    OutputFolderTest::SetUp();
    // From December to June, which gives seven month columns; the first and last months count
    // although the period covers just part of them.
    m_timetable.SetPeriod({2019, 12, 15}, {2020, 6, 13});
    m_timetable.AddPassengerCategory("Regionale");
    CTrain& contracted = AddTestTrain(m_timetable, 3456, "Regionale", "11", "ALFA", "BETA");
    contracted.SetContract(100000, At(7, 5), At(7, 50), "Alfa Centrale", "Beta", "A1", "B1");
    contracted.AddTransit(1, "A1", "Alfa Centrale", At(8, 0), At(8, 5), 0, 'F');
    contracted.AddTransit(2, "B1", "Beta", At(8, 40), At(8, 45), 1000, 'F');
    AddTestTrain(m_timetable, 77, "Merci", "", "BETA", "ALFA");
    // Each character of the vector is one day from the start of the period: 17 zeros lead from 15
    // December to a single run on 1 January 2020. The one transit is first and last stop at once,
    // so the row shows the departure 0:01 before the arrival 23:59.
    AddTestTrain(m_timetable, 88, "Regionale", std::string(17, '0') + "1", "BETA", "ALFA")
        .AddTransit(1, "B1", "Beta", At(23, 59), At(0, 1), 0, 'F');
  }

  CTimetable m_timetable;
};

TEST_F(FoglioRiepilogoWriterTest, WritesTheHeaderAndOneRowPerWrittenTrain) {
  // Train 77 gets no row but keeps its place: the row numbers go from 0 to 2 and the progress
  // counts three trains. 45 minutes for 2 days are 90, shown as 1h 30m, while exactly 60 stay 60m.
  ASSERT_EQ(Written(m_generator.WriteFoglioRiepilogo(Folder(), m_timetable, OtherTrainsOf(1))), 1);
  EXPECT_EQ(
      FileBytes("FoglioRiepilogo.TXT"),
      CrLfLines(
          {kHeader + "\tDic19\tGen20\tFeb20\tMar20\tApr20\tMag20\tGiu20",
           "0\t3456\t\t\tRegionale\tRegione Lendra\tALFA / BETA\t8:05\t8:40\tAlfa Centrale\t"
           "Beta\t7:05\t7:50\t1,000\t60m\t100,000\t45m\t2\t200,000\t1h 30m\t"
           "15/12/2019 - 16/12/2019\t2\t0\t0\t0\t0\t0\t0",
           "2\t88\t\t\tRegionale\tN.C.\tALFA / BETA\t0:01\t23:59\t\t\t\t\t1,000\t60m\t0\t\t1\t"
           "0\t\t01/01/2020\t0\t1\t0\t0\t0\t0\t0"}));
  EXPECT_EQ(m_operator.statusTexts, std::vector<std::string>{"Generazione FoglioRiepilogo.TXT"});
  EXPECT_EQ(m_operator.progress, (std::vector<int>{0, 33, 66, 100}));
}

// Kilometres and times at the ends of the 32-bit range, over several days: the totals are
// computed without overflow.
TEST_F(FoglioRiepilogoWriterTest, TotalsOfExtremeValuesDoNotOverflow) {
  CTimetable timetable;
  timetable.SetPeriod({2020, 1, 1}, {2020, 1, 7});
  timetable.AddPassengerCategory("Regionale");
  // The train runs on five of the seven days: 5 times 2,147,483,647 metres is 10,737,418,235, past
  // the 32-bit range. The contract's -86,400 seconds are -1,440 minutes, or -7,200 in all, and
  // negative durations stay in minutes.
  TrainHeader header = TestHeader(2147483647, "Regionale", "11111");
  header.metres = 2147483647;
  CTrain& train = timetable.AddTrain(header);
  train.SetContract(2147483647, 0, -86400, "A", "B", "A", "B");
  ASSERT_EQ(Written(m_generator.WriteFoglioRiepilogo(Folder(), timetable, OtherTrainsOf(0))), 1);
  const std::vector<std::string> rows = RecordsOf(FileBytes("FoglioRiepilogo.TXT"));
  ASSERT_EQ(rows.size(), 2u);
  // Starts with one empty field and adds one per tab, so empty columns keep their positions and
  // the indexes match the header.
  std::vector<std::string> fields(1);
  for (const char c : rows[1]) {
    if (c == '\t') {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  ASSERT_GE(fields.size(), 20u);
  EXPECT_EQ(fields[1], "2147483647");
  EXPECT_EQ(fields[13], "2147483,647");
  EXPECT_EQ(fields[15], "2147483,647");
  EXPECT_EQ(fields[16], "-1440m");
  EXPECT_EQ(fields[17], "5");
  EXPECT_EQ(fields[18], "10737418,235");
  EXPECT_EQ(fields[19], "-7200m");
}

TEST_F(FoglioRiepilogoWriterTest, IncludedNonPassengerTrainsAreNotContracted) {
  ASSERT_EQ(Written(m_generator.WriteFoglioRiepilogo(Folder(), m_timetable, OtherTrainsOf(0))), 1);
  const std::vector<std::string> rows = RecordsOf(FileBytes("FoglioRiepilogo.TXT"));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2],
            "1\t77\t\t\tMerci\tN.C.\tALFA / BETA\t\t\t\t\t\t\t1,000\t60m\t0\t\t0\t0\t\t"
            "99/99/9999 - 00/00/0000\t0\t0\t0\t0\t0\t0\t0");
}

TEST_F(FoglioRiepilogoWriterTest, WithoutAUsablePeriodThereAreNoMonthColumns) {
  const CCalendarDate unreadable = CCalendarDate::Invalid();
  const std::optional<CommunicationPeriod> periods[] = {
      std::nullopt,  // the period step found nothing
      CommunicationPeriod{{2019, 12, 15}, unreadable},
      CommunicationPeriod{unreadable, {2020, 6, 13}},
  };
  for (std::size_t p = 0; p < std::size(periods); ++p) {
    CTimetable timetable;
    // The first round does not call SetPeriod; the other two have one unreadable end. In all three
    // the rows lose their month cells along with the header.
    if (periods[p]) {
      timetable.SetPeriod(periods[p]->first, periods[p]->last);
    }
    AddTestTrain(timetable, 5, "Regionale");
    ASSERT_EQ(Written(m_generator.WriteFoglioRiepilogo(Folder(), timetable, OtherTrainsOf(0))), 1);
    EXPECT_EQ(FileBytes("FoglioRiepilogo.TXT"),
              CrLfLines({kHeader,
                         "0\t5\t\t\tRegionale\tN.C.\tALFA / BETA\t\t\t\t\t\t\t1,000\t60m\t0\t"
                         "\t0\t0\t\t99/99/9999 - 00/00/0000"}))
        << p;
  }
}

TEST_F(FoglioRiepilogoWriterTest, AnEmptyTimetableGivesTheHeaderOnly) {
  CTimetable timetable;
  timetable.SetPeriod({2005, 1, 1}, {2005, 2, 28});
  ASSERT_EQ(Written(m_generator.WriteFoglioRiepilogo(Folder(), timetable, OtherTrainsOf(1))), 1);
  EXPECT_EQ(FileBytes("FoglioRiepilogo.TXT"), CrLfLines({kHeader + "\tGen5\tFeb5"}));
  // With no trains there is no step to report, so the progress stays at 0 and does not reach 100.
  EXPECT_EQ(m_operator.progress, std::vector<int>{0});
}

}  // namespace
}  // namespace fenwara::testing
