/*
 * Runs the whole communication check on small folders and compares its faults and its report with
 * texts written out in full. The tests share one path: a sound hand-made communication of two
 * trains is changed in memory, written to a scratch folder, and checked by constructing
 * CCommunicationCheck on that folder, after which the results can be asked for. A table of damages
 * covers single rules and gives the exact faults expected for each. Edits use indexes and offsets
 * from 0 while the report counts lines and columns from 1, so a change at record 0, offset 26 is
 * reported at 1:27.
 */
#include "check/communication_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "check/record_fields.h"
#include "hand_made_communication.h"
#include "model/calendar_date.h"
#include "text/cp1252.h"

namespace fenwara::check {
namespace {

using testing::HandMadeCommunication;
using testing::ScratchFolder;

// Every listed fault of the check, as UTF-8.
std::vector<std::string> FaultLines(const CCommunicationCheck& result) {
  // Files come in the order of the report and lines in the order their file lists them, so a
  // caller can compare the whole list, order included. Notices about other entries of the folder
  // are kept by the check itself, not by a file, and do not turn up here.
  std::vector<std::string> lines;
  for (const CFileFaults& file : result.Files()) {
    for (const std::string& line : file.ListedLines()) {
      lines.push_back(text::Utf8FromCp1252(line));
    }
  }
  return lines;
}

std::vector<std::string> FaultsOf(const HandMadeCommunication& communication) {
  // Declared before the check is made, so the folder outlives it. The lines returned are converted
  // copies and need neither of the two.
  ScratchFolder folder;
  communication.Write(folder.Path());
  return FaultLines(CCommunicationCheck(folder.Path().string()));
}

TEST(CommunicationCheck, ASoundCommunicationHasNoFaultAndItsReportSaysSo) {
  ScratchFolder folder;
  HandMadeCommunication().Write(folder.Path());
  const CCommunicationCheck result(folder.Path().string());
  EXPECT_EQ(result.FaultCount(), 0U);
  // The whole report is compared, so a stray extra line would fail as well. The sheet has three
  // lines for two trains because its heading is one of them.
  EXPECT_EQ(text::Utf8FromCp1252(result.Report()),
            "RT_PROTO.TXT: 1 record, nessun errore\n"
            "RT_CADEN.TXT: 1 record, nessun errore\n"
            "RT_CALEN.TXT: 4 record, nessun errore\n"
            "RT_HDORA.TXT: 2 record, nessun errore\n"
            "RT_DTORA.TXT: 4 record, nessun errore\n"
            "RT_DTORA_TULMA.TXT: 4 record, nessun errore\n"
            "RT_PERIOD.TXT: 3 record, nessun errore\n"
            "FoglioRiepilogo.TXT: 3 righe, nessun errore\n"
            "La comunicazione è conforme ai tracciati Quorvex.\n");
}

TEST(CommunicationCheck, TheReportListsFaultsFileByFileThenTheSummary) {
  HandMadeCommunication communication;
  // Overwrites five of the ten characters of the cadence code. The five spaces after them stay, so
  // the record keeps its length and the code is the one thing wrong in it. Offset 4 is reported as
  // column 5.
  communication.files["RT_CADEN.TXT"][0].replace(4, 5, "UNICO");
  // Without its entry the file is not written. The total of 2 below also shows that its absence is
  // a single fault: the sheet's running days, otherwise compared with these records, add none.
  communication.files.erase("RT_PERIOD.TXT");
  ScratchFolder folder;
  communication.Write(folder.Path());
  const CCommunicationCheck result(folder.Path().string());
  EXPECT_EQ(result.FaultCount(), 2U);
  EXPECT_EQ(
      text::Utf8FromCp1252(result.Report()),
      "RT_CADEN.TXT:1:5: codice della cadenza: atteso \"UNICA     \", trovato \"UNICO     \"\n"
      "RT_PERIOD.TXT: file mancante\n"
      "RT_PROTO.TXT: 1 record, nessun errore\n"
      "RT_CADEN.TXT: 1 record, 1 errore\n"
      "RT_CALEN.TXT: 4 record, nessun errore\n"
      "RT_HDORA.TXT: 2 record, nessun errore\n"
      "RT_DTORA.TXT: 4 record, nessun errore\n"
      "RT_DTORA_TULMA.TXT: 4 record, nessun errore\n"
      "RT_PERIOD.TXT: mancante\n"
      "FoglioRiepilogo.TXT: 3 righe, nessun errore\n"
      "La comunicazione non è conforme ai tracciati Quorvex: 2 errori.\n");
}

// Two station keys of the timetable may share a code: a notice, once per code.
TEST(CommunicationCheck, AStationCodeWithTwoNamesIsANoticeNotAFault) {
  HandMadeCommunication communication;
  // The two files change together because a record of RT_DTORA_TULMA.TXT is compared with the
  // RT_DTORA.TXT record on the same line; a change in one alone would be a fault and hide the
  // point of the test.
  for (const char* file : {"RT_DTORA.TXT", "RT_DTORA_TULMA.TXT"}) {
    // The name field has 40 places from offset 40: 11 characters of name and 29 spaces fill it
    // exactly, and the fields behind it do not move.
    communication.files[file][3].replace(40, 40, "Valle Bassa" + std::string(29, ' '));
  }
  ScratchFolder folder;
  communication.Write(folder.Path());
  const CCommunicationCheck result(folder.Path().string());
  EXPECT_EQ(result.FaultCount(), 0U);
  const std::string report = text::Utf8FromCp1252(result.Report());
  EXPECT_NE(report.find("RT_DTORA.TXT:4:41: avviso: stazione \"S3\" con il nome \"Valle Bassa\", "
                        "alla riga 3 con il nome \"Valle\"\n"),
            std::string::npos)
      << report;
  // Index 4 is RT_DTORA.TXT in the order of the report, after protocol, cadence, calendar and
  // headers. Notices have a count of their own, so the verdict stays favourable.
  EXPECT_EQ(result.Files()[4].NoticeCount(), 1U);
  EXPECT_NE(report.find("La comunicazione è conforme ai tracciati Quorvex.\n"), std::string::npos);
}

TEST(CommunicationCheck, OtherEntriesOfTheFolderAreNoticesNotFaults) {
  ScratchFolder folder;
  HandMadeCommunication().Write(folder.Path());
  // Three kinds of stray entry: a name one character away from a real file's, a name with a letter
  // outside ASCII, and a folder. The streams are temporaries, closed at the end of their statement
  // and so before the check looks at the folder.
  std::ofstream(folder.Path() / "RT_PROTO.TXT~") << "copia";
  std::ofstream(folder.Path() / "citt\xC3\xA0.txt") << "nota";
  std::filesystem::create_directory(folder.Path() / "vecchia");
  const CCommunicationCheck result(folder.Path().string());
  EXPECT_EQ(result.FaultCount(), 0U);
  EXPECT_EQ(result.ExtraEntryCount(), 3U);
  const std::string report = text::Utf8FromCp1252(result.Report());
  // Asks for position 0 and not just for presence: these notices open the report, ahead of the
  // summaries. Their order is also the byte order of the names, where R comes before c and c
  // before v.
  EXPECT_EQ(report.find("avviso: \"RT_PROTO.TXT~\" non è uno degli otto file della comunicazione\n"
                        "avviso: \"città.txt\" non è uno degli otto file della comunicazione\n"
                        "avviso: \"vecchia\" non è uno degli otto file della comunicazione\n"
                        "RT_PROTO.TXT: 1 record, nessun errore\n"),
            0U)
      << report;
  EXPECT_NE(report.find("\nLa comunicazione è conforme ai tracciati Quorvex.\n"),
            std::string::npos);

  // Many more: the first hundred by name, then their count.
  for (int i = 0; i < 120; ++i) {
    // Counting from 1000 gives the 120 names four digits each, copia1000 to copia1119, so their
    // order as text is their order as numbers.
    std::ofstream(folder.Path() / ("copia" + std::to_string(1000 + i)));
  }
  const CCommunicationCheck crowded(folder.Path().string());
  EXPECT_EQ(crowded.FaultCount(), 0U);
  // The 3 entries from before and the 120 new ones. With 100 listed by name, 23 are left for the
  // closing notice; that 23 is written out in the text expected below and has to follow if
  // kMaxListed changes.
  EXPECT_EQ(crowded.ExtraEntryCount(), 123U);
  // An ASSERT, because front() on an empty list is undefined and the test must not reach it.
  ASSERT_EQ(crowded.ExtraEntries().size(), CFileFaults::kMaxListed);
  EXPECT_EQ(crowded.ExtraEntries().front(), "RT_PROTO.TXT~");
  EXPECT_NE(text::Utf8FromCp1252(crowded.Report())
                .find("avviso: altri 23 elementi della cartella non sono file della "
                      "comunicazione\nRT_PROTO.TXT: 1 record"),
            std::string::npos);
}

TEST(CommunicationCheck, AFileWithTheSameFaultOnEveryLineListsTheFirstHundred) {
  HandMadeCommunication communication;
  std::vector<std::string>& days = communication.files["RT_CALEN.TXT"];
  // The protocol's period has to grow with the calendar, or the added days would be reported as
  // past its end. The days are 2 in January, 29 in February, then 31, 30, 31 and 30, and 19 in
  // July.
  communication.files["RT_PROTO.TXT"][0].replace(26, 8, "20200719");  // 172 days
  days.clear();
  // Says "not after 19 July" with the operator < alone, so the last day is included. Stopping one
  // day early would leave a day of the period without a record and add a fault of another kind.
  for (CCalendarDate day(2020, 1, 30); !(CCalendarDate(2020, 7, 19) < day); day.AddDay()) {
    // The record has 4 + 8 + 20 + 5 + 5 = 42 characters, which is why the fault of its line ending
    // is expected at column 43, just behind the text.
    days.push_back("0163" + CompactDate(day) + testing::Spaces(20) + "UNICA" + testing::Spaces(5));
  }
  ScratchFolder folder;
  communication.Write(folder.Path());
  // Line feeds without carriage returns, the accident of an editor.
  std::string lfOnly;
  for (const std::string& day : days) {
    lfOnly += day + "\n";
  }
  // Has to come after Write, since it replaces the calendar just written. Binary mode keeps the
  // bare line feeds on a system that would otherwise write CR LF, and the temporary stream is
  // closed before the check opens the file.
  std::ofstream(folder.Path() / "RT_CALEN.TXT", std::ios::binary) << lfOnly;

  const CCommunicationCheck result(folder.Path().string());
  // Index 2 is RT_CALEN.TXT. The test looks at this file alone and leaves open what the longer
  // period means for the others.
  const CFileFaults& calendar = result.Files()[2];
  // Counting goes on when the list is full: 172 faults, the first 100 listed, and 172 - 100 = 72
  // in the line that closes the list.
  EXPECT_EQ(calendar.Count(), 172U);
  ASSERT_EQ(calendar.ListedLines().size(), 100U);
  EXPECT_EQ(calendar.ListedLines().front(), "RT_CALEN.TXT:1:43: riga terminata da LF senza CR");
  EXPECT_EQ(calendar.ListedLines().back(), "RT_CALEN.TXT:100:43: riga terminata da LF senza CR");
  EXPECT_NE(result.Report().find("RT_CALEN.TXT: altri 72 errori non elencati\n"),
            std::string::npos);
}

// A digit changed in a header is one fault, at the header: the files that agree with each
// other on the old number count none.
TEST(CommunicationCheck, ATrainNumberChangedInAHeaderIsOneFault) {
  HandMadeCommunication communication;
  // Changes the train number and leaves the sequence number at offset 4, by which the files refer
  // to a train. Transits and sheet still say 3456, two files against one, so the header is named
  // as the place of the fault.
  communication.files["RT_HDORA.TXT"][0].replace(10, 5, "03457");
  ScratchFolder folder;
  communication.Write(folder.Path());
  const CCommunicationCheck result(folder.Path().string());
  EXPECT_EQ(result.FaultCount(), 1U);
  EXPECT_EQ(text::Utf8FromCp1252(result.Report()),
            "RT_HDORA.TXT:1:11: numero del treno 3457 diverso da quello che RT_DTORA_TULMA.TXT e "
            "FoglioRiepilogo.TXT scrivono per lo stesso treno (3456)\n"
            "RT_PROTO.TXT: 1 record, nessun errore\n"
            "RT_CADEN.TXT: 1 record, nessun errore\n"
            "RT_CALEN.TXT: 4 record, nessun errore\n"
            "RT_HDORA.TXT: 2 record, 1 errore\n"
            "RT_DTORA.TXT: 4 record, nessun errore\n"
            "RT_DTORA_TULMA.TXT: 4 record, nessun errore\n"
            "RT_PERIOD.TXT: 3 record, nessun errore\n"
            "FoglioRiepilogo.TXT: 3 righe, nessun errore\n"
            "La comunicazione non è conforme ai tracciati Quorvex: 1 errore.\n");
}

// One damage and its whole outcome. The faults are a complete list in order, so one that follows
// in another file has to be written down too, and an empty list means that the change must be
// accepted.
struct DamageCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits and underscores.
  const char* name;
  // Edits the communication in place before it is written. The std::function gives the lambdas of
  // the table, each of a type of its own, one common type.
  std::function<void(HandMadeCommunication&)> damage;
  std::vector<std::string> faults;
};

class DamagedCommunication : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedCommunication, GivesExactlyItsFaults) {
  // Built anew for each case, so one damage cannot reach the next.
  HandMadeCommunication communication;
  GetParam().damage(communication);
  EXPECT_EQ(FaultsOf(communication), GetParam().faults);
}

