/*
 * Holds the Italian texts of the check's report to their wording. The test calls the catalogue's
 * functions with fixed arguments, keeps the strings they return in a table, and compares them,
 * decoded, with texts written out in full. No communication is read and no check is run, so a
 * difference here is one of wording, formatting or encoding. Field names such as "orario di
 * arrivo" are not among the arguments: the functions are handed field descriptions from the record
 * layouts, and the names come from there.
 */
#include "check/check_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "record/rt_caden_layout.h"
#include "record/rt_dtora_tulma_layout.h"
#include "record/rt_hdora_layout.h"
#include "record/rt_period_layout.h"
#include "record/rt_proto_layout.h"
#include "text/cp1252.h"

namespace fenwara::check {
namespace {

using record::kRtCaden;
using record::kRtDtora;
using record::kRtDtoraTulma;
using record::kRtHdora;
using record::kRtPeriod;
using record::kRtProto;
using texts::CellForm;
using texts::CellSource;
using enum record::SummaryColumn;
namespace dtora = record::rt_dtora;
namespace tulma = record::rt_dtora_tulma;
namespace hdora = record::rt_hdora;

// Pairs a finished text with its expected reading. A function with several forms has a row for
// each form shown, because one form proves nothing about another: FaultCount gives "nessun errore"
// for 0, "1 errore" for 1 and "3 errori" for 3, and MissingDays names a single day when its two
// dates are equal and a range when they differ. ControlCharacters leaves the count out when it is
// 1 and adds "(3 nella riga)" when it is 3. A new form of a text needs a row of its own.
struct TextCase {
  // The arguments do not share one encoding. Station names go in as code page 1252, with à as the
  // byte E0, while a file name and the character shown by LineInUtf8 go in as UTF-8 and are
  // converted on the way out. In the literals, a hexadecimal escape takes in as many hexadecimal
  // digits as follow it: in "Citt\xE0 Bassa" the space ends the escape, whereas a B directly after
  // E0 would be read as part of the number.
  std::string made;           // code page 1252, as the catalogue gives it
  // A view is enough because the rows give string literals, which last as long as the program. A
  // std::string put together inside the table would be gone before the loop reads it, so an
  // assembled text would need an owning string here. Spaces count in the comparison: the cadence
  // is quoted with its five trailing spaces, and the number at a first or last transit with the
  // two spaces in front of 3456.
  std::string_view expected;  // UTF-8, as the operator reads it
};

// Shortens the dates of the table; the order is year, month, day. The texts print such a date
// without separators and with month and day filled to two digits: Day(2020, 2, 1) reads 20200201.
// Other dates do not pass through here. A field that is no date, such as 20200230, is handed over
// as the characters found, a date of the sheet, such as 03/02/2020, as a finished string, and a
// month of the sheet as two numbers, where 2020 and 1 give Gen20.
CCalendarDate Day(int year, int month, int day) {
  return CCalendarDate(year, month, day);
}

// Every text of the check's catalogue, for given arguments, written out as the report shows it:
// a text changed in the catalogue, or in a name it takes from the record layouts, shows here.
TEST(CheckTexts, EveryTextReadsAsWrittenOut) {
  // The layout of a number depends on its text: sequence number 12 becomes 000012, transit number
  // 3 becomes 0003 and clock time 822 becomes 8:22, while a count such as 72 stays plain. Control
  // characters in a quoted value come out as question marks, so a tab between UNI and A reads
  // "UNI?A". For CellNotExpected the source picks the words in brackets after the expected value,
  // "(RT_HDORA.TXT)" for Headers, and a call without a source has no brackets. The arguments need
  // to suit their own row alone; rows do not describe one common communication.
  const std::vector<TextCase> cases = {
      // The pieces the others are made of.
      {Quoted("a\tb\x7F"), "\"a?b?\""},
      {SeqText(12), "000012"},
      // The report.
      {texts::FaultCount(0), "nessun errore"},
      {texts::FaultCount(1), "1 errore"},
      {texts::FaultCount(3), "3 errori"},
      {texts::NoticeLabel(), "avviso: "},
      {texts::FaultsNotListed("RT_CALEN.TXT", 72), "RT_CALEN.TXT: altri 72 errori non elencati"},
      {texts::NotACommunicationFile("città.txt"),
       "avviso: \"città.txt\" non è uno degli otto file della comunicazione"},
      {texts::MoreEntriesNotListed(23),
       "avviso: altri 23 elementi della cartella non sono file della comunicazione"},
      {texts::MissingFileSummary("RT_PERIOD.TXT"), "RT_PERIOD.TXT: mancante"},
      {texts::RecordFileSummary("RT_HDORA.TXT", 126, 1), "RT_HDORA.TXT: 126 record, 1 errore"},
      {texts::SheetSummary("FoglioRiepilogo.TXT", 127, 0),
       "FoglioRiepilogo.TXT: 127 righe, nessun errore"},
      {texts::Verdict(0), "La comunicazione è conforme ai tracciati Quorvex."},
      {texts::Verdict(5), "La comunicazione non è conforme ai tracciati Quorvex: 5 errori."},
      // A file and its lines.
      {texts::MissingFile(), "file mancante"},
      {texts::NotARegularFile(textfile::FileKind::Directory), "è una cartella, non un file"},
      {texts::NotARegularFile(textfile::FileKind::Fifo), "è una FIFO (pipe con nome), non un file"},
      {texts::NotARegularFile(textfile::FileKind::CharacterDevice),
       "è un dispositivo a caratteri, non un file"},
      {texts::NotARegularFile(textfile::FileKind::BlockDevice),
       "è un dispositivo a blocchi, non un file"},
      {texts::NotARegularFile(textfile::FileKind::Socket), "è un socket, non un file"},
      {texts::NotARegularFile(textfile::FileKind::Other), "non è un file regolare"},
      {texts::CannotOpen(), "impossibile aprire il file in lettura"},
      {texts::ReadErrorAfterLine(12), "errore di lettura del file dopo la riga 12"},
      {texts::LineFeedWithoutCarriageReturn(), "riga terminata da LF senza CR"},
      {texts::LastLineWithoutLineFeed(true), "ultima riga terminata da CR senza LF"},
      {texts::LastLineWithoutLineFeed(false), "ultima riga senza CR LF finale"},
      {texts::LineTooLong(65536), "riga più lunga di 65536 byte, non letta fino al suo fine riga"},
      {texts::ControlCharacters('\r', 1), "CR senza LF all'interno della riga"},
      {texts::ControlCharacters('\r', 2), "CR senza LF all'interno della riga (2 nella riga)"},
      {texts::ControlCharacters('\t', 1), "carattere di controllo 0x09"},
      {texts::ControlCharacters(0x1F, 3), "carattere di controllo 0x1F (3 nella riga)"},
      {texts::UndefinedBytes(0x81, 1), "byte 0x81 non definito nel codice 1252"},
      {texts::UndefinedBytes(0x9D, 4), "byte 0x9D non definito nel codice 1252 (4 nella riga)"},
      {texts::LineInUtf8("\xC3\xA8"), "testo in UTF-8 invece che in codice 1252 (\"è\" in 2 byte)"},
      {texts::LineInUtf8("\xE2\x82\xAC"),
       "testo in UTF-8 invece che in codice 1252 (\"€\" in 3 byte)"},
      {texts::LineInMixedEncodings("\xC3\xA8"),
       "testo in parte in UTF-8 e in parte in codice 1252 (\"è\" in 2 byte)"},
      // A record and its fields.
      {texts::WrongPrefix("0164"), "il record non inizia con \"0163\" ma con \"0164\""},
      {texts::WrongLength(200, 229), "record di 200 caratteri invece di 229"},
      {texts::FieldNotAllowed(kRtCaden[record::rt_caden::kCadence], {"UNICA     "}, "UNI\tA"),
       "codice della cadenza: atteso \"UNICA     \", trovato \"UNI?A\""},
      {texts::FieldNotAllowed(kRtHdora[hdora::kContracted], {"0000", "0001"}, "0002"),
       "indicatore di treno contrattualizzato: atteso \"0000\" o \"0001\", trovato \"0002\""},
      {texts::FieldNotANumber(kRtHdora[hdora::kSeq], "00000x", false),
       "numero progressivo del treno: \"00000x\" non è un numero di 6 cifre"},
      {texts::FieldNotANumber(kRtHdora[hdora::kMetres], "12a", true),
       "lunghezza in metri: \"12a\" non è un numero di 8 cifre (o segno meno e cifre)"},
      {texts::FieldNotADate(kRtProto[record::rt_proto::kGenerationDate], "20200230"),
       "data di generazione: \"20200230\" non è una data (aaaammgg)"},
      {texts::FieldNotAClockTime(kRtDtora[dtora::kArrival], "2460"),
       "orario di arrivo: \"2460\" non è un orario (hhmm)"},
      {texts::EmptyProtocolFile(), "file vuoto: manca il record del protocollo"},
      {texts::EmptyCadenceFile(), "file vuoto: manca il record della cadenza"},
      {texts::RecordAfterTheOnlyOne("RT_PROTO.TXT"),
       "record in più: RT_PROTO.TXT ne contiene uno solo"},
      // RT_PROTO.TXT and RT_CALEN.TXT.
      {texts::PeriodEndsBeforeItStarts(kRtProto[record::rt_proto::kPeriodEnd], Day(2020, 1, 29),
                                       Day(2020, 1, 30)),
       "fine del periodo 20200129 precedente all'inizio 20200130"},
      {texts::MissingDays(Day(2020, 2, 1), Day(2020, 2, 1)), "manca il giorno 20200201"},
      {texts::MissingDays(Day(2020, 2, 1), Day(2020, 2, 3)),
       "mancano i giorni dal 20200201 al 20200203"},
      {texts::DayPastPeriodEnd(Day(2020, 2, 3), Day(2020, 2, 2)),
       "giorno 20200203 oltre la fine del periodo 20200202"},
      {texts::DayRepeatedOrOutOfOrder(Day(2020, 1, 31), Day(2020, 2, 1)),
       "giorno 20200131 ripetuto o fuori ordine (atteso 20200201)"},
      // RT_HDORA.TXT.
      {texts::TrainNumberNotPadded(kRtHdora[hdora::kTrainNumber], "345 x"),
       "numero del treno: \"345 x\" non è un numero di almeno 5 cifre seguito da spazi"},
      {texts::RouteWithoutSeparator(kRtHdora[hdora::kRoute]),
       "relazione senza \" / \" tra origine e destinazione"},
      {texts::SeqNotAscending(0, 2), "numero progressivo 000000 non crescente (precedente 000002)"},
      {texts::SeqRepeated(12), "numero progressivo 000012 ripetuto"},
      {texts::TooManyTrains(300000),
       "più di 300000 treni: da questo treno gli altri file sono confrontati con RT_HDORA.TXT "
       "solo per i treni già incontrati"},
      {texts::TooManyRoutes(65536),
       "più di 65536 relazioni diverse: da questo treno la RELAZIONE di FoglioRiepilogo.TXT è "
       "confrontata solo per le relazioni già incontrate"},
      {texts::HeaderNumberDiffersFromTheOthers(kRtHdora[hdora::kTrainNumber], 3457, 3456),
       "numero del treno 3457 diverso da quello che RT_DTORA_TULMA.TXT e FoglioRiepilogo.TXT "
       "scrivono per lo stesso treno (3456)"},
      // Records of trains.
      {texts::TrainOutOfHeaderOrder(0, 2),
       "treno 000000 dopo il treno 000002: ordine diverso da quello di RT_HDORA.TXT"},
      {texts::TrainWithoutHeader(5), "treno 000005 assente da RT_HDORA.TXT"},
      // RT_DTORA.TXT and RT_DTORA_TULMA.TXT.
      {texts::StationWithTwoNames("S3", "Citt\xE0 Bassa", 3, "Citt\xE0"),
       "stazione \"S3\" con il nome \"Città Bassa\", alla riga 3 con il nome \"Città\""},
      {texts::TransitIndexNotNext(kRtDtora[dtora::kTransitIndex], 3, 2),
       "numero del transito 0003, atteso 0002"},
      {texts::FirstTransitExpects(kRtDtora[dtora::kArrival], "9999", "0800"),
       "primo transito del treno: orario di arrivo atteso \"9999\", trovato \"0800\""},
      {texts::FirstTransitExpects(kRtDtoraTulma[tulma::kNumberAtArrival], "--", "  3456"),
       "primo transito del treno: numero in arrivo atteso \"--\", trovato \"  3456\""},
      {texts::LastTransitExpects(kRtDtora[dtora::kDeparture], "9999", "0900"),
       "ultimo transito del treno: orario di partenza atteso \"9999\", trovato \"0900\""},
      {texts::LastTransitExpects(kRtDtoraTulma[tulma::kNumberAtDeparture], "--", "  3456"),
       "ultimo transito del treno: numero in partenza atteso \"--\", trovato \"  3456\""},
      {texts::OnlyAtFirstTransit(kRtDtora[dtora::kArrival], "9999"),
       "orario di arrivo \"9999\" ammesso solo al primo transito del treno"},
      {texts::OnlyAtFirstTransit(kRtDtoraTulma[tulma::kNumberAtArrival], "--"),
       "numero in arrivo \"--\" ammesso solo al primo transito del treno"},
      {texts::OnlyAtLastTransit(kRtDtora[dtora::kDeparture], "9999"),
       "orario di partenza \"9999\" ammesso solo all'ultimo transito del treno"},
      {texts::OnlyAtLastTransit(kRtDtoraTulma[tulma::kNumberAtDeparture], "--"),
       "numero in partenza \"--\" ammesso solo all'ultimo transito del treno"},
      {texts::NameCaseFlagDisagrees(kRtDtora[dtora::kNameCase], "0", "Collina"),
       "indicatore di nome senza minuscole: atteso \"0\" per il nome \"Collina\""},
      {texts::NotATrainNumber(kRtDtoraTulma[tulma::kNumberAtArrival], " 03456"),
       "numero in arrivo: \" 03456\" non è un numero di treno"},
      {texts::TrainNumberDiffersFromHeader(kRtDtoraTulma[tulma::kNumberAtDeparture], "3457", 3456),
       "numero in partenza: \"3457\" diverso dal numero del treno 3456 in RT_HDORA.TXT"},
      {texts::DiffersFromDtoraRecord("0002", "0003"),
       "diverso dal record di RT_DTORA.TXT alla stessa riga: \"0002\" invece di \"0003\""},
      {texts::RecordsBeyondDtora(4), "record in più: RT_DTORA.TXT ne ha solo 4"},
      {texts::RecordsMissingFromLine(4), "mancano i record dalla riga 4, presenti in RT_DTORA.TXT"},
      // RT_PERIOD.TXT.
      {texts::DayOutsidePeriod(Day(2020, 2, 3), Day(2020, 1, 30), Day(2020, 2, 2)),
       "giorno 20200203 fuori dal periodo della comunicazione (20200130 - 20200202)"},
      {texts::DayNotAfterPrevious(Day(2020, 1, 31), Day(2020, 2, 1)),
       "giorno 20200131 non successivo al giorno precedente del treno (20200201)"},
      {texts::LastDayDiffers(kRtPeriod[record::rt_period::kLastDay], Day(2020, 2, 1),
                             Day(2020, 1, 31)),
       "ultimo giorno 20200201 diverso dal primo 20200131"},
      {texts::TooManyRunningDays(),
       "giorni di circolazione oltre il limite del controllo: da questo treno GIORNI, KM TOT., "
       "DURATA TOT., PERIODO e i giorni dei mesi di FoglioRiepilogo.TXT sono confrontati solo "
       "per i treni di cui sono stati tenuti tutti i giorni"},
      // FoglioRiepilogo.TXT.
      {texts::EmptySheet(), "file vuoto: manca l'intestazione"},
      {texts::HeaderCellNotExpected(23, "Feb20", "Mar20"),
       "intestazione, colonna 23: atteso \"Feb20\", trovato \"Mar20\""},
      {texts::HeaderColumnCount(22, 23), "intestazione di 22 colonne invece di 23"},
      {texts::RowBeyondHeaders(2), "riga in più: RT_HDORA.TXT ha solo 2 treni"},
      {texts::RowColumnCount(22, 23), "riga di 22 colonne invece delle 23 dell'intestazione"},
      {texts::RowsMissingFrom(2, 2), "mancano le righe dal treno 000002: RT_HDORA.TXT ha 2 treni"},
      {texts::CellNotExpected(kTreno2, "", "7"), "TRENO2: atteso \"\", trovato \"7\""},
      {texts::CellNotExpected(kTreno1, "3457", CellSource::Headers, "3458"),
       "TRENO1: atteso \"3457\" (RT_HDORA.TXT), trovato \"3458\""},
      {texts::CellNotExpected(kNro, "2", CellSource::HeaderOrder, "0"),
       "NRO: atteso \"2\" (la riga del treno di RT_HDORA.TXT), trovato \"0\""},
      {texts::CellNotExpected(kOrarioA, "8:45", CellSource::Transits, "8:46"),
       "ORARIO_A: atteso \"8:45\" (RT_DTORA.TXT), trovato \"8:46\""},
      {texts::CellNotExpected(kOrarioP, "", CellSource::TrainWithoutTransits, "7:05"),
       "ORARIO_P: atteso \"\" (il treno non ha transiti in RT_DTORA.TXT), trovato \"7:05\""},
      {texts::CellNotExpected(kKmContr, "0", CellSource::UncontractedTrain, "1,000"),
       "KM CONTR.: atteso \"0\" (treno non contrattualizzato), trovato \"1,000\""},
      {texts::CellNotExpected(kGiorni, "2", CellSource::RunningDayRecords, "3"),
       "GIORNI: atteso \"2\" (i record di RT_PERIOD.TXT), trovato \"3\""},
      {texts::CellNotExpected(kPeriodo, "03/02/2020", CellSource::RunningDays, "30/01/2020"),
       "PERIODO: atteso \"03/02/2020\" (RT_PERIOD.TXT), trovato \"30/01/2020\""},
      {texts::CellNotExpected(kDurataTot, "35m", CellSource::HeadersOverRunningDays, "1h 10m"),
       "DURATA TOT.: atteso \"35m\" (RT_HDORA.TXT per i giorni di RT_PERIOD.TXT), trovato "
       "\"1h 10m\""},
      {texts::CellNotExpected(kRelazione, "MONTE ALTO / Valle", CellSource::FirstRowOfTheStations,
                              "Valle / MONTE ALTO"),
       "RELAZIONE: atteso \"MONTE ALTO / Valle\" (il verso della prima riga tra le stesse "
       "stazioni), trovato \"Valle / MONTE ALTO\""},
      {texts::CellNotOfForm(kGiorni, "x", CellForm::Number), "GIORNI: \"x\" non è un numero"},
      {texts::CellNotOfForm(kKm, "12.345", CellForm::Kilometres),
       "KM: \"12.345\" non è un numero di chilometri"},
      {texts::CellNotOfForm(kDurata, "61m", CellForm::Duration),
       "DURATA: \"61m\" non è una durata"},
      {texts::CellNotOfForm(kOraInizio, "25:00", CellForm::ClockTime),
       "ORA_INIZIO: \"25:00\" non è un orario"},
      {texts::CellNotOfForm(kPeriodo, "x", CellForm::RunSpan), "PERIODO: \"x\" non è un periodo"},
      {texts::CellNotOfForm(kRelazione, "A-B", CellForm::Relation),
       "RELAZIONE: \"A-B\" non è una relazione \"origine / destinazione\""},
      {texts::CellNotOfForm(kContratto, "Si", CellForm::ContractCell),
       "CONTRATTO: \"Si\" non è \"Regione Lendra\" né \"N.C.\""},
      {texts::MonthCellNotANumber("x"), "giorni del mese: \"x\" non è un numero"},
      {texts::MonthDaysNotExpected(2020, 1, 0, "1"),
       "giorni di Gen20: atteso \"0\" (RT_PERIOD.TXT), trovato \"1\""},
      {texts::CategoryDiffersFromHeader("REG", "RV        "),
       "CLASSIFICA: \"REG\" non corrisponde alla categoria \"RV        \" di RT_HDORA.TXT"},
      {texts::RelationNotTheRoute("Valle / Collina"),
       "RELAZIONE: \"Valle / Collina\" diversa dalla relazione di RT_HDORA.TXT"},
      {texts::TooManyRelations(65536),
       "più di 65536 relazioni diverse nelle righe: da questa riga il verso della RELAZIONE è "
       "confrontato solo per le relazioni già incontrate"},
      {texts::TooManySections(300000, 32768),
       "più di 300000 tratte contrattuali o di 32768 stazioni che le delimitano: da questa riga "
       "le etichette della regione di RT_DTORA_TULMA.TXT sono confrontate solo con le tratte già "
       "incontrate"},
      // The contracted section.
      {texts::NoTransitStartsTheSection("Collina", 822),
       "INIZIO/ORA_INIZIO: nessun transito del treno in RT_DTORA_TULMA.TXT parte da \"Collina\" "
       "alle 8:22, ma il treno ha transiti nella tratta contrattuale"},
      {texts::RegionLabelNotExpected(kRtDtoraTulma[tulma::kRegionLabel], " Lendra", "Collina",
                                     "Valle", "--xxx--"),
       "etichetta della regione: atteso \" Lendra\" per la tratta contrattuale di "
       "FoglioRiepilogo.TXT (\"Collina\" - \"Valle\"), trovato \"--xxx--\""},
  };
  // The rows have no names, so a failure prints the index, counted from 0 over the rows and not
  // over the comment lines between them: row 0 is the text of Quoted, row 1 that of SeqText. The
  // comparison does not stop the loop, so one run reports each text that differs. To see what
  // decoding catches, take è: the single byte E8 decodes to è, but the two UTF-8 bytes C3 A8, left
  // as they are, decode to Ã¨ and the row fails.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Compared as UTF-8: a text the catalogue left in UTF-8 reads otherwise.
    EXPECT_EQ(text::Utf8FromCp1252(cases[i].made), cases[i].expected) << "row " << i;
  }
}

}  // namespace
}  // namespace fenwara::check
