/*
 * Turns changes and totals into the texts of a comparison, in two forms built from the same Change
 * values: Italian lines with a table of totals for readers, and tab-separated cells for scripts.
 * The kind of a change picks its wording and decides how its before and after values are read.
 * Accented literals pass through Text to become code page 1252, while strings taken from a Change
 * are joined as they are. FolderTroubleText is the exception, as its message stays UTF-8. The
 * functions keep no state between calls, so lines can be written one at a time or gathered into a
 * report.
 */
#include "compare/compare_texts.h"

#include <array>
#include <bit>
#include <cstdio>
#include <string_view>

#include "record/fixed_width.h"
#include "record/rt_dtora_layout.h"
#include "record/summary_values.h"
#include "text/cp1252.h"

namespace fenwara::compare::texts {
namespace {

// Meant for the literals of this code. Names and routes from a Change are already code page 1252
// and must not be converted a second time.
std::string Text(std::string_view utf8) {
  return text::Cp1252FromUtf8(utf8);
}

std::string Number(std::int64_t value) {
  return record::DecimalText(value);
}

std::string DateText(const CCalendarDate& date) {
  // An invalid date becomes a word instead of digits, in the reader's lines and in the script's
  // cells alike, since Cell comes through here too.
  if (!date.IsValid()) {
    return Text("nessuna");
  }
  std::string text;
  record::AppendZeroPadded(text, date.Day(), 2);
  text.push_back('/');
  record::AppendZeroPadded(text, date.Month(), 2);
  text.push_back('/');
  record::AppendZeroPadded(text, date.Year(), 4);
  return text;
}

std::string SerialText(std::int32_t serial) {
  return DateText(CCalendarDate::FromSerial(serial));
}

// Hours × 100 + minutes as the sheet writes a time of day, "8:05".
std::string ClockText(std::int64_t hoursMinutes) {
  // 805 splits into hour 8 and minute 5.
  return record::ClockText(static_cast<int>(hoursMinutes / 100),
                           static_cast<int>(hoursMinutes % 100));
}

// The index of a name is its bit in DayRange::excludedWeekdays, Monday at 0, so the order is
// fixed. RangeText also relies on index 6 being Sunday.
constexpr std::array<std::string_view, 7> kWeekdays = {"lunedì",  "martedì", "mercoledì", "giovedì",
                                                       "venerdì", "sabato",  "domenica"};

// One bit for each of the seven weekdays. RunningWeekdays needs it as a mask, because the
// complement of the excluded days also sets the bit above them.
constexpr std::uint8_t kAllWeekdays = 0x7F;
// Past this many weekdays excepted, the few that run read better: "solo sabato".
constexpr std::size_t kMostWeekdaysTold = 2;

std::vector<std::string_view> WeekdayNames(std::uint8_t weekdays) {
  std::vector<std::string_view> names;
  for (std::size_t day = 0; day < kWeekdays.size(); ++day) {
    // Bits are tested from Monday up, so the names come out in week order: 0x60 gives "sabato" and
    // "domenica".
    if ((static_cast<unsigned>(weekdays) >> day) & 1U) {
      names.push_back(kWeekdays[day]);
    }
  }
  return names;
}

// "sabato", "sabato e domenica", "lunedì, mercoledì e venerdì".
std::string NamesText(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The test for the first name comes before the one for the last, so a single name, which is
    // both, gets no " e " in front.
    text += (i == 0 ? "" : i + 1 == names.size() ? " e " : ", ") + Text(names[i]);
  }
  return text;
}

bool ToldByTheWeekdaysThatRun(const DayRange& range) {
  // With Monday to Friday excluded (0x1F) the count is 5, above 2, and the range is told as "solo
  // sabato e domenica". With two days excluded it is still told by its exceptions.
  return static_cast<std::size_t>(std::popcount(range.excludedWeekdays)) > kMostWeekdaysTold;
}

std::uint8_t RunningWeekdays(const DayRange& range) {
  return static_cast<std::uint8_t>(kAllWeekdays & ~range.excludedWeekdays);
}

// "il 08/02/2020", "dal 07/01/2020 al 31/01/2020", "…, sabato escluso", "…, sabato e
// domenica esclusi", "…, solo sabato".
std::string RangeText(const DayRange& range) {
  // A single day is told without weekdays; CompactRanges excludes none for such a range.
  if (range.first == range.last) {
    return "il " + SerialText(range.first);
  }
  std::string text = "dal " + SerialText(range.first) + " al " + SerialText(range.last);
  if (ToldByTheWeekdaysThatRun(range)) {
    return text + ", solo " + NamesText(WeekdayNames(RunningWeekdays(range)));
  }
  // At most two names are left here, since larger sets took the "solo" form above. With none, the
  // text stays as it is; one or two need different Italian endings.
  const std::vector<std::string_view> excluded = WeekdayNames(range.excludedWeekdays);
  if (excluded.size() == 1) {
    // Sunday is the one feminine weekday.
    text += ", " + Text(excluded[0]) + (excluded[0] == kWeekdays[6] ? " esclusa" : " escluso");
  } else if (excluded.size() == 2) {
    text += ", " + NamesText(excluded) + " esclusi";
  }
  return text;
}

// "07/01/2020 - 31/01/2020 tranne sabato,domenica", "… solo sabato" for scripts.
std::string RangeCell(const DayRange& range) {
  std::string text = SerialText(range.first);
  if (range.last != range.first) {
    text += " - " + SerialText(range.last);
  }
  // The same rule as in RangeText decides which weekdays are named, so both forms of the report
  // agree. Excluded 0x60 gives " tranne sabato,domenica", and 0x5F gives " solo sabato".
  const bool byRunning = ToldByTheWeekdaysThatRun(range);
  const std::vector<std::string_view> names =
      WeekdayNames(byRunning ? RunningWeekdays(range) : range.excludedWeekdays);
  // The introducing word is written with the first name, so a range that excludes nothing gets
  // neither "solo" nor "tranne".
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? (byRunning ? " solo " : " tranne ") : ",") + Text(names[i]);
  }
  return text;
}

