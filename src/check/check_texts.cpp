/*
 * Composes the Italian messages of the communication check as code page 1252 strings. Fixed
 * wording is converted from UTF-8, while values found in the files are already in code page 1252
 * and are quoted without conversion. Names of files, fields and columns come from the record
 * layouts, so a change there reaches the messages too. Most wrong-value messages share two
 * sentence shapes, one for an expected value and one for an expected form. The functions decide
 * nothing about conformity: they word what the caller has found.
 */
#include "check/check_texts.h"

#include <array>

#include "check/record_fields.h"
#include "record/communication_files.h"
#include "record/fixed_texts.h"
#include "record/fixed_width.h"
#include "record/summary_values.h"
#include "text/cp1252.h"

namespace fenwara::check {

// The input must be UTF-8. Text taken from a checked file is already in code page 1252 and would
// be converted twice here; it goes through Quoted instead.
std::string Text(std::string_view utf8) {
  return text::Cp1252FromUtf8(utf8);
}

// Replaces control bytes with a question mark, so a value with a tab or a line break cannot split
// the message: a, tab, b becomes "a?b". Quotation marks inside the value are kept as they are.
std::string Quoted(std::string_view cp1252) {
  std::string quoted = "\"";
  for (const char c : cp1252) {
    // Where char is signed, a byte such as 0xE8 is negative and would pass the test for less than
    // 0x20; the cast keeps accented letters from turning into question marks.
    const auto byte = static_cast<unsigned char>(c);
    quoted.push_back(byte < 0x20 || byte == 0x7F ? '?' : c);
  }
  quoted.push_back('"');
  return quoted;
}

// Pads to the width of the sequence field in the header layout, so the number reads as it stands
// in the files and can be searched for there.
std::string SeqText(std::int64_t seq) {
  std::string text;
  record::AppendZeroPadded(text, seq, record::kRtHdora[record::rt_hdora::kSeq].width);
  return text;
}

namespace texts {
namespace {

using record::kFoglioRiepilogoFile;
using record::kRtDtora;
using record::kRtDtoraTulma;
using record::kRtHdora;
using record::kRtPeriod;
using record::kSummaryColumns;
using record::SummaryColumn;

// The names the layouts declare, as code page 1252.
std::string NameOf(const record::Field& field) {
  return Text(field.name);
}
std::string NameOf(SummaryColumn column) {
  return Text(kSummaryColumns[column]);
}
std::string Headers() {
  return Text(kRtHdora.File());
}
std::string Transits() {
  return Text(kRtDtora.File());
}
std::string TransitsWithLabels() {
  return Text(kRtDtoraTulma.File());
}
std::string RunningDays() {
  return Text(kRtPeriod.File());
}
std::string Sheet() {
  return Text(kFoglioRiepilogoFile);
}

std::string Number(std::uint64_t value) {
  return std::to_string(value);
}

// The unsigned parameter keeps both indexes between 0 and 15. For 0x9D the shift gives 9 and the
// mask gives 13, the digit D, so the text is "0x9D".
std::string Hex(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0x0F];
}

// " (3 nella riga)" after the first of several faults of the same kind in one line.
std::string InLine(std::size_t count) {
  // A single occurrence adds nothing, so callers can append the result without testing the count.
  return count > 1 ? Text(" (") + Number(count) + Text(" nella riga)") : std::string();
}

// "NAME: atteso "X" (SOURCE), trovato "Y"", the source left out where there is none; the
// expected text is given quoted.
std::string ExpectedFound(const std::string& subject, const std::string& quotedExpected,
                          std::string_view source, std::string_view found) {
  // The found value is quoted here, but the expected one is not: FieldNotAllowed passes several
  // quoted alternatives, which a further pair of quotes would turn into one value.
  return subject + Text(": atteso ") + quotedExpected +
         (source.empty() ? std::string() : Text(" (") + std::string(source) + Text(")")) +
         Text(", trovato ") + Quoted(found);
}

// "NAME: "X" non è FORM".
std::string IsNot(const std::string& subject, std::string_view found, const std::string& form) {
  // The form is appended as it is, so callers pass it already converted to code page 1252.
  return subject + Text(": ") + Quoted(found) + Text(" non è ") + form;
}

// Gives the words that go in brackets after the expected value, telling the reader where that
// value was derived from. An unlisted source gives an empty string, which ExpectedFound treats as
// no source.
std::string SourceText(CellSource source) {
  switch (source) {
    case CellSource::Headers:
      return Headers();
    case CellSource::HeaderOrder:
      return Text("la riga del treno di ") + Headers();
    case CellSource::Transits:
      return Transits();
    case CellSource::TrainWithoutTransits:
      return Text("il treno non ha transiti in ") + Transits();
    case CellSource::UncontractedTrain:
      return Text("treno non contrattualizzato");
    case CellSource::RunningDayRecords:
      return Text("i record di ") + RunningDays();
    case CellSource::RunningDays:
      return RunningDays();
    case CellSource::HeadersOverRunningDays:
      return Headers() + Text(" per i giorni di ") + RunningDays();
    case CellSource::FirstRowOfTheStations:
      return Text("il verso della prima riga tra le stesse stazioni");
  }
  return {};
}

// The forms whose description is a plain text, in the order of CellForm; CONTRATTO's names its
// two cells.
constexpr auto kPlainForms = std::to_array<std::string_view>(
    {"un numero", "un numero di chilometri", "una durata", "un orario", "un periodo",
     "una relazione \"origine / destinazione\""});
// The array is indexed by the value of the form, so ContractCell must come right after the six
// plain ones, with value 6. The assertion stops a build where a form was added without its text;
// it cannot notice two texts in the wrong order.
static_assert(kPlainForms.size() == static_cast<std::size_t>(CellForm::ContractCell));

std::string FormText(CellForm form) {
  // Must come before the lookup, since this form's value is one past the end of the array. Joined
  // to IsNot, the text reads as neither the one cell nor the other.
  if (form == CellForm::ContractCell) {
    return Quoted(Text(record::kContractedCell)) + Text(" né ") +
           Quoted(Text(record::kNotContractedCell));
  }
  return Text(kPlainForms[static_cast<std::size_t>(form)]);
}

}  // namespace

// ---- The report

std::string FaultCount(std::uint64_t count) {
  // Zero, one and more have separate wordings: "nessun errore", "1 errore", "2 errori". The
  // summaries and the verdict rely on this for their grammar.
  if (count == 0) {
    return Text("nessun errore");
  }
  return Number(count) + Text(count == 1 ? " errore" : " errori");
}

// Converted on the first call and then kept for the rest of the program, which is why a reference
// can be returned. The label ends with its own colon and space, so callers append the notice
// directly.
const std::string& NoticeLabel() {
  static const std::string label = Text("avviso: ");
  return label;
}

// The count is that of the errors beyond those already listed, not the total of the file.
std::string FaultsNotListed(std::string_view fileName, std::uint64_t count) {
  return std::string(fileName) + Text(": altri ") + Number(count) + Text(" errori non elencati");
}

// Converts the name before quoting it: this one comes in UTF-8, unlike the file names given to the
// summaries below, which are inserted unchanged.
std::string NotACommunicationFile(std::string_view utf8Name) {
  return NoticeLabel() + Quoted(Text(utf8Name)) +
         Text(" non è uno degli otto file della comunicazione");
}

std::string MoreEntriesNotListed(std::uint64_t count) {
  return NoticeLabel() + Text("altri ") + Number(count) +
         Text(" elementi della cartella non sono file della comunicazione");
}

std::string MissingFileSummary(std::string_view fileName) {
  return std::string(fileName) + Text(": mancante");
}

// The file name is inserted without conversion or quotes. With 12 records and no errors the line
// ends in "12 record, nessun errore".
std::string RecordFileSummary(std::string_view fileName, std::uint64_t records,
                              std::uint64_t faults) {
  return std::string(fileName) + Text(": ") + Number(records) + Text(" record, ") +
         FaultCount(faults);
}

std::string SheetSummary(std::string_view fileName, std::uint64_t rows, std::uint64_t faults) {
  return std::string(fileName) + Text(": ") + Number(rows) + Text(" righe, ") + FaultCount(faults);
}

// Zero errors is the one case worded as conforming. Otherwise the total is added, for example "3
// errori" and a full stop.
std::string Verdict(std::uint64_t faults) {
  if (faults == 0) {
    return Text("La comunicazione è conforme ai tracciati Quorvex.");
  }
  return Text("La comunicazione non è conforme ai tracciati Quorvex: ") + FaultCount(faults) +
         Text(".");
}

// ---- A file and its lines

std::string MissingFile() {
  return Text("file mancante");
}

// Names the kind of entry found in place of a file; the default gives a general wording for kinds
// without one of their own.
std::string NotARegularFile(textfile::FileKind kind) {
  switch (kind) {
    case textfile::FileKind::Directory:
      return Text("è una cartella, non un file");
    case textfile::FileKind::Fifo:
      return Text("è una FIFO (pipe con nome), non un file");
    case textfile::FileKind::CharacterDevice:
      return Text("è un dispositivo a caratteri, non un file");
    case textfile::FileKind::BlockDevice:
      return Text("è un dispositivo a blocchi, non un file");
    case textfile::FileKind::Socket:
      return Text("è un socket, non un file");
    default:
      return Text("non è un file regolare");
  }
}

std::string CannotOpen() {
  return Text("impossibile aprire il file in lettura");
}

std::string ReadErrorAfterLine(std::uint64_t line) {
  return Text("errore di lettura del file dopo la riga ") + Number(line);
}

std::string LineFeedWithoutCarriageReturn() {
  return Text("riga terminata da LF senza CR");
}

// Tells apart two endings of the last line: a carriage return that lacks its line feed, and no
// terminator at all.
std::string LastLineWithoutLineFeed(bool carriageReturn) {
  return carriageReturn ? Text("ultima riga terminata da CR senza LF")
                        : Text("ultima riga senza CR LF finale");
}

// Also says that the line was not read to its end, so the reader does not expect further errors
// from the rest of it.
std::string LineTooLong(std::size_t maxBytes) {
  return Text("riga più lunga di ") + Number(maxBytes) +
         Text(" byte, non letta fino al suo fine riga");
}

// Names just the first such byte of the line and leaves the others to the count. The brackets
// around the conditional make the count follow either wording: a first byte 0x09 with count 3
// gives "carattere di controllo 0x09 (3 nella riga)".
std::string ControlCharacters(unsigned char first, std::size_t count) {
  return (first == '\r' ? Text("CR senza LF all'interno della riga")
                        : Text("carattere di controllo ") + Hex(first)) +
         InLine(count);
}

// Shows the byte in hexadecimal, because it has no character in code page 1252 that could be
// printed. An example is 0x81.
std::string UndefinedBytes(unsigned char first, std::size_t count) {
  return Text("byte ") + Hex(first) + Text(" non definito nel codice 1252") + InLine(count);
}

// Takes the sequence as raw UTF-8 bytes: it is converted for display, but its size is counted
// before conversion. The bytes C3 A8 are shown as "è" in 2 byte, which shows why the line is
// longer than it looks.
std::string LineInUtf8(std::string_view utf8Sequence) {
  return Text("testo in UTF-8 invece che in codice 1252 (") + Quoted(Text(utf8Sequence)) +
         Text(" in ") + Number(utf8Sequence.size()) + Text(" byte)");
}

// The sequence follows the same rule as in LineInUtf8: raw UTF-8 in, shown converted, counted in
// its original bytes.
std::string LineInMixedEncodings(std::string_view utf8Sequence) {
  return Text("testo in parte in UTF-8 e in parte in codice 1252 (") + Quoted(Text(utf8Sequence)) +
         Text(" in ") + Number(utf8Sequence.size()) + Text(" byte)");
}

// ---- A record and its fields

std::string WrongPrefix(std::string_view found) {
  return Text("il record non inizia con ") + Quoted(record::kRecordPrefix) + Text(" ma con ") +
         Quoted(found);
}

std::string WrongLength(std::size_t characters, std::size_t length) {
  return Text("record di ") + Number(characters) + Text(" caratteri invece di ") + Number(length);
}

// Quotes each allowed value separately and joins them with " o ", so the values A and B read as
// "A" o "B". The empty source leaves out the brackets of ExpectedFound.
std::string FieldNotAllowed(const record::Field& field,
                            std::initializer_list<std::string_view> allowed,
                            std::string_view found) {
  std::string expected;
  for (const std::string_view option : allowed) {
    expected.append(expected.empty() ? "" : Text(" o "));
    expected.append(Quoted(option));
  }
  return ExpectedFound(NameOf(field), expected, {}, found);
}

// The digits come from the width of the field. Where a sign is allowed the alternative is added
// after the sentence: width 5 gives "un numero di 5 cifre (o segno meno e cifre)".
std::string FieldNotANumber(const record::Field& field, std::string_view found, bool signAllowed) {
  return IsNot(NameOf(field), found, Text("un numero di ") + Number(field.width) + Text(" cifre")) +
         (signAllowed ? Text(" (o segno meno e cifre)") : std::string());
}

std::string FieldNotADate(const record::Field& field, std::string_view found) {
  return IsNot(NameOf(field), found, Text("una data (aaaammgg)"));
}

std::string FieldNotAClockTime(const record::Field& field, std::string_view found) {
  return IsNot(NameOf(field), found, Text("un orario (hhmm)"));
}

std::string EmptyProtocolFile() {
  return Text("file vuoto: manca il record del protocollo");
}

std::string EmptyCadenceFile() {
  return Text("file vuoto: manca il record della cadenza");
}

// Converts the file name, so it must be given in UTF-8, as the layouts declare it; the summaries
// take theirs already converted.
std::string RecordAfterTheOnlyOne(std::string_view fileName) {
  return Text("record in più: ") + Text(fileName) + Text(" ne contiene uno solo");
}

// ---- RT_PROTO.TXT and RT_CALEN.TXT

std::string PeriodEndsBeforeItStarts(const record::Field& endField, const CCalendarDate& end,
                                     const CCalendarDate& start) {
  // Names the field of the end date, since that is the value the reader will look for in the
  // record; the start is given for comparison.
  return NameOf(endField) + Text(" ") + CompactDate(end) + Text(" precedente all'inizio ") +
         CompactDate(start);
}

std::string MissingDays(const CCalendarDate& from, const CCalendarDate& to) {
  // Both ends of the gap count as missing, so equal dates mean a single day and take the singular
  // wording.
  if (from == to) {
    return Text("manca il giorno ") + CompactDate(from);
  }
  return Text("mancano i giorni dal ") + CompactDate(from) + Text(" al ") + CompactDate(to);
}

std::string DayPastPeriodEnd(const CCalendarDate& day, const CCalendarDate& periodEnd) {
  return Text("giorno ") + CompactDate(day) + Text(" oltre la fine del periodo ") +
         CompactDate(periodEnd);
}

// Gives the expected day as well, which lets the reader tell a repeated day from one that is out
// of place.
std::string DayRepeatedOrOutOfOrder(const CCalendarDate& day, const CCalendarDate& expected) {
  return Text("giorno ") + CompactDate(day) + Text(" ripetuto o fuori ordine (atteso ") +
         CompactDate(expected) + Text(")");
}

// ---- RT_HDORA.TXT

std::string TrainNumberNotPadded(const record::Field& numberField, std::string_view found) {
  // Both halves of the rule are stated, the minimum number of digits and the spaces after them,
  // because a value can break either one.
  return IsNot(NameOf(numberField), found,
               Text("un numero di almeno ") + Number(record::rt_hdora::kTrainNumberDigits) +
                   Text(" cifre seguito da spazi"));
}

std::string RouteWithoutSeparator(const record::Field& routeField) {
  return NameOf(routeField) + Text(" senza \" / \" tra origine e destinazione");
}

// Both numbers are padded in the same way, so they can be compared digit by digit.
std::string SeqNotAscending(std::int64_t seq, std::int64_t previous) {
  return Text("numero progressivo ") + SeqText(seq) + Text(" non crescente (precedente ") +
         SeqText(previous) + Text(")");
}

std::string SeqRepeated(std::int64_t seq) {
  return Text("numero progressivo ") + SeqText(seq) + Text(" ripetuto");
}

// Besides the limit, the message tells how the check narrows from this train on: trains already
// met are still compared with the headers in the other files, the later ones are not.
std::string TooManyTrains(std::size_t max) {
  return Text("più di ") + Number(max) +
         Text(" treni: da questo treno gli altri file sono confrontati con ") + Headers() +
         Text(" solo per i treni già incontrati");
}

// The same kind of notice for the routes: past the limit, the sheet's relation column is compared
// just for routes already met.
std::string TooManyRoutes(std::size_t max) {
  return Text("più di ") + Number(max) + Text(" relazioni diverse: da questo treno la ") +
         NameOf(record::kRelazione) + Text(" di ") + Sheet() +
         Text(" è confrontata solo per le relazioni già incontrate");
}

// The two train numbers are written without padding, as values rather than as field contents, so a
// difference in leading zeros does not show up here.
std::string HeaderNumberDiffersFromTheOthers(const record::Field& numberField, std::int64_t number,
                                             std::int64_t othersNumber) {
  return NameOf(numberField) + Text(" ") + std::to_string(number) +
         Text(" diverso da quello che ") + TransitsWithLabels() + Text(" e ") + Sheet() +
         Text(" scrivono per lo stesso treno (") + std::to_string(othersNumber) + Text(")");
}

// ---- Records of trains

std::string TrainOutOfHeaderOrder(std::int64_t seq, std::int64_t previous) {
  // Both trains are given by sequence number; the order of the header file is the reference for
  // the other files.
  return Text("treno ") + SeqText(seq) + Text(" dopo il treno ") + SeqText(previous) +
         Text(": ordine diverso da quello di ") + Headers();
}

std::string TrainWithoutHeader(std::int64_t seq) {
  return Text("treno ") + SeqText(seq) + Text(" assente da ") + Headers();
}

// ---- RT_DTORA.TXT and RT_DTORA_TULMA.TXT

std::string StationWithTwoNames(std::string_view code, std::string_view name,
                                std::uint64_t firstLine, std::string_view firstName) {
  // Cites the line where the code first appeared with another name, so that both records can be
  // found and compared.
  return Text("stazione ") + Quoted(code) + Text(" con il nome ") + Quoted(name) +
         Text(", alla riga ") + Number(firstLine) + Text(" con il nome ") + Quoted(firstName);
}

// Writes the found and the expected index at the width of the field, as they stand in the file:
// with width 3, index 7 where 6 was due reads "007, atteso 006".
std::string TransitIndexNotNext(const record::Field& indexField, std::int64_t index,
                                std::int64_t expected) {
  std::string text = NameOf(indexField) + Text(" ");
  record::AppendZeroPadded(text, index, indexField.width);
  text.append(Text(", atteso "));
  record::AppendZeroPadded(text, expected, indexField.width);
  return text;
}

// For a first transit whose field lacks the value reserved for that end of the route.
// OnlyAtFirstTransit words the opposite case, the reserved value at another transit.
std::string FirstTransitExpects(const record::Field& field, std::string_view endValue,
                                std::string_view found) {
  return Text("primo transito del treno: ") + NameOf(field) + Text(" atteso ") + Quoted(endValue) +
         Text(", trovato ") + Quoted(found);
}

// The counterpart of FirstTransitExpects for the other end of the train's route.
std::string LastTransitExpects(const record::Field& field, std::string_view endValue,
                               std::string_view found) {
  return Text("ultimo transito del treno: ") + NameOf(field) + Text(" atteso ") + Quoted(endValue) +
         Text(", trovato ") + Quoted(found);
}

std::string OnlyAtFirstTransit(const record::Field& field, std::string_view endValue) {
  return NameOf(field) + Text(" ") + Quoted(endValue) +
         Text(" ammesso solo al primo transito del treno");
}

std::string OnlyAtLastTransit(const record::Field& field, std::string_view endValue) {
  return NameOf(field) + Text(" ") + Quoted(endValue) +
         Text(" ammesso solo all'ultimo transito del treno");
}

// Quotes the station name next to the expected flag, since the flag depends on how that name is
// written.
std::string NameCaseFlagDisagrees(const record::Field& flagField, std::string_view expected,
                                  std::string_view name) {
  return NameOf(flagField) + Text(": atteso ") + Quoted(expected) + Text(" per il nome ") +
         Quoted(name);
}

std::string NotATrainNumber(const record::Field& field, std::string_view found) {
  return IsNot(NameOf(field), found, Text("un numero di treno"));
}

// The found text is quoted as it stands, while the header's number is a plain integer without
// padding.
std::string TrainNumberDiffersFromHeader(const record::Field& field, std::string_view found,
                                         std::int64_t headerNumber) {
  return NameOf(field) + Text(": ") + Quoted(found) + Text(" diverso dal numero del treno ") +
         std::to_string(headerNumber) + Text(" in ") + Headers();
}

// Compares whole records by line number, so the message quotes both values without naming a field.
std::string DiffersFromDtoraRecord(std::string_view found, std::string_view dtoraValue) {
  return Text("diverso dal record di ") + Transits() + Text(" alla stessa riga: ") + Quoted(found) +
         Text(" invece di ") + Quoted(dtoraValue);
}

// Covers the file that is longer than its counterpart; RecordsMissingFromLine covers the shorter
// one and gives the first line that is absent.
std::string RecordsBeyondDtora(std::uint64_t dtoraRecords) {
  return Text("record in più: ") + Transits() + Text(" ne ha solo ") + Number(dtoraRecords);
}

std::string RecordsMissingFromLine(std::uint64_t line) {
  return Text("mancano i record dalla riga ") + Number(line) + Text(", presenti in ") + Transits();
}

// ---- RT_PERIOD.TXT

std::string DayOutsidePeriod(const CCalendarDate& day, const CCalendarDate& periodStart,
                             const CCalendarDate& periodEnd) {
  // Gives both ends of the period, so the reader sees on which side the day falls.
  return Text("giorno ") + CompactDate(day) + Text(" fuori dal periodo della comunicazione (") +
         CompactDate(periodStart) + Text(" - ") + CompactDate(periodEnd) + Text(")");
}

// The rule is a strict increase within one train, so a repeated day is reported with this wording
// too.
std::string DayNotAfterPrevious(const CCalendarDate& day, const CCalendarDate& previous) {
  return Text("giorno ") + CompactDate(day) +
         Text(" non successivo al giorno precedente del treno (") + CompactDate(previous) +
         Text(")");
}

std::string LastDayDiffers(const record::Field& lastDayField, const CCalendarDate& last,
                           const CCalendarDate& first) {
  return NameOf(lastDayField) + Text(" ") + CompactDate(last) + Text(" diverso dal primo ") +
         CompactDate(first);
}

std::string TooManyRunningDays() {
  using enum record::SummaryColumn;
  // Lists the columns whose expected values depend on the running days. Past the limit they are
  // still compared for the trains whose days were all kept, and the message says so.
  return Text("giorni di circolazione oltre il limite del controllo: da questo treno ") +
         NameOf(kGiorni) + Text(", ") + NameOf(kKmTot) + Text(", ") + NameOf(kDurataTot) +
         Text(", ") + NameOf(kPeriodo) + Text(" e i giorni dei mesi di ") + Sheet() +
         Text(" sono confrontati solo per i treni di cui sono stati tenuti tutti i giorni");
}

// ---- FoglioRiepilogo.TXT

std::string EmptySheet() {
  return Text("file vuoto: manca l'intestazione");
}

std::string HeaderCellNotExpected(std::size_t column, std::string_view expected,
                                  std::string_view found) {
  // The column number is printed as given, with no offset added, so the caller passes it in the
  // numbering the reader should see.
  return ExpectedFound(Text("intestazione, colonna ") + Number(column), Quoted(expected), {},
                       found);
}

std::string HeaderColumnCount(std::size_t found, std::size_t expected) {
  return Text("intestazione di ") + Number(found) + Text(" colonne invece di ") + Number(expected);
}

std::string RowBeyondHeaders(std::size_t headers) {
  // Reports a sheet with more rows than the header file has trains; RowsMissingFrom reports the
  // opposite and names the first train without a row.
  return Text("riga in più: ") + Headers() + Text(" ha solo ") + Number(headers) + Text(" treni");
}

std::string RowColumnCount(std::size_t found, std::size_t expected) {
  // The expected number is that of the sheet's own heading, as the wording says, so a row is
  // measured against the heading above it.
  return Text("riga di ") + Number(found) + Text(" colonne invece delle ") + Number(expected) +
         Text(" dell'intestazione");
}

std::string RowsMissingFrom(std::int64_t seq, std::size_t headers) {
  return Text("mancano le righe dal treno ") + SeqText(seq) + Text(": ") + Headers() +
         Text(" ha ") + Number(headers) + Text(" treni");
}

std::string CellNotExpected(SummaryColumn column, std::string_view expected,
                            std::string_view found) {
  // This overload suits cells whose expected value needs no explanation; the next one adds in
  // brackets where the value comes from.
  return ExpectedFound(NameOf(column), Quoted(expected), {}, found);
}

std::string CellNotExpected(SummaryColumn column, std::string_view expected, CellSource source,
                            std::string_view found) {
  return ExpectedFound(NameOf(column), Quoted(expected), SourceText(source), found);
}

std::string CellNotOfForm(SummaryColumn column, std::string_view found, CellForm form) {
  // For a cell that cannot be read as its form at all, as opposed to a readable value that differs
  // from the expected one.
  return IsNot(NameOf(column), found, FormText(form));
}

std::string MonthCellNotANumber(std::string_view found) {
  // Uses a general name for the column, since this function is not told which month the cell
  // belongs to; MonthDaysNotExpected names the month.
  return IsNot(Text("giorni del mese"), found, FormText(CellForm::Number));
}

// Builds the column name from the year and month, and cites the running-day file as the source of
// the expected count.
std::string MonthDaysNotExpected(std::int64_t year, int month, std::int64_t expected,
                                 std::string_view found) {
  return ExpectedFound(Text("giorni di ") + record::MonthLabel(year, month),
                       Quoted(std::to_string(expected)), SourceText(CellSource::RunningDays),
                       found);
}

std::string CategoryDiffersFromHeader(std::string_view found, std::string_view headerCategory) {
  return NameOf(record::kClassifica) + Text(": ") + Quoted(found) +
         Text(" non corrisponde alla categoria ") + Quoted(headerCategory) + Text(" di ") +
         Headers();
}

// Quotes just the sheet's value and points to the header file for the route it should match.
std::string RelationNotTheRoute(std::string_view found) {
  return NameOf(record::kRelazione) + Text(": ") + Quoted(found) +
         Text(" diversa dalla relazione di ") + Headers();
}

// Past the limit the direction of a relation is still compared for relations already met in
// earlier rows, as the message explains.
std::string TooManyRelations(std::size_t max) {
  return Text("più di ") + Number(max) +
         Text(" relazioni diverse nelle righe: da questa riga il verso della ") +
         NameOf(record::kRelazione) + Text(" è confrontato solo per le relazioni già incontrate");
}

std::string TooManySections(std::size_t maxSections, std::size_t maxNames) {
  // Two limits share this message, the sections and the stations that bound them; reaching either
  // one narrows the check of the region labels in the same way.
  return Text("più di ") + Number(maxSections) + Text(" tratte contrattuali o di ") +
         Number(maxNames) +
         Text(" stazioni che le delimitano: da questa riga le etichette della regione di ") +
         TransitsWithLabels() + Text(" sono confrontate solo con le tratte già incontrate");
}

// ---- The contracted section

std::string NoTransitStartsTheSection(std::string_view station, int hoursMinutes) {
  // Names the two cells together, because a transit has to match the station and the time at once.
  // The closing clause explains why the absence counts: the train does have transits inside the
  // section.
  return NameOf(record::kInizio) + Text("/") + NameOf(record::kOraInizio) +
         Text(": nessun transito del treno in ") + TransitsWithLabels() + Text(" parte da ") +
         Quoted(station) + Text(" alle ") +
         record::ClockText(hoursMinutes / 100, hoursMinutes % 100) +
         Text(", ma il treno ha transiti nella tratta contrattuale");
}

// Quotes the two stations that bound the section, since the expected label follows from the
// section in the sheet and not from the record alone.
std::string RegionLabelNotExpected(const record::Field& labelField, std::string_view expected,
                                   std::string_view sectionFrom, std::string_view sectionTo,
                                   std::string_view found) {
  return NameOf(labelField) + Text(": atteso ") + Quoted(expected) +
         Text(" per la tratta contrattuale di ") + Sheet() + Text(" (") + Quoted(sectionFrom) +
         Text(" - ") + Quoted(sectionTo) + Text("), trovato ") + Quoted(found);
}

}  // namespace texts
}  // namespace fenwara::check