// Gives the stored record itself, so an edit through the reference changes the communication. The
// reference must not be used after records are inserted or removed. An index without a record
// makes at() throw, and the case fails instead of writing outside the list.
std::string& Line(HandMadeCommunication& communication, const char* file, std::size_t index) {
  return communication.files[file].at(index);
}

// Changes the first match. The new text may have another length, because the sheet's cells are
// divided by tabs and not by position; tabs inside the searched text tie it to whole cells. If the
// text is not found, replace() gets npos and throws, so a case cannot pass without its damage.
void ReplaceCell(std::string& row, std::string_view from, std::string_view to) {
  row.replace(row.find(from), from.size(), to);
}

// In the fixed-width records a replacement normally has as many characters as it takes out;
// otherwise the fields behind it would shift and bring faults of their own. Where the transit
// files share a field, damaging one file alone adds a disagreement between them to the list, as in
// TransitNumberGap.
const DamageCase kDamageCases[] = {
    {"ProtoPeriodReversed",
     [](auto& c) { Line(c, "RT_PROTO.TXT", 0).replace(26, 8, "20200129"); },
     {"RT_PROTO.TXT:1:27: fine del periodo 20200129 precedente all'inizio 20200130"}},
    {"ProtoGenerationDateNotADay",
     [](auto& c) { Line(c, "RT_PROTO.TXT", 0).replace(4, 8, "20200230"); },
     {"RT_PROTO.TXT:1:5: data di generazione: \"20200230\" non è una data (aaaammgg)"}},
    {"ProtoTwoRecords",
     [](auto& c) { c.files["RT_PROTO.TXT"].push_back(Line(c, "RT_PROTO.TXT", 0)); },
     {"RT_PROTO.TXT:2:1: record in più: RT_PROTO.TXT ne contiene uno solo"}},
    {"CalendarDayRepeated",
     [](auto& c) { Line(c, "RT_CALEN.TXT", 2).replace(4, 8, "20200131"); },
     {"RT_CALEN.TXT:3:5: giorno 20200131 ripetuto o fuori ordine (atteso 20200201)",
      "RT_CALEN.TXT:4:5: manca il giorno 20200201"}},
    {"CalendarEndsEarly",
     [](auto& c) { c.files["RT_CALEN.TXT"].pop_back(); },
     {"RT_CALEN.TXT:4:1: manca il giorno 20200202"}},
    {"CalendarCadence",
     [](auto& c) { Line(c, "RT_CALEN.TXT", 1).replace(32, 5, "unica"); },
     {"RT_CALEN.TXT:2:33: codice della cadenza: atteso \"UNICA     \", trovato \"unica     \""}},
    {"HeaderFlagNotAllowed",
     [](auto& c) { Line(c, "RT_HDORA.TXT", 0).replace(40, 4, "0002"); },
     {"RT_HDORA.TXT:1:41: indicatore di treno contrattualizzato: atteso \"0000\" o \"0001\", "
      "trovato \"0002\""}},
    // A header that names no new train (its number used already, or not a number) still has
    // its own fields judged.
    {"HeaderRepeatedWithAFieldWrong",
     [](auto& c) {
       // A copy and not a reference: record 0 must keep its own flag, and the insertion below may
       // move the records in memory.
       std::string repeat = Line(c, "RT_HDORA.TXT", 0);
       repeat.replace(40, 4, "0002");
       c.files["RT_HDORA.TXT"].insert(c.files["RT_HDORA.TXT"].begin() + 1, repeat);
     },
     {"RT_HDORA.TXT:2:5: numero progressivo 000000 non crescente (precedente 000000)",
      "RT_HDORA.TXT:2:41: indicatore di treno contrattualizzato: atteso \"0000\" o \"0001\", "
      "trovato \"0002\""}},
    {"HeaderSeqNotANumberWithAFieldWrong",
     [](auto& c) {
       std::string header = Line(c, "RT_HDORA.TXT", 0);
       // The first replacement keeps the length, so offset 40 still points at the flag for the
       // second.
       header.replace(4, 6, "00000x").replace(40, 4, "0002");
       c.files["RT_HDORA.TXT"].insert(c.files["RT_HDORA.TXT"].begin() + 1, header);
     },
     {"RT_HDORA.TXT:2:5: numero progressivo del treno: \"00000x\" non è un numero di 6 cifre",
      "RT_HDORA.TXT:2:41: indicatore di treno contrattualizzato: atteso \"0000\" o \"0001\", "
      "trovato \"0002\""}},
    {"HeaderNumbersNotAscending",
     [](auto& c) { std::swap(Line(c, "RT_HDORA.TXT", 0), Line(c, "RT_HDORA.TXT", 1)); },
     {"RT_HDORA.TXT:2:5: numero progressivo 000000 non crescente (precedente 000002)",
      "FoglioRiepilogo.TXT:2:1: NRO: atteso \"2\" (la riga del treno di RT_HDORA.TXT), trovato "
      "\"0\"",
      "FoglioRiepilogo.TXT:3:1: NRO: atteso \"0\" (la riga del treno di RT_HDORA.TXT), trovato "
      "\"2\""}},
    // The transits and the sheet agree on 3456: the header is where the digit changed, and the
    // one place that says so.
    {"HeaderTrainNumberDigitChanged",
     [](auto& c) { Line(c, "RT_HDORA.TXT", 0).replace(10, 5, "03457"); },
     {"RT_HDORA.TXT:1:11: numero del treno 3457 diverso da quello che RT_DTORA_TULMA.TXT e "
      "FoglioRiepilogo.TXT scrivono per lo stesso treno (3456)"}},
    // The sheet keeps the header's number: the transits, though they agree with each other,
    // are where it changed, field by field.
    {"TulmaTrainNumberChangedInEveryTransit",
     [](auto& c) {
       // The six places from offset 146 hold the number at arrival, the six from 152 the number at
       // departure. The first transit has no number at arrival and the last none at departure, so
       // the three edits touch 1 + 2 + 1 = 4 fields, and four faults are expected.
       Line(c, "RT_DTORA_TULMA.TXT", 0).replace(152, 6, "  3457");
       Line(c, "RT_DTORA_TULMA.TXT", 1).replace(146, 12, "  3457  3457");
       Line(c, "RT_DTORA_TULMA.TXT", 2).replace(146, 6, "  3457");
     },
     {"RT_DTORA_TULMA.TXT:1:153: numero in partenza: \"3457\" diverso dal numero del treno 3456 "
      "in RT_HDORA.TXT",
      "RT_DTORA_TULMA.TXT:2:147: numero in arrivo: \"3457\" diverso dal numero del treno 3456 in "
      "RT_HDORA.TXT",
      "RT_DTORA_TULMA.TXT:2:153: numero in partenza: \"3457\" diverso dal numero del treno 3456 "
      "in RT_HDORA.TXT",
      "RT_DTORA_TULMA.TXT:3:147: numero in arrivo: \"3457\" diverso dal numero del treno 3456 in "
      "RT_HDORA.TXT"}},
    // Header and sheet changed to numbers of their own: no file is the odd one out, and each
    // difference from the header is told where it is.
    {"HeaderAndSheetTrainNumbersChanged",
     [](auto& c) {
       Line(c, "RT_HDORA.TXT", 0).replace(10, 5, "03457");
       // The NRO cell in front pins the match to TRENO1. That 0 and its tab take two characters,
       // so the changed cell starts at column 3.
       ReplaceCell(Line(c, "FoglioRiepilogo.TXT", 1), "0\t3456\t", "0\t3458\t");
     },
     {"RT_DTORA_TULMA.TXT:1:153: numero in partenza: \"3456\" diverso dal numero del treno 3457 "
      "in RT_HDORA.TXT",
      "RT_DTORA_TULMA.TXT:2:147: numero in arrivo: \"3456\" diverso dal numero del treno 3457 in "
      "RT_HDORA.TXT",
      "RT_DTORA_TULMA.TXT:2:153: numero in partenza: \"3456\" diverso dal numero del treno 3457 "
      "in RT_HDORA.TXT",
      "RT_DTORA_TULMA.TXT:3:147: numero in arrivo: \"3456\" diverso dal numero del treno 3457 in "
      "RT_HDORA.TXT",
      "FoglioRiepilogo.TXT:2:3: TRENO1: atteso \"3457\" (RT_HDORA.TXT), trovato \"3458\""}},
    // The train's first transit number is the odd one: the header agrees with the rest.
    {"TulmaFirstNumberChanged",
     [](auto& c) { Line(c, "RT_DTORA_TULMA.TXT", 0).replace(152, 6, "  3457"); },
     {"RT_DTORA_TULMA.TXT:1:153: numero in partenza: \"3457\" diverso dal numero del treno 3456 "
      "in RT_HDORA.TXT"}},
    // Only one transit differs: the header agrees with the rest and is not blamed.
    {"TulmaOneNumberChanged",
     [](auto& c) { Line(c, "RT_DTORA_TULMA.TXT", 1).replace(152, 6, "  3457"); },
     {"RT_DTORA_TULMA.TXT:2:153: numero in partenza: \"3457\" diverso dal numero del treno 3456 "
      "in RT_HDORA.TXT"}},
    {"NegativeRunningTimeIsAllowed",
     [](auto& c) {
       // Minus five minutes in the four places of the running time. The sheet must be changed
       // along with it, since its DURATA cell is compared with the header.
       Line(c, "RT_HDORA.TXT", 1).replace(56, 4, "-005");
       ReplaceCell(Line(c, "FoglioRiepilogo.TXT", 2), "\t1h 01m\t", "\t-5m\t");
     },
     {}},
    {"TabInARecord",
     [](auto& c) { Line(c, "RT_HDORA.TXT", 1).replace(72, 5, "Mer\tc"); },
     {"RT_HDORA.TXT:2:76: carattere di controllo 0x09"}},
    {"TransitNumberGap",
     [](auto& c) { Line(c, "RT_DTORA.TXT", 2).replace(10, 4, "0003"); },
     {"RT_DTORA.TXT:3:11: numero del transito 0003, atteso 0002",
      "RT_DTORA_TULMA.TXT:3:11: diverso dal record di RT_DTORA.TXT alla stessa riga: \"0002\" "
      "invece di \"0003\""}},
    {"DepartureMissingInsideTheTrain",
     [](auto& c) {
       // Record 1 is the middle one of train 0's three transits, where 9999 is not admitted as a
       // departure. The same edit in both files keeps them equal, yet each is judged by itself,
       // hence two faults.
       Line(c, "RT_DTORA.TXT", 1).replace(132, 4, "9999");
       Line(c, "RT_DTORA_TULMA.TXT", 1).replace(132, 4, "9999");
     },
     {"RT_DTORA.TXT:2:133: orario di partenza \"9999\" ammesso solo all'ultimo transito del "
      "treno",
      "RT_DTORA_TULMA.TXT:2:133: orario di partenza \"9999\" ammesso solo all'ultimo transito del "
      "treno"}},
    {"ArrivalNotATime",
     [](auto& c) {
       // Neither part is valid: hours end at 23 and minutes at 59. The field is reported once per
       // file as not a time.
       Line(c, "RT_DTORA.TXT", 1).replace(128, 4, "2460");
       Line(c, "RT_DTORA_TULMA.TXT", 1).replace(128, 4, "2460");
     },
     {"RT_DTORA.TXT:2:129: orario di arrivo: \"2460\" non è un orario (hhmm)",
      "RT_DTORA_TULMA.TXT:2:129: orario di arrivo: \"2460\" non è un orario (hhmm)"}},
    {"FirstTransitWithAnArrival",
     [](auto& c) {
       // The value is a valid clock time; the fault is its place, because the first transit of a
       // train has to carry 9999 at arrival.
       Line(c, "RT_DTORA.TXT", 0).replace(128, 4, "0800");
       Line(c, "RT_DTORA_TULMA.TXT", 0).replace(128, 4, "0800");
     },
     {"RT_DTORA.TXT:1:129: primo transito del treno: orario di arrivo atteso \"9999\", trovato "
      "\"0800\"",
      "RT_DTORA_TULMA.TXT:1:129: primo transito del treno: orario di arrivo atteso \"9999\", "
      "trovato \"0800\""}},
    // One station name retyped in a UTF-8 terminal in a line that keeps a code page letter.
    {"NameInTwoEncodings",
     [](auto& c) {
       for (const char* file : {"RT_DTORA.TXT", "RT_DTORA_TULMA.TXT"}) {
         // On a screen the new name is 8 characters and 32 spaces, 40 in all, but è takes two
         // bytes and the line grows by one. No fault of length is expected beside that of the
         // encoding, whose column is the first byte of è: offset 40 + 7 = 47, so column 48.
         Line(c, file, 1).replace(40, 40, "Citt\xE0 S\xC3\xA8" + std::string(32, ' '));
       }
     },
     {"RT_DTORA.TXT:2:48: testo in parte in UTF-8 e in parte in codice 1252 (\"è\" in 2 byte)",
      "RT_DTORA_TULMA.TXT:2:48: testo in parte in UTF-8 e in parte in codice 1252 (\"è\" in 2 "
      "byte)"}},
    {"NameCaseFlag",
     [](auto& c) {
       // The flag says whether a name has no small letters. Collina has some, so it needs 0, and a
       // 1 contradicts the name in both files.
       Line(c, "RT_DTORA.TXT", 1).replace(136, 1, "1");
       Line(c, "RT_DTORA_TULMA.TXT", 1).replace(136, 1, "1");
     },
     {"RT_DTORA.TXT:2:137: indicatore di nome senza minuscole: atteso \"0\" per il nome "
      "\"Collina\"",
      "RT_DTORA_TULMA.TXT:2:137: indicatore di nome senza minuscole: atteso \"0\" per il nome "
      "\"Collina\""}},
    {"TulmaNumberAtArrival",
     [](auto& c) { Line(c, "RT_DTORA_TULMA.TXT", 1).replace(146, 6, "  3457"); },
     {"RT_DTORA_TULMA.TXT:2:147: numero in arrivo: \"3457\" diverso dal numero del treno 3456 in "
      "RT_HDORA.TXT"}},
    {"TulmaLastTransitWithADepartureNumber",
     [](auto& c) { Line(c, "RT_DTORA_TULMA.TXT", 2).replace(152, 6, "  3456"); },
     {"RT_DTORA_TULMA.TXT:3:153: ultimo transito del treno: numero in partenza atteso \"--\", "
      "trovato \"  3456\""}},
    {"TulmaRegionLabel",
     [](auto& c) { Line(c, "RT_DTORA_TULMA.TXT", 1).replace(139, 7, "Lendra "); },
     {"RT_DTORA_TULMA.TXT:2:140: etichetta della regione: atteso \" Lendra\" o \"--xxx--\", "
      "trovato \"Lendra \""}},
    // Train 0's section runs from Collina at 8:21 to Valle at 8:45 (the sheet): its labels
    // are --xxx--, Lendra, Lendra.
    {"SectionLabelOutsideWhereTheRuleSaysInside",
     [](auto& c) { Line(c, "RT_DTORA_TULMA.TXT", 1).replace(139, 7, "--xxx--"); },
     {"RT_DTORA_TULMA.TXT:2:140: etichetta della regione: atteso \" Lendra\" per la tratta "
      "contrattuale di FoglioRiepilogo.TXT (\"Collina\" - \"Valle\"), trovato \"--xxx--\""}},
    {"SectionLabelInsideBeforeTheSectionStarts",
     [](auto& c) { Line(c, "RT_DTORA_TULMA.TXT", 0).replace(139, 7, " Lendra"); },
     {"RT_DTORA_TULMA.TXT:1:140: etichetta della regione: atteso \"--xxx--\" per la tratta "
      "contrattuale di FoglioRiepilogo.TXT (\"Collina\" - \"Valle\"), trovato \" Lendra\""}},
    // A section from MONTE ALTO at 8:05 that never meets its end runs to the train's last
    // transit: every label Lendra, by the rule.
    {"SectionRunningToTheEnd",
     [](auto& c) {
       // The other two labels of train 0 are Lendra already, so this is the one left to change.
       Line(c, "RT_DTORA_TULMA.TXT", 0).replace(139, 7, " Lendra");
       // Valle is reached at 8:45, so an end at 9:45 is met by no transit. The four cells are
       // replaced in one piece to keep stations and times together.
       ReplaceCell(Line(c, "FoglioRiepilogo.TXT", 1), "\tCollina\tValle\t8:21\t8:45\t",
                   "\tMONTE ALTO\tValle\t8:05\t9:45\t");
     },
     {}},
    // The sheet's start moved to a minute no transit leaves at: the sheet is where it differs.
    {"SectionStartTimeOfTheSheetChanged",
     [](auto& c) {
       // The transit leaves Collina at 8:21, one minute before the new start. The fault is placed
       // at column 64, where the INIZIO cell begins.
       ReplaceCell(Line(c, "FoglioRiepilogo.TXT", 1), "\t8:21\t8:45\t", "\t8:22\t8:45\t");
     },
     {"FoglioRiepilogo.TXT:2:64: INIZIO/ORA_INIZIO: nessun transito del treno in "
      "RT_DTORA_TULMA.TXT parte da \"Collina\" alle 8:22, ma il treno ha transiti nella tratta "
      "contrattuale"}},
    // A contract that names a station otherwise than its transits: the rule cannot be applied
    // to names the files do not show, and nothing is reported.
    {"SectionStationNamedOtherwise",
     [](auto& c) { ReplaceCell(Line(c, "FoglioRiepilogo.TXT", 1), "\tCollina\t", "\tColle\t"); },
     {}},
    {"TulmaShorterThanDtora",
     [](auto& c) { c.files["RT_DTORA_TULMA.TXT"].pop_back(); },
     {"RT_DTORA_TULMA.TXT:4:1: mancano i record dalla riga 4, presenti in RT_DTORA.TXT"}},
    {"TransitOfAnUnknownTrain",
     [](auto& c) {
       for (const char* file : {"RT_DTORA.TXT", "RT_DTORA_TULMA.TXT"}) {
         // A copy, so the last record stays as it is. The renumbered one is appended to both
         // files, which therefore still match line by line, and the unknown train is the one thing
         // left to report.
         std::string record = Line(c, file, 3);
         c.files[file].push_back(record.replace(4, 6, "000005"));
       }
     },
     {"RT_DTORA.TXT:5:5: treno 000005 assente da RT_HDORA.TXT",
      "RT_DTORA_TULMA.TXT:5:5: treno 000005 assente da RT_HDORA.TXT"}},
    {"RunningDaysNotAscending",
     [](auto& c) { std::swap(Line(c, "RT_PERIOD.TXT", 0), Line(c, "RT_PERIOD.TXT", 1)); },
     {"RT_PERIOD.TXT:2:21: giorno 20200131 non successivo al giorno precedente del treno "
      "(20200201)"}},
    // Train 0's second day listed after train 2: out of order, and still counted with the
    // train's first day in the sheet's values.
    {"RunningDaysOfATrainSplit",
     [](auto& c) { std::swap(Line(c, "RT_PERIOD.TXT", 1), Line(c, "RT_PERIOD.TXT", 2)); },
     {"RT_PERIOD.TXT:3:5: treno 000000 dopo il treno 000002: ordine diverso da quello di "
      "RT_HDORA.TXT"}},
    {"RunningDayOutsideThePeriod",
     [](auto& c) { Line(c, "RT_PERIOD.TXT", 2).replace(20, 16, "2020020320200203"); },
     {"RT_PERIOD.TXT:3:21: giorno 20200203 fuori dal periodo della comunicazione (20200130 - "
      "20200202)",
      "FoglioRiepilogo.TXT:3:73: PERIODO: atteso \"03/02/2020\" (RT_PERIOD.TXT), trovato "
      "\"30/01/2020\"",
      "FoglioRiepilogo.TXT:3:84: giorni di Gen20: atteso \"0\" (RT_PERIOD.TXT), trovato \"1\"",
      "FoglioRiepilogo.TXT:3:86: giorni di Feb20: atteso \"1\" (RT_PERIOD.TXT), trovato \"0\""}},
    {"RunningDayEndsAnotherDay",
     [](auto& c) { Line(c, "RT_PERIOD.TXT", 0).replace(28, 8, "20200201"); },
     {"RT_PERIOD.TXT:1:29: ultimo giorno 20200201 diverso dal primo 20200131"}},
    {"RunningDayLastFieldOfALaterDay",
     [](auto& c) { Line(c, "RT_PERIOD.TXT", 1).replace(36, 1, "1"); },
     {"RT_PERIOD.TXT:2:37: campo zero: atteso \"0\", trovato \"1\""}},
    {"RunningDayLaterDayEndsAnotherDay",
     [](auto& c) { Line(c, "RT_PERIOD.TXT", 1).replace(28, 8, "20200202"); },
     {"RT_PERIOD.TXT:2:29: ultimo giorno 20200202 diverso dal primo 20200201"}},
    {"RunningDayNotADay",
     [](auto& c) { Line(c, "RT_PERIOD.TXT", 1).replace(20, 16, "2020023020200230"); },
     {"RT_PERIOD.TXT:2:21: primo giorno: \"20200230\" non è una data (aaaammgg)",
      "FoglioRiepilogo.TXT:2:110: GIORNI: atteso \"1\" (i record di RT_PERIOD.TXT), trovato "
      "\"2\"",
      "FoglioRiepilogo.TXT:2:112: KM TOT.: atteso \"10,000\" (RT_HDORA.TXT per i giorni di "
      "RT_PERIOD.TXT), trovato "
      "\"20,000\"",
      "FoglioRiepilogo.TXT:2:119: DURATA TOT.: atteso \"35m\" (RT_HDORA.TXT per i giorni di "
      "RT_PERIOD.TXT), trovato "
      "\"1h 10m\"",
      "FoglioRiepilogo.TXT:2:126: PERIODO: atteso \"31/01/2020\" (RT_PERIOD.TXT), trovato "
      "\"31/01/2020 - 01/02/2020\"",
      "FoglioRiepilogo.TXT:2:152: giorni di Feb20: atteso \"0\" (RT_PERIOD.TXT), trovato \"1\""}},
    {"SheetRunningDays",
     [](auto& c) { ReplaceCell(Line(c, "FoglioRiepilogo.TXT", 1), "\t2\t20,000", "\t3\t20,000"); },
     {"FoglioRiepilogo.TXT:2:110: GIORNI: atteso \"2\" (i record di RT_PERIOD.TXT), trovato "
      "\"3\""}},
    {"SheetMonthLabel",
     [](auto& c) { ReplaceCell(Line(c, "FoglioRiepilogo.TXT", 0), "Feb20", "Mar20"); },
     {"FoglioRiepilogo.TXT:1:182: intestazione, colonna 23: atteso \"Feb20\", trovato "
      "\"Mar20\""}},
    {"SheetRowShort",
     [](auto& c) {
       // Cuts the last tab and the one-character cell behind it, the 0 of Feb20, which leaves 22
       // columns.
       Line(c, "FoglioRiepilogo.TXT", 2).resize(Line(c, "FoglioRiepilogo.TXT", 2).size() - 2);
     },
     {"FoglioRiepilogo.TXT:3:1: riga di 22 colonne invece delle 23 dell'intestazione"}},
    {"SheetRelationOfAnotherRoute",
     [](auto& c) {
       // Collina is not an end of train 2's route, so this is another relation and not the same
       // one turned round; the two cases have different messages.
       ReplaceCell(Line(c, "FoglioRiepilogo.TXT", 2), "MONTE ALTO / Valle", "Valle / Collina");
     },
     {"FoglioRiepilogo.TXT:3:19: RELAZIONE: \"Valle / Collina\" diversa dalla relazione di "
      "RT_HDORA.TXT"}},
    // Train 2 runs Valle / MONTE ALTO, but train 0 met the pair first the other way round.
    {"SheetRelationNotInTheFirstSeenOrientation",
     [](auto& c) {
       ReplaceCell(Line(c, "FoglioRiepilogo.TXT", 2), "MONTE ALTO / Valle", "Valle / MONTE ALTO");
     },
     {"FoglioRiepilogo.TXT:3:19: RELAZIONE: atteso \"MONTE ALTO / Valle\" (il verso della prima "
      "riga tra le stesse stazioni), trovato \"Valle / MONTE ALTO\""}},
    {"SheetRelationReversedInTheFirstRow",
     [](auto& c) {
       // The rows now agree with each other and are still both faults: the direction expected is
       // that of the first train's route in RT_HDORA.TXT, not the one its row happens to show.
       ReplaceCell(Line(c, "FoglioRiepilogo.TXT", 1), "MONTE ALTO / Valle", "Valle / MONTE ALTO");
       ReplaceCell(Line(c, "FoglioRiepilogo.TXT", 2), "MONTE ALTO / Valle", "Valle / MONTE ALTO");
     },
     {"FoglioRiepilogo.TXT:2:35: RELAZIONE: atteso \"MONTE ALTO / Valle\" (il verso della prima "
      "riga tra le stesse stazioni), trovato \"Valle / MONTE ALTO\"",
      "FoglioRiepilogo.TXT:3:19: RELAZIONE: atteso \"MONTE ALTO / Valle\" (il verso della prima "
      "riga tra le stesse stazioni), trovato \"Valle / MONTE ALTO\""}},
    {"SheetKilometresWithAFullStop",
     [](auto& c) { ReplaceCell(Line(c, "FoglioRiepilogo.TXT", 1), "12,345", "12.345"); },
     {"FoglioRiepilogo.TXT:2:88: KM: \"12.345\" non è un numero di chilometri"}},
    {"SheetContractOfAnUncontractedTrain",
     [](auto& c) { ReplaceCell(Line(c, "FoglioRiepilogo.TXT", 2), "N.C.", "Regione Lendra"); },
     {"FoglioRiepilogo.TXT:3:14: CONTRATTO: atteso \"N.C.\" (RT_HDORA.TXT), trovato \"Regione "
      "Lendra\""}},
    {"SheetLastArrival",
     [](auto& c) {
       // 8:45 stands twice in this row, as the last arrival and as the end of the section. Collina
       // behind it selects the arrival.
       ReplaceCell(Line(c, "FoglioRiepilogo.TXT", 1), "\t8:45\tCollina", "\t8:46\tCollina");
     },
     {"FoglioRiepilogo.TXT:2:59: ORARIO_A: atteso \"8:45\" (RT_DTORA.TXT), trovato \"8:46\""}},
    {"SheetRowMissing",
     [](auto& c) { c.files["FoglioRiepilogo.TXT"].pop_back(); },
     {"FoglioRiepilogo.TXT:3:1: mancano le righe dal treno 000002: RT_HDORA.TXT ha 2 treni"}},
};

// Makes each case a test of its own, which can be run alone and fails without stopping the others.
// The lambda puts the case's name in place of its index in the test's name.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedCommunication, ::testing::ValuesIn(kDamageCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace fenwara::check