std::string Kilometres(std::int64_t metres) {
  return record::KilometresText(static_cast<double>(metres)) + " km";
}

std::string TimeOrNone(const ChangeValue& value) {
  // A first departure or last arrival may hold no number at all, and that is told as "nessuno"
  // rather than as a time.
  const auto* time = std::get_if<std::int64_t>(&value);
  return time != nullptr ? ClockText(*time) : Text("nessuno");
}

std::string Guillemets(std::string_view cp1252) {
  return Text("«") + std::string(cp1252) + Text("»");
}

// Also serves the yes-or-no changes, whose callers compare the result with 0. A value that holds
// something other than a number reads as 0.
std::int64_t NumberOf(const ChangeValue& value) {
  const auto* number = std::get_if<std::int64_t>(&value);
  return number != nullptr ? *number : 0;
}

const std::string& TextOf(const ChangeValue& value) {
  // Static because the function returns a reference: a local string would be gone by the time the
  // caller read it.
  static const std::string none;
  const auto* text = std::get_if<std::string>(&value);
  return text != nullptr ? *text : none;
}

std::string FromTo(const std::string& what, const std::string& before, const std::string& after) {
  return what + " da " + before + " a " + after;
}

std::string TrainOutlineText(const ChangeValue& value) {
  // get_if gives null when the value holds another alternative, so the outline is then empty,
  // where std::get would throw.
  const auto* outline = std::get_if<TrainOutline>(&value);
  if (outline == nullptr) {
    return {};
  }
  return Guillemets(outline->category) + ", " +
         Number(static_cast<std::int64_t>(outline->transits)) + " transiti, " +
         Number(static_cast<std::int64_t>(outline->runningDays)) + " giorni di circolazione";
}

std::string TransitOutlineText(const ChangeValue& value) {
  const auto* outline = std::get_if<TransitOutline>(&value);
  if (outline == nullptr) {
    return {};
  }
  std::string text = "km " + record::KilometresText(outline->metres);
  // A time equal to kNoTime drops its whole phrase, comma included. With no arrival and a
  // departure of 805, the text goes from the kilometres straight to ", partenza 8:05".
  if (outline->arrival != record::rt_dtora::kNoTime) {
    text += ", arrivo " + ClockText(outline->arrival);
  }
  if (outline->departure != record::rt_dtora::kNoTime) {
    text += ", partenza " + ClockText(outline->departure);
  }
  return text;
}

// Takes the new state alone: when a flag has changed, the old state can only be its opposite.
std::string Became(bool now, std::string_view what) {
  return Text(now ? "ora " : "non più ") + Text(what);
}

std::string StationText(const Change& change) {
  return change.stationCode + " " + change.stationName;
}

