#pragma once

#include <cstdint>
#include <string>

#include "report/report_data.h"

// The report's charts as plain SVG elements for an HTML page, pure functions of the figures.
// Each chart is one <svg class="grafico"> with the id named below; its marks carry classes that
// the page's style sheet colours and that say what they are:
// - per-giorno: one rect.giorno per day of the period, a rect.fine-settimana behind each
//   Saturday and Sunday of the axis, two line.limite-periodo at the period's first and last day;
// - per-categoria: per category, a rect.barra.treni and a rect.barra.km;
// - calendario: one rect.cella per day of the period, coloured by its level (livello-0 to -5),
//   and one rect.legenda per level.
// With a previous communication its series is drawn in each chart too, with the class
// "precedente": a rect.giorno-precedente per day of its period behind the new bars, its own
// two period marks, a second bar per
// category in each panel, a second calendar below the first.
namespace fenwara::report {

std::string DailyChart(const ReportData& current, const ReportData* previous);
std::string CategoryChart(const ReportData& current, const ReportData* previous);
std::string CalendarChart(const ReportData& current, const ReportData* previous);

// The colour level of a day with `trains` running, when the busiest day has `most`: 0 for none,
// then 1 to kLevels in equal steps up to `most`.
inline constexpr int kLevels = 5;
int LevelOf(std::uint32_t trains, std::uint32_t most);

}  // namespace fenwara::report
