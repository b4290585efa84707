// Each kind of change once, on two small communications built record by record: the later one
// is the earlier one changed in one way, and the report's lines are written out by hand.
#include "compare/communication_diff.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "compare/compare_texts.h"
#include "model/calendar_date.h"
#include "text/cp1252.h"

namespace fenwara::compare {
namespace {

// Cases fill this by position, so the order of the fields matters: code, name, metres, arrival,
// departure, then the two flags. Times are hours and minutes written as one number, 805 being
// 8:05, and 9999 stands for no time, as for the arrival at the first station.
struct TransitSpec {
  std::string code;
  std::string name;
  std::int32_t metres = 0;
  std::int16_t arrival = 9999;
  std::int16_t departure = 9999;
  bool stopTypeT = false;
  bool inside = false;
};

// Designated initializers must follow the order of declaration, so moving a field breaks the specs
// below. Nothing derives one field from another: the length and minutes are given apart from the
// transits, and a case that changes one must change the other itself if both should move.
struct TrainSpec {
  std::int32_t seq = 0;
  std::int64_t number = 0;
  std::string category = "Regionale";
  std::string route;
  bool contracted = false;
  std::int32_t metres = 0;
  std::int32_t minutes = 0;
  std::int32_t contractMetres = 0;
  std::int32_t contractMinutes = 0;
  std::vector<TransitSpec> transits{};
  std::vector<CCalendarDate> days{};
};

struct CommunicationSpec {
  CCalendarDate generation = CCalendarDate(2020, 1, 5);
  CCalendarDate start = CCalendarDate(2020, 1, 6);
  CCalendarDate end = CCalendarDate(2020, 2, 29);
  std::vector<TrainSpec> trains{};
};

// Both ends are included: 6 to 31 January gives 26 days, the count that the TrainRemoved case
// expects. A first day after the last gives an empty list.
std::vector<CCalendarDate> Days(CCalendarDate first, CCalendarDate last) {
  std::vector<CCalendarDate> days;
  for (CCalendarDate d = first; !(last < d); d.AddDay()) {
    days.push_back(d);
  }
  return days;
}

// Three trains: 2301 contracted with three transits running every day of January; 2302 with
// two transits running on the February weekdays; 2302 once more on another route, on one day.
CommunicationSpec Earlier() {
  CommunicationSpec spec;
  // The sequence numbers of the three trains are 0, 1 and 3, with a gap, so they cannot be taken
  // for indexes into the vector.
  spec.trains.push_back({.seq = 0,
                         .number = 2301,
                         .route = "Monte Alto / Valle",
                         .contracted = true,
                         .metres = 12345,
                         .minutes = 40,
                         .contractMetres = 12345,
                         .contractMinutes = 40,
                         .transits = {{"S1", "Monte Alto", 0, 9999, 805, false, true},
                                      {"S2", "Collina", 5000, 820, 821, true, true},
                                      {"S3", "Valle", 12345, 845, 9999, false, true}},
                         .days = Days(CCalendarDate(2020, 1, 6), CCalendarDate(2020, 1, 31))});
  std::vector<CCalendarDate> weekdays;
  for (const CCalendarDate& d : Days(CCalendarDate(2020, 2, 3), CCalendarDate(2020, 2, 28))) {
    // 3 February 2020 was a Monday.
    if ((d.Serial() - CCalendarDate(2020, 2, 3).Serial()) % 7 < 5) {
      weekdays.push_back(d);
    }
  }
  spec.trains.push_back(
      {.seq = 1,
       .number = 2302,
       .route = "Valle / Piana",
       .metres = 7000,
       .minutes = 15,
       .transits = {{"S3", "Valle", 0, 9999, 900}, {"S4", "Piana", 7000, 915, 9999}},
       .days = weekdays});
  spec.trains.push_back(
      {.seq = 3,
       .number = 2302,
       .route = "Piana / Monte Alto",
       .metres = 19345,
       .minutes = 50,
       .transits = {{"S4", "Piana", 0, 9999, 1000}, {"S1", "Monte Alto", 19345, 1050, 9999}},
       .days = {CCalendarDate(2020, 2, 29)}});
  return spec;
}

// Adds all trains first, then all transits, then all running days. Transits and days name their
// train by sequence number, so the train must already be there, and transits must arrive in the
// order of the trains or AddTransit refuses them. The expectations make a badly built spec fail
// here rather than as a puzzling difference in the report.
CCommunicationSnapshot SnapshotOf(const CommunicationSpec& spec) {
  CCommunicationSnapshot snapshot;
  snapshot.SetProtocol(spec.generation, spec.start, spec.end);
  for (const TrainSpec& train : spec.trains) {
    snapshot.AddTrain({.seq = train.seq,
                       .number = train.number,
                       .contracted = train.contracted,
                       .metres = train.metres,
                       .minutes = train.minutes,
                       .contractMetres = train.contractMetres,
                       .contractMinutes = train.contractMinutes},
                      text::Cp1252FromUtf8(train.category), text::Cp1252FromUtf8(train.route));
  }
  for (const TrainSpec& train : spec.trains) {
    for (const TransitSpec& t : train.transits) {
      EXPECT_TRUE(snapshot.AddTransit(train.seq,
                                      {.metres = t.metres,
                                       .arrival = t.arrival,
                                       .departure = t.departure,
                                       .stopTypeT = t.stopTypeT,
                                       .insideContract = t.inside},
                                      t.code, text::Cp1252FromUtf8(t.name)));
    }
  }
  for (const TrainSpec& train : spec.trains) {
    for (const CCalendarDate& day : train.days) {
      EXPECT_TRUE(snapshot.AddRunningDay(train.seq, day));
    }
  }
  return snapshot;
}

// The report's change lines, as UTF-8, without the totals.
std::vector<std::string> ChangeLines(const CommunicationSpec& before,
                                     const CommunicationSpec& after) {
  const CCommunicationSnapshot a = SnapshotOf(before);
  const CCommunicationSnapshot b = SnapshotOf(after);
  std::istringstream report(text::Utf8FromCp1252(
      texts::HumanReport(CompareCommunications(a, b), TotalsOf(a), TotalsOf(b))));
  std::vector<std::string> lines;
  // Stops at the first blank line, which is what keeps the totals out. A report with no changes is
  // empty and gives an empty vector, as the TrainMovedInTheFile case expects.
  for (std::string line; std::getline(report, line) && !line.empty();) {
    lines.push_back(line);
  }
  return lines;
}

// `change` edits a fresh copy of Earlier() in place, and `lines` holds the whole expected result
// in order, so an extra line fails a case just as a missing one does.
struct DiffCase {
  const char* name;
  std::function<void(CommunicationSpec&)> change;
  std::vector<std::string> lines;
};

class CommunicationDiffTest : public ::testing::TestWithParam<DiffCase> {};

TEST_P(CommunicationDiffTest, ReportsTheChangeOnce) {
  CommunicationSpec after = Earlier();
  // The spec is changed before any snapshot is built, so a case can freely reorder, erase or
  // renumber trains, provided that the result still loads in order.
  GetParam().change(after);
  EXPECT_EQ(ChangeLines(Earlier(), after), GetParam().lines);
}

TEST(CommunicationDiff, SameCommunicationHasNoChange) {
  const CCommunicationSnapshot a = SnapshotOf(Earlier());
  const CCommunicationSnapshot b = SnapshotOf(Earlier());
  EXPECT_TRUE(CompareCommunications(a, b).empty());
  // The two forms differ when there is nothing to tell: the human report is wholly empty, even
  // though totals are passed, while the tab-separated one still has its heading line.
  EXPECT_EQ(texts::HumanReport({}, TotalsOf(a), TotalsOf(b)), "");
  EXPECT_EQ(texts::TsvReport({}),
            "TRENO\tRELAZIONE\tTRANSITO\tSTAZIONE\tNOME\tMODIFICA\tPRIMA\tDOPO\n");
}

bool IsWeekend(const CCalendarDate& day) {
  // Weekday() counts from Monday as 0, so 5 and 6 are Saturday and Sunday.
  return day.Weekday() >= 5;
}

// The index is the position in the vector, not the sequence number: index 2 is the train whose
// sequence number is 3.
TrainSpec& Train(CommunicationSpec& spec, std::size_t index) {
  return spec.trains[index];
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, CommunicationDiffTest,
    ::testing::Values(
        DiffCase{"GenerationDate",
                 [](auto& s) { s.generation = CCalendarDate(2020, 1, 20); },
                 {"data di generazione: da 05/01/2020 a 20/01/2020"}},
        DiffCase{"Period",
                 [](auto& s) { s.end = CCalendarDate(2020, 3, 31); },
                 {"periodo: dal 06/01/2020 al 29/02/2020, ora dal 06/01/2020 al 31/03/2020"}},
        DiffCase{"TrainAdded",
                 [](auto& s) {
                   // Number 100 occurs nowhere in the earlier communication, so nothing can pair
                   // with it. The result is one line with counts of transits and days, not a line
                   // for each of them.
                   s.trains.push_back({.seq = 4,
                                       .number = 100,
                                       .category = "Merci",
                                       .route = "Valle / Piana",
                                       .transits = {{"S3", "Valle", 0, 9999, 9999}},
                                       .days = {CCalendarDate(2020, 1, 8)}});
                 },
                 {"treno 100 (Valle / Piana): aggiunto: «Merci», 1 transiti, 1 giorni di "
                  "circolazione"}},
        DiffCase{"TrainRemoved",
                 [](auto& s) { s.trains.erase(s.trains.begin()); },
                 {"treno 2301 (Monte Alto / Valle): tolto: «Regionale», 3 transiti, 26 giorni di "
                  "circolazione"}},
        DiffCase{"Category",
                 [](auto& s) { Train(s, 0).category = "Città"; },
                 {"treno 2301 (Monte Alto / Valle): categoria da «Regionale» a «Città»"}},
        // The number's other train keeps its route: the one whose route changed is the same
        // train.
        DiffCase{"Route",
                 [](auto& s) { Train(s, 1).route = "Valle / Piana Alta"; },
                 {"treno 2302 (Valle / Piana Alta): relazione da «Valle / Piana» a «Valle / Piana "
                  "Alta»"}},
        DiffCase{"ContractAndLength",
                 [](auto& s) {
                   // The transits keep their contract flag, so no transit lines are expected
                   // although the train leaves the contract. The values also test the formats:
                   // 12400 metres reads 12,400 km, 65 minutes reads 1h 05m, and zero is written
                   // out as 0,000 km and 0m.
                   Train(s, 0).contracted = false;
                   Train(s, 0).contractMetres = 0;
                   Train(s, 0).contractMinutes = 0;
                   Train(s, 0).metres = 12400;
                   Train(s, 0).minutes = 65;
                 },
                 {"treno 2301 (Monte Alto / Valle): non più contrattualizzato",
                  "treno 2301 (Monte Alto / Valle): lunghezza da 12,345 km a 12,400 km",
                  "treno 2301 (Monte Alto / Valle): tempo di percorrenza da 40m a 1h 05m",
                  "treno 2301 (Monte Alto / Valle): lunghezza contrattuale da 12,345 km a 0,000 km",
                  "treno 2301 (Monte Alto / Valle): tempo contrattuale da 40m a 0m"}},
        DiffCase{"FirstDepartureAndLastArrival",
                 [](auto& s) {
                   // A change at the first or last transit is told twice, once for the train as
                   // its first departure or last arrival and once for the transit itself. Both
                   // train lines come before the transit lines.
                   Train(s, 1).transits[0].departure = 905;
                   Train(s, 1).transits[1].arrival = 917;
                 },
                 {"treno 2302 (Valle / Piana): prima partenza da 9:00 a 9:05",
                  "treno 2302 (Valle / Piana): ultimo arrivo da 9:15 a 9:17",
                  "treno 2302 (Valle / Piana): transito 1 a S3 Valle: partenza da 9:00 a 9:05",
                  "treno 2302 (Valle / Piana): transito 2 a S4 Piana: arrivo da 9:15 a 9:17"}},
        DiffCase{"DaysAddedAndRemoved",
                 [](auto& s) {
                   auto& days = Train(s, 0).days;
                   // From 13 January on Saturdays only; once more on 1 February.
                   std::erase_if(days, [](const CCalendarDate& d) {
                     // 11 January 2020 was a Saturday, so multiples of 7 from it are Saturdays: 18
                     // January is 7 days on and stays, while Sunday the 19th is 8 days on and
                     // goes. The date test beside it spares 6 to 12 January, whatever their
                     // weekday.
                     const std::int32_t sinceSaturday =
                         d.Serial() - CCalendarDate(2020, 1, 11).Serial();
                     return !(d < CCalendarDate(2020, 1, 13)) && sinceSaturday % 7 != 0;
                   });
                   // 1 February lies outside the train's original days, so it is reported as
                   // added, separately from the range taken off.
                   days.push_back(CCalendarDate(2020, 2, 1));
                 },
                 {"treno 2301 (Monte Alto / Valle): circola in più il 01/02/2020",
                  "treno 2301 (Monte Alto / Valle): non circola più dal 13/01/2020 al 31/01/2020, "
                  "sabato escluso"}},
        // Weekends taken off a daily train: the weekdays that ran are told, not those that
        // did not.
        DiffCase{"WeekendsRemoved",
                 [](auto& s) { std::erase_if(Train(s, 0).days, IsWeekend); },
                 {"treno 2301 (Monte Alto / Valle): non circola più dal 11/01/2020 al "
                  "26/01/2020, solo sabato e domenica"}},
        DiffCase{"TransitAddedAndRemoved",
                 [](auto& s) {
                   auto& transits = Train(s, 0).transits;
                   // The new stop takes the place of the old one, at index 1. As the station
                   // differs, this is a removal and an addition, both at transit 2, and not one
                   // transit with changed times.
                   transits.erase(transits.begin() + 1);
                   transits.insert(transits.begin() + 1, {"S5", "Fondovalle", 12000, 840, 841});
                 },
                 {"treno 2301 (Monte Alto / Valle): transito 2 tolto a S2 Collina (km 5,000, "
                  "arrivo 8:20, partenza 8:21)",
                  "treno 2301 (Monte Alto / Valle): transito 2 aggiunto a S5 Fondovalle (km "
                  "12,000, arrivo 8:40, partenza 8:41)"}},
        DiffCase{"TransitTimesDistanceStopTypeAndLabel",
                 [](auto& s) {
                   // The middle transit is used so that the train's first departure and last
                   // arrival stay as they were and only transit lines result. Its distance moves
                   // without touching the train's own length, and each of the five edits yields a
                   // line of its own.
                   TransitSpec& transit = Train(s, 0).transits[1];
                   transit.arrival = 822;
                   transit.departure = 824;
                   transit.metres = 5100;
                   transit.stopTypeT = false;
                   transit.inside = false;
                 },
                 {"treno 2301 (Monte Alto / Valle): transito 2 a S2 Collina: arrivo da 8:20 a 8:22",
                  "treno 2301 (Monte Alto / Valle): transito 2 a S2 Collina: partenza da 8:21 a "
                  "8:24",
                  "treno 2301 (Monte Alto / Valle): transito 2 a S2 Collina: progressiva da 5,000 "
                  "km a 5,100 km",
                  "treno 2301 (Monte Alto / Valle): transito 2 a S2 Collina: non più fermata di "
                  "tipo T",
                  "treno 2301 (Monte Alto / Valle): transito 2 a S2 Collina: non più nella tratta "
                  "contrattuale"}},
        // The sequence numbers are positions: a train moved in the file is the same train.
        DiffCase{"TrainMovedInTheFile",
                 [](auto& s) {
                   std::swap(s.trains[0], s.trains[2]);
                   for (std::size_t i = 0; i < s.trains.size(); ++i) {
                     // Renumbers to 0, 2 and 4 in the new order, so that sequence numbers still
                     // rise through the file. Both the places and the numbers now differ from 0, 1
                     // and 3, and neither may count as a change.
                     s.trains[i].seq = static_cast<std::int32_t>(i * 2);
                   }
                 },
                 {}}),
    [](const ::testing::TestParamInfo<DiffCase>& testCase) {
      // The name becomes part of the test's name, so it must be unique and hold only letters and
      // digits.
      return std::string(testCase.param.name);
    });

// Two trains of the same number and route are paired by the running days they share, not by
// their place in the file.
TEST(CommunicationDiff, TrainsSharingTheirIdentityArePairedByTheirDays) {
  CommunicationSpec before = Earlier();
  // The copy keeps number 2302 and its route but gets another length and days in January, while
  // the original runs in February. Pairing the wrong two would therefore report lengths and many
  // days as changed.
  TrainSpec second = before.trains[1];
  second.seq = 5;
  second.metres = 8000;
  second.days = Days(CCalendarDate(2020, 1, 6), CCalendarDate(2020, 1, 10));
  before.trains.push_back(second);
  CommunicationSpec after = before;
  // The January train first in the later file, with a day less.
  std::swap(after.trains[1], after.trains[3]);
  // Swapping the numbers back leaves 1 at index 1 and 5 at index 3, so only the trains' contents
  // have traded places and the order in the file stays rising.
  std::swap(after.trains[1].seq, after.trains[3].seq);
  // The last day is 10 January. Four of the five January days are still shared, enough to pair the
  // two trains, and the lost day is the one line expected.
  after.trains[1].days.pop_back();
  EXPECT_EQ(
      ChangeLines(before, after),
      (std::vector<std::string>{"treno 2302 (Valle / Piana): non circola più il 10/01/2020"}));
}

// The tab-separated form tells a range by the weekdays it excepts, or by those that run when
// these are fewer.
TEST(CommunicationDiff, RangesForScriptsNameTheWeekdaysTheyTell) {
  CommunicationSpec after = Earlier();
  // Keeps the weekends alone, so the days taken off are Monday to Friday from 6 to 31 January. Two
  // weekdays are excepted against five that are told, hence the form with "tranne".
  std::erase_if(Train(after, 0).days, [](const CCalendarDate& day) { return !IsWeekend(day); });
  // Takes off the Tuesdays: 4, 11, 18 and 25 February. One weekday is told against six that are
  // not, hence the form with "solo", and the range runs from the first to the last of those
  // Tuesdays.
  std::erase_if(Train(after, 1).days, [](const CCalendarDate& day) { return day.Weekday() == 1; });
  const CCommunicationSnapshot a = SnapshotOf(Earlier());
  const CCommunicationSnapshot b = SnapshotOf(after);
  EXPECT_EQ(text::Utf8FromCp1252(texts::TsvReport(CompareCommunications(a, b))),
            "TRENO\tRELAZIONE\tTRANSITO\tSTAZIONE\tNOME\tMODIFICA\tPRIMA\tDOPO\n"
            "2301\tMonte Alto / Valle\t\t\t\tgiorni-tolti\t06/01/2020 - 31/01/2020 tranne "
            "sabato,domenica\t\n"
            "2302\tValle / Piana\t\t\t\tgiorni-tolti\t04/02/2020 - 25/02/2020 solo "
            "martedì\t\n");
}

}  // namespace
}  // namespace fenwara::compare
