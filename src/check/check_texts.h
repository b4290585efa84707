#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "model/calendar_date.h"
#include "record/record_layout.h"
#include "record/summary_sheet.h"
#include "textfile/file_kind.h"

// The check's texts, every one the operator reads, as code page 1252 bytes like every program
// text. The check's other files hold no text of their own: they call these.
//
// Values read from a file come in as they stand there (code page 1252) and are shown quoted.
// The names of fields, summary columns and files, and the fixed texts, are those the record
// layouts of src/record declare: a field comes in as its declaration, a file name is taken from
// its layout.
namespace fenwara::check {

// A UTF-8 source literal as code page 1252.
std::string Text(std::string_view utf8);

// A value read from a file, between double quotes, with control characters shown as '?' so
// that the report stays one line per fault.
std::string Quoted(std::string_view cp1252);

// A train sequence number as the files write it, "000012".
std::string SeqText(std::int64_t seq);

namespace texts {

// ---- The report --------------------------------------------------------------------------

// "1 errore", "3 errori", "nessun errore".
std::string FaultCount(std::uint64_t count);
// What starts every notice's message in the report: "avviso: ".
const std::string& NoticeLabel();
// After a file's listed faults: "RT_CALEN.TXT: altri 72 errori non elencati".
std::string FaultsNotListed(std::string_view fileName, std::uint64_t count);
// Something else in the folder (its name as the file system spells it, UTF-8), and how many
// more there are past those listed.
std::string NotACommunicationFile(std::string_view utf8Name);
std::string MoreEntriesNotListed(std::uint64_t count);
// The summary line of a file: "RT_PERIOD.TXT: mancante", "RT_HDORA.TXT: 126 record, 1 errore",
// "FoglioRiepilogo.TXT: 127 righe, nessun errore".
std::string MissingFileSummary(std::string_view fileName);
std::string RecordFileSummary(std::string_view fileName, std::uint64_t records,
                              std::uint64_t faults);
std::string SheetSummary(std::string_view fileName, std::uint64_t rows, std::uint64_t faults);
// The last line: whether the communication can be sent.
std::string Verdict(std::uint64_t faults);

// ---- A file and its lines ----------------------------------------------------------------

std::string MissingFile();
// A name of the folder that is no regular file: a folder, a FIFO, a device, a socket.
std::string NotARegularFile(textfile::FileKind kind);
std::string CannotOpen();
std::string ReadErrorAfterLine(std::uint64_t line);
std::string LineFeedWithoutCarriageReturn();
// A last line without its line feed: ended by a carriage return alone, or by nothing.
std::string LastLineWithoutLineFeed(bool carriageReturn);
std::string LineTooLong(std::size_t maxBytes);
// The first control character of a line (a carriage return has a text of its own) and how
// many the line holds.
std::string ControlCharacters(unsigned char first, std::size_t count);
// The first byte of a line that code page 1252 leaves undefined, and how many the line holds.
std::string UndefinedBytes(unsigned char first, std::size_t count);
// A line written in UTF-8, or in part in UTF-8: its first UTF-8 sequence (letter), as read.
std::string LineInUtf8(std::string_view utf8Sequence);
std::string LineInMixedEncodings(std::string_view utf8Sequence);

// ---- A record and its fields -------------------------------------------------------------

std::string WrongPrefix(std::string_view found);
std::string WrongLength(std::size_t characters, std::size_t length);
// A field that holds none of the texts it allows (one for a fixed field).
std::string FieldNotAllowed(const record::Field& field,
                            std::initializer_list<std::string_view> allowed,
                            std::string_view found);
std::string FieldNotANumber(const record::Field& field, std::string_view found, bool signAllowed);
std::string FieldNotADate(const record::Field& field, std::string_view found);
std::string FieldNotAClockTime(const record::Field& field, std::string_view found);
// A file of one record: without it, and with more.
std::string EmptyProtocolFile();
std::string EmptyCadenceFile();
std::string RecordAfterTheOnlyOne(std::string_view fileName);

// ---- RT_PROTO.TXT and RT_CALEN.TXT -------------------------------------------------------

// At the field of the period's end.
std::string PeriodEndsBeforeItStarts(const record::Field& endField, const CCalendarDate& end,
                                     const CCalendarDate& start);
// One day or a run of days.
std::string MissingDays(const CCalendarDate& from, const CCalendarDate& to);
std::string DayPastPeriodEnd(const CCalendarDate& day, const CCalendarDate& periodEnd);
std::string DayRepeatedOrOutOfOrder(const CCalendarDate& day, const CCalendarDate& expected);

// ---- RT_HDORA.TXT ------------------------------------------------------------------------

std::string TrainNumberNotPadded(const record::Field& numberField, std::string_view found);
std::string RouteWithoutSeparator(const record::Field& routeField);
std::string SeqNotAscending(std::int64_t seq, std::int64_t previous);
std::string SeqRepeated(std::int64_t seq);
// Bounds of what the check keeps reached: notices.
std::string TooManyTrains(std::size_t max);
std::string TooManyRoutes(std::size_t max);
// A header's train number that the transits and the sheet agree to write otherwise.
std::string HeaderNumberDiffersFromTheOthers(const record::Field& numberField, std::int64_t number,
                                             std::int64_t othersNumber);

// ---- Records of trains: RT_DTORA.TXT, RT_DTORA_TULMA.TXT, RT_PERIOD.TXT -----------------

std::string TrainOutOfHeaderOrder(std::int64_t seq, std::int64_t previous);
std::string TrainWithoutHeader(std::int64_t seq);

// ---- RT_DTORA.TXT and RT_DTORA_TULMA.TXT -------------------------------------------------

// A notice: a station code met with a second name.
std::string StationWithTwoNames(std::string_view code, std::string_view name,
                                std::uint64_t firstLine, std::string_view firstName);
std::string TransitIndexNotNext(const record::Field& indexField, std::int64_t index,
                                std::int64_t expected);
// What the ends of a train write instead of a time or a number (`endValue`), where it is
// missing and where it does not belong.
std::string FirstTransitExpects(const record::Field& field, std::string_view endValue,
                                std::string_view found);
std::string LastTransitExpects(const record::Field& field, std::string_view endValue,
                               std::string_view found);
std::string OnlyAtFirstTransit(const record::Field& field, std::string_view endValue);
std::string OnlyAtLastTransit(const record::Field& field, std::string_view endValue);
// The name-case flag against the station name (its trailing spaces left out).
std::string NameCaseFlagDisagrees(const record::Field& flagField, std::string_view expected,
                                  std::string_view name);
std::string NotATrainNumber(const record::Field& field, std::string_view found);
std::string TrainNumberDiffersFromHeader(const record::Field& field, std::string_view found,
                                         std::int64_t headerNumber);
// A record of RT_DTORA_TULMA.TXT against the record of RT_DTORA.TXT on its line.
std::string DiffersFromDtoraRecord(std::string_view found, std::string_view dtoraValue);
std::string RecordsBeyondDtora(std::uint64_t dtoraRecords);
std::string RecordsMissingFromLine(std::uint64_t line);

// ---- RT_PERIOD.TXT -----------------------------------------------------------------------

std::string DayOutsidePeriod(const CCalendarDate& day, const CCalendarDate& periodStart,
                             const CCalendarDate& periodEnd);
std::string DayNotAfterPrevious(const CCalendarDate& day, const CCalendarDate& previous);
// At the field of the last day.
std::string LastDayDiffers(const record::Field& lastDayField, const CCalendarDate& last,
                           const CCalendarDate& first);
std::string TooManyRunningDays();

// ---- FoglioRiepilogo.TXT -----------------------------------------------------------------

std::string EmptySheet();
// The header line: a column (1-based) and the count of columns.
std::string HeaderCellNotExpected(std::size_t column, std::string_view expected,
                                  std::string_view found);
std::string HeaderColumnCount(std::size_t found, std::size_t expected);
// The rows against the headers of RT_HDORA.TXT and the sheet's header.
std::string RowBeyondHeaders(std::size_t headers);
std::string RowColumnCount(std::size_t found, std::size_t expected);
std::string RowsMissingFrom(std::int64_t seq, std::size_t headers);

// Where a cell's expected value comes from, said between brackets after it.
enum class CellSource {
  Headers,                 // "RT_HDORA.TXT"
  HeaderOrder,             // "la riga del treno di RT_HDORA.TXT"
  Transits,                // "RT_DTORA.TXT"
  TrainWithoutTransits,    // "il treno non ha transiti in RT_DTORA.TXT"
  UncontractedTrain,       // "treno non contrattualizzato"
  RunningDayRecords,       // "i record di RT_PERIOD.TXT"
  RunningDays,             // "RT_PERIOD.TXT"
  HeadersOverRunningDays,  // "RT_HDORA.TXT per i giorni di RT_PERIOD.TXT"
  FirstRowOfTheStations,   // "il verso della prima riga tra le stesse stazioni"
};
// What a cell must look like (the contract cell last: the others are plain texts).
enum class CellForm {
  Number,        // "un numero"
  Kilometres,    // "un numero di chilometri"
  Duration,      // "una durata"
  ClockTime,     // "un orario"
  RunSpan,       // "un periodo"
  Relation,      // "una relazione "origine / destinazione""
  ContractCell,  // the two texts CONTRATTO allows
};

// A cell that differs from what it should hold, with where that comes from or without.
std::string CellNotExpected(record::SummaryColumn column, std::string_view expected,
                            std::string_view found);
std::string CellNotExpected(record::SummaryColumn column, std::string_view expected,
                            CellSource source, std::string_view found);
// A cell that is not of its column's form.
std::string CellNotOfForm(record::SummaryColumn column, std::string_view found, CellForm form);

// The month columns.
std::string MonthCellNotANumber(std::string_view found);
std::string MonthDaysNotExpected(std::int64_t year, int month, std::int64_t expected,
                                 std::string_view found);
std::string CategoryDiffersFromHeader(std::string_view found, std::string_view headerCategory);
std::string RelationNotTheRoute(std::string_view found);
// Bounds of what the check keeps reached: notices.
std::string TooManyRelations(std::size_t max);
std::string TooManySections(std::size_t maxSections, std::size_t maxNames);

// ---- The contracted section --------------------------------------------------------------

// The sheet's INIZIO and ORA_INIZIO (hours × 100 + minutes) that no transit leaves from, for a
// train with transits labelled inside the section.
std::string NoTransitStartsTheSection(std::string_view station, int hoursMinutes);
// A region label other than the section's rule gives.
std::string RegionLabelNotExpected(const record::Field& labelField, std::string_view expected,
                                   std::string_view sectionFrom, std::string_view sectionTo,
                                   std::string_view found);

}  // namespace texts
}  // namespace fenwara::check