// What changed, after the train's (or the transit's) name.
std::string HumanChange(const Change& change) {
  const ChangeValue& before = change.before;
  const ChangeValue& after = change.after;
  // Kinds with a line of their own return from this switch. The five that concern one field of a
  // transit break out of it, because they share the opening "transito N a station: " put together
  // at the end. There is no default label, so a compiler that warns about unhandled enumerators
  // can point to a new kind here.
  switch (change.kind) {
    case ChangeKind::GenerationDate:
      // std::get throws std::bad_variant_access on a mismatch, so a change of this kind must hold
      // a date on both sides. Period and the two day kinds are as strict about the side they read,
      // unlike NumberOf and TextOf, which fall back to a default.
      return FromTo(Text("data di generazione:"), DateText(std::get<CCalendarDate>(before)),
                    DateText(std::get<CCalendarDate>(after)));
    case ChangeKind::Period: {
      const auto& a = std::get<Period>(before);
      const auto& b = std::get<Period>(after);
      return "periodo: dal " + DateText(a.start) + " al " + DateText(a.end) + ", ora dal " +
             DateText(b.start) + " al " + DateText(b.end);
    }
    case ChangeKind::TrainAdded:
      // An addition is described by its after value and a removal by its before value; the other
      // side is not read. The same holds for days and transits below.
      return "aggiunto: " + TrainOutlineText(after);
    case ChangeKind::TrainRemoved:
      return "tolto: " + TrainOutlineText(before);
    case ChangeKind::Category:
      return FromTo("categoria", Guillemets(TextOf(before)), Guillemets(TextOf(after)));
    case ChangeKind::Route:
      return FromTo("relazione", Guillemets(TextOf(before)), Guillemets(TextOf(after)));
    case ChangeKind::Contracted:
      return Became(NumberOf(after) != 0, "contrattualizzato");
    case ChangeKind::Length:
      return FromTo("lunghezza", Kilometres(NumberOf(before)), Kilometres(NumberOf(after)));
    case ChangeKind::RunningTime:
      return FromTo("tempo di percorrenza", record::DurationText(NumberOf(before)),
                    record::DurationText(NumberOf(after)));
    case ChangeKind::ContractLength:
      return FromTo("lunghezza contrattuale", Kilometres(NumberOf(before)),
                    Kilometres(NumberOf(after)));
    case ChangeKind::ContractRunningTime:
      return FromTo("tempo contrattuale", record::DurationText(NumberOf(before)),
                    record::DurationText(NumberOf(after)));
    case ChangeKind::FirstDeparture:
      return FromTo("prima partenza", TimeOrNone(before), TimeOrNone(after));
    case ChangeKind::LastArrival:
      return FromTo("ultimo arrivo", TimeOrNone(before), TimeOrNone(after));
    case ChangeKind::DaysAdded:
      return Text("circola in più ") + RangeText(std::get<DayRange>(after));
    case ChangeKind::DaysRemoved:
      return Text("non circola più ") + RangeText(std::get<DayRange>(before));
    case ChangeKind::TransitAdded:
      return "transito " + Number(change.position) + " aggiunto a " + StationText(change) + " (" +
             TransitOutlineText(after) + ")";
    case ChangeKind::TransitRemoved:
      return "transito " + Number(change.position) + " tolto a " + StationText(change) + " (" +
             TransitOutlineText(before) + ")";
    case ChangeKind::TransitArrival:
    case ChangeKind::TransitDeparture:
    case ChangeKind::TransitDistance:
    case ChangeKind::TransitStopType:
    case ChangeKind::TransitLabel:
      break;
  }
  std::string what;
  switch (change.kind) {
    case ChangeKind::TransitArrival:
      what = FromTo("arrivo", ClockText(NumberOf(before)), ClockText(NumberOf(after)));
      break;
    case ChangeKind::TransitDeparture:
      what = FromTo("partenza", ClockText(NumberOf(before)), ClockText(NumberOf(after)));
      break;
    case ChangeKind::TransitDistance:
      what = FromTo("progressiva", Kilometres(NumberOf(before)), Kilometres(NumberOf(after)));
      break;
    case ChangeKind::TransitStopType:
      what = Became(NumberOf(after) != 0, "fermata di tipo T");
      break;
    default:
      // Only TransitLabel arrives here, since every other kind has returned above or has its own
      // case. A new kind that breaks out of the first switch would get this wording unless it is
      // given a case as well.
      what = Became(NumberOf(after) != 0, "nella tratta contrattuale");
      break;
  }
  return "transito " + Number(change.position) + " a " + StationText(change) + ": " + what;
}

