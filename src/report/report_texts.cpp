/*
 * Holds the wording of the report page as functions that return a fixed Italian text or set values
 * into one. Most values come in already formatted; train counts, weekdays and months come as
 * numbers and are turned into words here. Nothing is escaped here, so that is left to the caller,
 * either on the result or, as for OperatorLine, on the argument. The functions keep no state.
 */
#include "report/report_texts.h"

#include <array>

#include "report/report_formats.h"

namespace fenwara::report::texts {

std::string PageTitle(std::string_view period) {
  return "Comunicazione Quorvex " + std::string(period);
}

std::string PeriodText(std::string_view first, std::string_view last) {
  return "dal " + std::string(first) + " al " + std::string(last);
}

std::string GeneratedOn(std::string_view date) {
  return "generata il " + std::string(date);
}

std::string OperatorLine(std::string_view escapedName) {
  return "Operatore: " + std::string(escapedName);
}

// Both arguments are whole phrases, made by PeriodText and GeneratedOn, so that the sentence reads
// on after each comma.
std::string AgainstLine(std::string_view period, std::string_view generated) {
  return "A confronto con la comunicazione precedente, " + std::string(period) + ", " +
         std::string(generated) + ".";
}

std::string TotalsHeading() {
  return "Totali";
}

std::string DailyHeading() {
  return "Treni in circolazione per giorno";
}

// The wording describes the style sheet of the page, with its grey .fine-settimana and dashed
// limite-periodo lines, and has to change with it.
std::string DailyNote() {
  return "Sabati e domeniche in grigio; le linee tratteggiate segnano il primo e l'ultimo giorno "
         "del periodo.";
}

std::string CategoriesHeading() {
  return "Treni e chilometri per categoria";
}

std::string CategoriesNote() {
  return "Chilometri programmati, sommati su tutti i giorni di circolazione.";
}

std::string CalendarHeading() {
  return "Calendario del periodo";
}

// The accented letter stands in the literal as it is, so the source must be read as UTF-8 for the
// charset declared by the page to hold.
std::string CalendarNote() {
  return "Ogni casella è un giorno, colorata secondo il numero di treni in circolazione.";
}

std::string FooterNote() {
  return "Pagina scritta da fenwara-cli --report dai file della comunicazione.";
}

std::string FigureColumn() {
  return "Voce";
}

std::string CurrentColumn() {
  return "Comunicazione";
}

std::string PreviousColumn() {
  return "Precedente";
}

std::string DifferenceColumn() {
  return "Differenza";
}

std::string TrainsRow() {
  return "Treni";
}

// Means "of which", so this row has to come directly after TrainsRow, as it does in Figures().
std::string ContractedTrainsRow() {
  return "di cui contrattualizzati";
}

std::string TransitsRow() {
  return "Transiti";
}

std::string RunningDaysRow() {
  return "Giorni di circolazione (treni × giorni)";
}

std::string KilometresRow() {
  return "Chilometri programmati";
}

std::string HoursRow() {
  return "Ore programmate";
}

std::string ContractKilometresRow() {
  return "Chilometri contrattualizzati";
}

std::string ContractHoursRow() {
  return "Ore contrattualizzate";
}

std::string ContractShareRow() {
  return "Quota contrattualizzata dei chilometri";
}

std::string PercentagePoints(std::string_view signedPoints) {
  return std::string(signedPoints) + " punti";
}

std::string CurrentSeries() {
  return "comunicazione";
}

std::string PreviousSeries() {
  return "precedente";
}

std::string WeekendLegend() {
  return "sabato e domenica";
}

std::string PeriodStartMark(std::string_view date) {
  return "inizio " + std::string(date);
}

std::string PeriodEndMark(std::string_view date) {
  return "fine " + std::string(date);
}

std::string TrainsAxis() {
  return "treni";
}

// Only 1 takes the singular; 0 gives "0 treni".
std::string TrainCount(std::uint64_t count) {
  return GroupedNumber(static_cast<std::int64_t>(count)) + (count == 1 ? " treno" : " treni");
}

std::string TrainsOnDay(std::string_view date, std::uint64_t count) {
  return std::string(date) + ": " + TrainCount(count);
}

std::string TrainsPanel() {
  return "Treni";
}

std::string KilometresPanel() {
  return "Chilometri";
}

std::string CategoryTrains(std::string_view category, std::uint64_t count) {
  return std::string(category) + ": " + TrainCount(count);
}

std::string CategoryKilometres(std::string_view category, std::string_view kilometres) {
  return std::string(category) + ": " + std::string(kilometres) + " km";
}

std::string CalendarLegend() {
  return "treni al giorno";
}

std::string WeekdayShortName(int weekday) {
  static constexpr std::array<const char*, 7> kNames = {"lun", "mar", "mer", "gio",
                                                        "ven", "sab", "dom"};
  // The number wraps after Sunday, so 8 gives "mar" just as 1 does. It must not be negative: the
  // remainder would be negative too, and the cast would make a huge index of it.
  return kNames[static_cast<std::size_t>(weekday % 7)];
}

std::string MonthShortName(int month) {
  static constexpr std::array<const char*, 12> kNames = {"gen", "feb", "mar", "apr", "mag", "giu",
                                                         "lug", "ago", "set", "ott", "nov", "dic"};
  // Adding 11 steps back by one modulo 12 without going below zero: 1 gives index 0, 12 gives 23 %
  // 12 = 11, and 0 wraps to December.
  return kNames[static_cast<std::size_t>((month + 11) % 12)];
}

std::string NoTrains() {
  return "nessun treno";
}

}  // namespace fenwara::report::texts