// The change's code in the script's form.
std::string_view KindCode(ChangeKind kind) {
  // The codes are plain ASCII, so TsvLine can write them without conversion. They are output that
  // scripts may match on, so rewording one changes the format even where the reader's wording
  // stays the same.
  switch (kind) {
    case ChangeKind::GenerationDate:
      return "data-generazione";
    case ChangeKind::Period:
      return "periodo";
    case ChangeKind::TrainAdded:
      return "treno-aggiunto";
    case ChangeKind::TrainRemoved:
      return "treno-tolto";
    case ChangeKind::Category:
      return "categoria";
    case ChangeKind::Route:
      return "relazione";
    case ChangeKind::Contracted:
      return "contrattualizzato";
    case ChangeKind::Length:
      return "lunghezza";
    case ChangeKind::RunningTime:
      return "percorrenza";
    case ChangeKind::ContractLength:
      return "lunghezza-contrattuale";
    case ChangeKind::ContractRunningTime:
      return "percorrenza-contrattuale";
    case ChangeKind::FirstDeparture:
      return "prima-partenza";
    case ChangeKind::LastArrival:
      return "ultimo-arrivo";
    case ChangeKind::DaysAdded:
      return "giorni-aggiunti";
    case ChangeKind::DaysRemoved:
      return "giorni-tolti";
    case ChangeKind::TransitAdded:
      return "transito-aggiunto";
    case ChangeKind::TransitRemoved:
      return "transito-tolto";
    case ChangeKind::TransitArrival:
      return "arrivo";
    case ChangeKind::TransitDeparture:
      return "partenza";
    case ChangeKind::TransitDistance:
      return "progressiva";
    case ChangeKind::TransitStopType:
      return "fermata-t";
    case ChangeKind::TransitLabel:
      return "tratta-contrattuale";
  }
  return {};
}

// A value in the script's form: numbers as they are (metres, minutes, 0 or 1), times "8:05"
// (empty where the files write 9999), dates "dd/mm/yyyy", outlines as fields joined by ';'.
std::string Cell(const Change& change, const ChangeValue& value) {
  // Times and plain numbers are both held as std::int64_t, so the kind alone tells whether 805 is
  // written as "8:05" or as 805.
  const bool isTime =
      change.kind == ChangeKind::FirstDeparture || change.kind == ChangeKind::LastArrival ||
      change.kind == ChangeKind::TransitArrival || change.kind == ChangeKind::TransitDeparture;
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    return isTime ? ClockText(*number) : Number(*number);
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    return *text;
  }
  if (const auto* date = std::get_if<CCalendarDate>(&value)) {
    return DateText(*date);
  }
  if (const auto* period = std::get_if<Period>(&value)) {
    return DateText(period->start) + " - " + DateText(period->end);
  }
  if (const auto* range = std::get_if<DayRange>(&value)) {
    return RangeCell(*range);
  }
  if (const auto* train = std::get_if<TrainOutline>(&value)) {
    return train->category + ";" + Number(static_cast<std::int64_t>(train->transits)) + ";" +
           Number(static_cast<std::int64_t>(train->runningDays));
  }
  if (const auto* transit = std::get_if<TransitOutline>(&value)) {
    const auto time = [](std::int16_t t) {
      return t == record::rt_dtora::kNoTime ? std::string() : ClockText(t);
    };
    // Both separators stay when a time is missing, which keeps the fields in place: 1500 metres,
    // no arrival and a departure of 805 give "1500;;8:05".
    return Number(transit->metres) + ";" + time(transit->arrival) + ";" + time(transit->departure);
  }
  // A value with none of these alternatives makes an empty cell, and the line keeps its number of
  // columns.
  return {};
}

// A summary line: the label, then the two values right-aligned in their columns.
std::string TotalsLine(std::string_view utf8Label, const std::string& before,
                       const std::string& after) {
  std::string line = Text(utf8Label);
  // Column widths by character: every label is code page 1252, one byte a character.
  line.resize(std::max<std::size_t>(line.size(), 24), ' ');
  // Each value ends at the edge of a 16-character column: "1234" gets 12 spaces in front. A value
  // of 16 characters or more still gets one space, so that it does not run into its neighbour,
  // though it pushes the rest of the line to the right.
  line += std::string(before.size() < 16 ? 16 - before.size() : 1, ' ') + before;
  line += std::string(after.size() < 16 ? 16 - after.size() : 1, ' ') + after;
  return line + "\n";
}

std::string Hours(std::int64_t minutes) {
  // 125 minutes give "2h 05m". The hours are not folded into days.
  std::string text = Number(minutes / 60) + "h ";
  record::AppendZeroPadded(text, minutes % 60, 2);
  return text + "m";
}

std::string Count(std::uint64_t count) {
  return Number(static_cast<std::int64_t>(count));
}

}  // namespace

std::string RecordNotTaken() {
  return Text("record che non si lega ai precedenti (il file è cambiato dopo il controllo?)");
}

std::string HumanLine(const Change& change) {
  std::string line;
  // A change without a train number starts directly with what changed.
  if (change.train) {
    line = "treno " + Number(*change.train) + " (" + change.route + "): ";
  }
  return line + HumanChange(change) + "\n";
}

std::string HumanSummary(std::uint64_t changes, const Totals& before, const Totals& after) {
  const auto km = [](std::int64_t metres) {
    return record::KilometresText(static_cast<double>(metres));
  };
  // The headings go through TotalsLine like the figures, so they stay aligned if the column widths
  // change.
  std::string summary = "\n" + TotalsLine("riepilogo", "prima", "dopo");
  summary += TotalsLine("treni", Count(before.trains), Count(after.trains));
  summary += TotalsLine("transiti", Count(before.transits), Count(after.transits));
  summary +=
      TotalsLine("giorni di circolazione", Count(before.runningDays), Count(after.runningDays));
  summary += TotalsLine("km programmati", km(before.scheduledMetres), km(after.scheduledMetres));
  summary += TotalsLine("km contrattuali", km(before.contractedMetres), km(after.contractedMetres));
  summary +=
      TotalsLine("ore programmate", Hours(before.scheduledMinutes), Hours(after.scheduledMinutes));
  summary += TotalsLine("ore contrattuali", Hours(before.contractedMinutes),
                        Hours(after.contractedMinutes));
  return summary + "differenze: " + Count(changes) + "\n";
}

std::string HumanReport(const std::vector<Change>& changes, const Totals& before,
                        const Totals& after) {
  // HumanSummary writes its table even for zero changes, so the empty report depends on this test.
  // A caller that writes line by line has to make the same test itself.
  if (changes.empty()) {
    return {};
  }
  std::string report;
  for (const Change& change : changes) {
    report += HumanLine(change);
  }
  return report + HumanSummary(changes.size(), before, after);
}

std::string TsvHeader() {
  return "TRENO\tRELAZIONE\tTRANSITO\tSTAZIONE\tNOME\tMODIFICA\tPRIMA\tDOPO\n";
}

std::string TsvLine(const Change& change) {
  // The eight fields follow the order of TsvHeader, and an absent one still keeps its tab.
  // Position 0 means that the change concerns no single transit and leaves the cell empty. The
  // train is an optional instead, so its number is written whatever its value.
  return (change.train ? Number(*change.train) : std::string()) + "\t" + change.route + "\t" +
         (change.position != 0 ? Number(change.position) : std::string()) + "\t" +
         change.stationCode + "\t" + change.stationName + "\t" +
         std::string(KindCode(change.kind)) + "\t" + Cell(change, change.before) + "\t" +
         Cell(change, change.after) + "\n";
}

std::string TsvReport(const std::vector<Change>& changes) {
  std::string report = TsvHeader();
  for (const Change& change : changes) {
    report += TsvLine(change);
  }
  return report;
}

std::string FolderTroubleText(const CheckedCommunication& folder) {
  const std::string quoted = "'" + folder.folder + "'";
  const std::string hint = ": per l'elenco degli errori, fenwara-cli --check " + folder.folder;
  // Faults counted by the check are told ahead of a failed reading. A folder with neither gives an
  // empty text.
  if (folder.soundness.faults > 0) {
    const std::uint64_t faults = folder.soundness.faults;
    return "la comunicazione in " + quoted + " ha " + Count(faults) +
           (faults == 1 ? " errore" : " errori") + " e non si può confrontare" + hint;
  }
  if (folder.failure) {
    // The fault is held in code page 1252 and has to be converted, because the rest of this
    // message is UTF-8.
    return "la comunicazione in " + quoted + " non si è potuta leggere (" +
           text::Utf8FromCp1252(folder.failure->fault) + ")" + hint;
  }
  return {};
}

}  // namespace fenwara::compare::texts
