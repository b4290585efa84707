/*
 * Builds the three SVG charts as strings, with no output of its own. The chart functions take the
 * current figures and an optional previous communication; a null pointer means there is none. They
 * first settle shared scales over both series, then append elements to a CSvg and return its
 * finished text. SVG paints in document order, so the order of the drawing calls decides what lies
 * in front. Texts must be escaped before they reach CSvg, which copies them as they are.
 */
#include "report/svg_charts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "report/report_formats.h"
#include "report/report_texts.h"
#include "text/cp1252.h"
#include "text/italian_collation.h"

namespace fenwara::report {
namespace {

constexpr double kWidth = 960;

// One SVG element at a time; attribute values are numbers or texts already escaped.
class CSvg {
 public:
  // The viewBox has the same size as the element, so one drawing unit is one pixel until the page
  // rescales it. The label goes into both an attribute and the title, so it must be escaped for
  // both places.
  CSvg(std::string_view id, double width, double height, std::string_view label) {
    m_text = "<svg class=\"grafico\" id=\"" + std::string(id) + "\" viewBox=\"0 0 " +
             Coordinate(width) + " " + Coordinate(height) + "\" width=\"" + Coordinate(width) +
             "\" height=\"" + Coordinate(height) + "\" role=\"img\" aria-label=\"" +
             std::string(label) + "\">\n<title>" + std::string(label) + "</title>\n";
  }

  void Rect(std::string_view cls, double x, double y, double width, double height,
            std::string_view title = {}) {
    // Sizes are raised to at least zero, because SVG does not allow a negative width or height. A
    // bar computed slightly below zero thus becomes an empty one, still present in the markup.
    m_text += "<rect class=\"" + std::string(cls) + "\" x=\"" + Coordinate(x) + "\" y=\"" +
              Coordinate(y) + "\" width=\"" + Coordinate(std::max(width, 0.0)) + "\" height=\"" +
              Coordinate(std::max(height, 0.0)) + "\"";
    Close("rect", title);
  }
  void Line(std::string_view cls, double x1, double y1, double x2, double y2) {
    m_text += "<line class=\"" + std::string(cls) + "\" x1=\"" + Coordinate(x1) + "\" y1=\"" +
              Coordinate(y1) + "\" x2=\"" + Coordinate(x2) + "\" y2=\"" + Coordinate(y2) + "\"/>\n";
  }
  // `anchor`: start, middle or end.
  void Text(std::string_view cls, double x, double y, std::string_view anchor,
            std::string_view text, std::string_view title = {}) {
    m_text += "<text class=\"" + std::string(cls) + "\" x=\"" + Coordinate(x) + "\" y=\"" +
              Coordinate(y) + "\" text-anchor=\"" + std::string(anchor) + "\">";
    // The title has to be a child of the text element, ahead of its characters; browsers show it
    // as a tooltip. An empty title adds nothing.
    if (!title.empty()) {
      m_text += "<title>" + std::string(title) + "</title>";
    }
    m_text += std::string(text) + "</text>\n";
  }

  // Moves the text out of the object, so this must be the last call on a CSvg.
  std::string Finish() { return std::move(m_text) + "</svg>\n"; }

 private:
  // Ends an element whose start tag is still open: self-closed without a title, otherwise with a
  // title child and an end tag that must name the same element.
  void Close(std::string_view element, std::string_view title) {
    if (title.empty()) {
      m_text += "/>\n";
    } else {
      m_text += "><title>" + std::string(title) + "</title></" + std::string(element) + ">\n";
    }
  }

  std::string m_text;
};

// The smallest of 1, 2 and 5 times a power of ten at least `raw`.
double NiceStep(double raw) {
  double power = 1;
  // Finds the largest power of ten not above `raw`, starting from 1, so an input below 1 still
  // gives 1. For 32.5 the power is 10, and the candidates 10, 20 and 50 give 50.
  while (power * 10 <= raw) {
    power *= 10;
  }
  for (const double multiple : {1.0, 2.0, 5.0}) {
    if (multiple * power >= raw) {
      return multiple * power;
    }
  }
  // Reached when `raw` lies between 5 and 10 times the power: 70 has the power 10, passes over 50
  // and gives 100.
  return 10 * power;
}

// An axis from 0 up to a round value above `most`, in about four steps.
struct Axis {
  double step = 1;
  double top = 1;
};

// For a maximum of 130 the raw step is 32.5, the step 50 and the top 150. The step is at least 1,
// so grid values are whole trains. With no trains at all the top is still one step, which keeps
// the divisions by `top` away from zero. A maximum that is an exact multiple of the step is itself
// the top.
Axis AxisFor(double most) {
  Axis axis;
  axis.step = NiceStep(std::max(most / 4.0, 1.0));
  axis.top = std::max(std::ceil(most / axis.step), 1.0) * axis.step;
  return axis;
}

// An empty list is answered apart because max_element would then return the end iterator, which
// must not be dereferenced.
std::uint32_t MostOnADay(const ReportData& data) {
  return data.trainsPerDay.empty()
             ? 0
             : *std::max_element(data.trainsPerDay.begin(), data.trainsPerDay.end());
}

// A legend entry: a swatch and its label, placed after the entries before it.
void LegendEntry(CSvg& svg, double& x, double y, std::string_view swatchClass,
                 std::string_view label) {
  svg.Rect(swatchClass, x, y - 10, 12, 12);
  svg.Text("legenda-testo", x + 17, y, "start", label);
  // Moves the caller's `x` on to the next entry, so the calls must follow the order in the legend.
  // The text width is only estimated, at 7 units per byte of the escaped label: 10 bytes advance
  // `x` by 100.
  x += 30 + 7.0 * static_cast<double>(label.size());
}

std::string PeriodLabel(const ReportData& data) {
  return texts::PeriodText(DateText(data.first), DateText(data.last));
}

}  // namespace

int LevelOf(std::uint32_t trains, std::uint32_t most) {
  if (trains == 0 || most == 0) {
    return 0;
  }
  // Division rounded up, so even one train reaches level 1 and the busiest day level 5. With
  // `most` 12, 2 trains give (10 + 11) / 12 = 1 and 3 trains give (15 + 11) / 12 = 2. The product
  // is taken in 64 bits so that a large count cannot overflow. The clamp holds a count above
  // `most` at the highest level.
  const std::uint64_t scaled = (std::uint64_t{trains} * kLevels + most - 1) / most;
  return static_cast<int>(std::clamp<std::uint64_t>(scaled, 1, kLevels));
}

std::string DailyChart(const ReportData& current, const ReportData* previous) {
  constexpr double kLeft = 56;
  constexpr double kRight = 16;
  constexpr double kTop = 52;
  constexpr double kPlotHeight = 240;
  constexpr double kHeight = kTop + kPlotHeight + 46;
  constexpr double kPlotWidth = kWidth - kLeft - kRight;
  CCalendarDate axisFirst = current.first;
  CCalendarDate axisLast = current.last;
  std::uint32_t most = MostOnADay(current);
  // The axis spans both periods, from the earlier start to the later end, and both series share
  // one vertical scale. Bars of the same day therefore line up and their heights can be compared.
  if (previous != nullptr) {
    axisFirst = previous->first < axisFirst ? previous->first : axisFirst;
    axisLast = axisLast < previous->last ? previous->last : axisLast;
    most = std::max(most, MostOnADay(*previous));
  }
  const std::int32_t firstSerial = axisFirst.Serial();
  // Both end days count, hence the 1: a period of a single day is one day wide, not zero.
  const auto days = static_cast<double>(axisLast.Serial() - firstSerial + 1);
  const double dayWidth = kPlotWidth / days;
  const Axis axis = AxisFor(most);
  // Gives the left edge of a day's column; its right edge is one `dayWidth` further.
  const auto xOf = [&](std::int32_t serial) {
    return kLeft + static_cast<double>(serial - firstSerial) * dayWidth;
  };
  // SVG's y grows downwards, so zero trains lie at the bottom of the plot (292) and the axis top
  // at 52.
  const auto yOf = [&](double trains) { return kTop + kPlotHeight * (1 - trains / axis.top); };

  CSvg svg("per-giorno", kWidth, kHeight, Escaped(texts::DailyHeading()));
  // Weekends behind everything.
  for (CCalendarDate day = axisFirst; !(axisLast < day); day.AddDay()) {
    // Weekdays count from Monday as 0, so 5 and 6 are Saturday and Sunday.
    if (day.Weekday() >= 5) {
      svg.Rect("fine-settimana", xOf(day.Serial()), kTop, dayWidth, kPlotHeight);
    }
  }
  // The extra half step makes sure the line at the top value is drawn and none beyond it.
  for (double value = 0; value <= axis.top + axis.step / 2; value += axis.step) {
    svg.Line("griglia", kLeft, yOf(value), kWidth - kRight, yOf(value));
    svg.Text("asse", kLeft - 6, yOf(value) + 4, "end",
             GroupedNumber(static_cast<std::int64_t>(value)));
  }
  svg.Text("asse", 8, kTop - 8, "start", Escaped(texts::TrainsAxis()));
  // Day and month under the first of each month, and under the 16th where there is room.
  const bool halfMonths = dayWidth * 15 >= 48;
  // With 888 units of plot width, the mark on the 16th appears for axes of up to 277 days, where
  // 15 days still take at least 48 units. Mondays get a short tick; a Monday that opens a month
  // gets both ticks.
  for (CCalendarDate day = axisFirst; !(axisLast < day); day.AddDay()) {
    const double x = xOf(day.Serial());
    if (day.Weekday() == 0) {
      svg.Line("tacca", x, kTop + kPlotHeight, x, kTop + kPlotHeight + 4);
    }
    if (day.Day() == 1 || (halfMonths && day.Day() == 16)) {
      svg.Line("tacca-mese", x, kTop + kPlotHeight, x, kTop + kPlotHeight + 8);
      svg.Text("asse", x, kTop + kPlotHeight + 20, "middle", DayMonthText(day));
    }
  }
  // The bars of the communication; a previous one's bars stand behind them a day wide, the new
  // ones narrower in front, so that neither series hides the other's peaks.
  if (previous != nullptr) {
    // The counts carry no dates: the first belongs to the period's first day and each next one to
    // the day after, so the date must advance with every entry, zeros included.
    CCalendarDate previousDay = previous->first;
    for (const std::uint32_t trains : previous->trainsPerDay) {
      svg.Rect("giorno-precedente", xOf(previousDay.Serial()), yOf(trains), dayWidth,
               kPlotHeight * trains / axis.top,
               Escaped(texts::PreviousSeries() + " " +
                       texts::TrainsOnDay(DateText(previousDay), trains)));
      previousDay.AddDay();
    }
  }
  // The gap is left on both sides of a bar. With 74 days a column is 12 wide: beside a previous
  // series the gap is 3 and the bar 6, alone they are 1.8 and 8.4. Columns narrower than 3 get no
  // gap when there is one series, so the bars stay visible.
  const double gap = dayWidth * (previous != nullptr ? 0.25 : (dayWidth >= 3 ? 0.15 : 0));
  CCalendarDate day = current.first;
  for (const std::uint32_t trains : current.trainsPerDay) {
    svg.Rect("giorno", xOf(day.Serial()) + gap, yOf(trains), dayWidth - 2 * gap,
             kPlotHeight * trains / axis.top, Escaped(texts::TrainsOnDay(DateText(day), trains)));
    day.AddDay();
  }
  const auto periodMarks = [&](const ReportData& data, std::string_view cls) {
    const double start = xOf(data.first.Serial());
    // The end mark stands at the right edge of the last day, so that day's bar falls inside the
    // marks.
    const double end = xOf(data.last.Serial()) + dayWidth;
    svg.Line(cls, start, kTop - 4, start, kTop + kPlotHeight);
    svg.Line(cls, end, kTop - 4, end, kTop + kPlotHeight);
    svg.Text(std::string("limite ") + std::string(cls), start + 3, kTop - 6, "start",
             Escaped(texts::PeriodStartMark(DateText(data.first))));
    svg.Text(std::string("limite ") + std::string(cls), end - 3, kTop - 6, "end",
             Escaped(texts::PeriodEndMark(DateText(data.last))));
  };
  if (previous != nullptr) {
    periodMarks(*previous, "limite-periodo precedente");
  }
  // Drawn after the previous period's marks, so the current ones stay in front where the two
  // coincide.
  periodMarks(current, "limite-periodo");
  double legendX = kLeft;
  const double legendY = 16;
  LegendEntry(svg, legendX, legendY, "campione campione-corrente",
              Escaped(texts::CurrentSeries() + " " + PeriodLabel(current)));
  if (previous != nullptr) {
    LegendEntry(svg, legendX, legendY, "campione campione-giorno-precedente",
                Escaped(texts::PreviousSeries() + " " + PeriodLabel(*previous)));
  }
  LegendEntry(svg, legendX, legendY, "campione campione-fine-settimana",
              Escaped(texts::WeekendLegend()));
  return svg.Finish();
}

namespace {

// A category as the chart shows it: its figures in each communication drawn.
struct CategoryRow {
  std::string name;  // code page 1252
  // Points into the caller's ReportData, which must outlive the rows. Null means the category does
  // not occur in that communication; at least one of the two pointers is set.
  const CategoryFigures* current = nullptr;
  const CategoryFigures* previous = nullptr;
};

// Joins the two communications by exact name. Categories found only in the previous one are
// appended at the end, which is why the joined list is sorted again; with a single communication
// the order of its data is kept.
std::vector<CategoryRow> CategoryRows(const ReportData& current, const ReportData* previous) {
  std::vector<CategoryRow> rows;
  for (const CategoryFigures& figures : current.categories) {
    rows.push_back({figures.name, &figures, nullptr});
  }
  if (previous != nullptr) {
    for (const CategoryFigures& figures : previous->categories) {
      auto found = std::find_if(rows.begin(), rows.end(),
                                [&](const CategoryRow& row) { return row.name == figures.name; });
      if (found == rows.end()) {
        rows.push_back({figures.name, nullptr, &figures});
      } else {
        found->previous = &figures;
      }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const CategoryRow& a, const CategoryRow& b) {
      return text::CompareItalianCp1252(a.name, b.name) < 0;
    });
  }
  return rows;
}

// A category's name as a label: the first characters of a long one, with an ellipsis.
std::string CategoryLabel(const std::string& name) {
  constexpr std::size_t kLabelLength = 24;
  // Code page 1252 has one byte per character, so the size is the character count and the cut
  // cannot split a character. Cutting before escaping keeps entities whole as well. A name of 25
  // characters becomes its first 23 and the ellipsis.
  if (name.size() <= kLabelLength) {
    return EscapedFromCp1252(name);
  }
  return EscapedFromCp1252(name.substr(0, kLabelLength - 1)) + "\u2026";
}

}  // namespace

std::string CategoryChart(const ReportData& current, const ReportData* previous) {
  constexpr double kLabelWidth = 190;
  constexpr double kTop = 52;
  constexpr double kPanelGap = 40;
  constexpr double kValueRoom = 90;
  const double rowHeight = previous != nullptr ? 34 : 24;
  const double barHeight = previous != nullptr ? 12 : 16;
  // Two equal panels: (960 - 190 - 40 - 10) / 2 = 360 units each. Of these, 90 are kept for the
  // figure written after the bar, which leaves 270 for the longest bar.
  const double panelWidth = (kWidth - kLabelWidth - kPanelGap - 10) / 2;
  const std::vector<CategoryRow> rows = CategoryRows(current, previous);
  // Starting at 1 prevents a division by zero when there are no rows or all figures are zero.
  // Trains and metres have separate scales, each shared by both communications.
  double mostTrains = 1;
  double mostMetres = 1;
  for (const CategoryRow& row : rows) {
    for (const CategoryFigures* figures : {row.current, row.previous}) {
      if (figures != nullptr) {
        mostTrains = std::max(mostTrains, static_cast<double>(figures->trains));
        mostMetres = std::max(mostMetres, static_cast<double>(figures->metres));
      }
    }
  }
  // An empty chart keeps the height of one row, as room for the message that there are no trains.
  const double height =
      kTop + rowHeight * static_cast<double>(std::max<std::size_t>(rows.size(), 1)) + 16;
  CSvg svg("per-categoria", kWidth, height, Escaped(texts::CategoriesHeading()));
  const double trainsX = kLabelWidth;
  const double metresX = kLabelWidth + panelWidth + kPanelGap;
  svg.Text("pannello", trainsX, kTop - 12, "start", Escaped(texts::TrainsPanel()));
  svg.Text("pannello", metresX, kTop - 12, "start", Escaped(texts::KilometresPanel()));
  if (rows.empty()) {
    svg.Text("asse", trainsX, kTop + 16, "start", Escaped(texts::NoTrains()));
  }
  const double barRoom = panelWidth - kValueRoom;
  double y = kTop;
  for (const CategoryRow& row : rows) {
    const std::string utf8Name = text::Utf8FromCp1252(row.name);
    svg.Text("categoria", kLabelWidth - 8, y + rowHeight / 2 + 4, "end", CategoryLabel(row.name),
             Escaped(utf8Name));
    // Centres the bars in their row. One bar leaves (24 - 16) / 2 = 4 above it; two bars of 12
    // with 2 between them leave (34 - 26) / 2 = 4.
    double barY = y + (rowHeight - (previous != nullptr ? 2 * barHeight + 2 : barHeight)) / 2;
    // Draws one communication's bar in both panels, then moves `barY` down, so a second call lands
    // below the first. Missing figures are drawn as zero: an empty bar with its value, which keeps
    // the rows alike.
    const auto bars = [&](const CategoryFigures* figures, std::string_view series) {
      const std::uint64_t trains = figures != nullptr ? figures->trains : 0;
      const std::int64_t metres = figures != nullptr ? figures->metres : 0;
      const double trainsWidth = barRoom * static_cast<double>(trains) / mostTrains;
      // Negative metres get an empty bar, while the text beside it still shows the value as read.
      const double metresWidth = barRoom * std::max(static_cast<double>(metres), 0.0) / mostMetres;
      const std::string trainsText = GroupedNumber(static_cast<std::int64_t>(trains));
      const std::string metresText = KilometresText(metres);
      svg.Rect("barra treni" + std::string(series), trainsX, barY, trainsWidth, barHeight,
               Escaped(texts::CategoryTrains(utf8Name, trains)));
      svg.Text("valore", trainsX + trainsWidth + 4, barY + barHeight - 3, "start", trainsText);
      svg.Rect("barra km" + std::string(series), metresX, barY, metresWidth, barHeight,
               Escaped(texts::CategoryKilometres(utf8Name, metresText)));
      svg.Text("valore", metresX + metresWidth + 4, barY + barHeight - 3, "start", metresText);
      barY += barHeight + 2;
    };
    bars(row.current, "");
    if (previous != nullptr) {
      // The series text starts with a space because it is appended to the class list and must
      // become a class of its own.
      bars(row.previous, " precedente");
    }
    y += rowHeight;
  }
  double legendX = kLabelWidth;
  LegendEntry(svg, legendX, 16, "campione campione-corrente", Escaped(texts::CurrentSeries()));
  if (previous != nullptr) {
    LegendEntry(svg, legendX, 16, "campione campione-precedente", Escaped(texts::PreviousSeries()));
  }
  return svg.Finish();
}

namespace {

constexpr double kCalendarLeft = 40;
constexpr double kLegendCell = 14;

std::int32_t WeeksOf(const ReportData& data) {
  // Steps back to the Monday of the first week, so partial weeks count as whole columns. Ten days
  // from a Wednesday end 11 days after that Monday: 11 / 7 + 1 = 2 weeks.
  const std::int32_t start = data.first.Serial() - data.first.Weekday();
  return (data.last.Serial() - start) / 7 + 1;
}

// The calendar of one period: a column per week (Monday first), a row per weekday; `step` is
// the distance from one cell to the next.
double DrawCalendar(CSvg& svg, const ReportData& data, std::uint32_t most, double top, double step,
                    std::string_view title, std::string_view series) {
  const double cell = step * 0.85;
  const std::int32_t start = data.first.Serial() - data.first.Weekday();
  svg.Text("calendario-titolo", kCalendarLeft, top + 12, "start", title);
  const double monthsY = top + 30;
  const double cellsTop = monthsY + 6;
  // Names every second row only, from Monday to Sunday, since small cells leave no room for seven
  // names.
  for (int weekday = 0; weekday < 7; weekday += 2) {
    svg.Text("asse", kCalendarLeft - 6, cellsTop + weekday * step + cell / 2 + 4, "end",
             Escaped(texts::WeekdayShortName(weekday)));
  }
  // Each month named over its first week; the period's first, partial month only where its
  // name does not run into the next one's.
  struct MonthLabel {
    double x = 0;
    std::string text;
  };
  std::vector<MonthLabel> months;
  std::size_t index = 0;
  // `index` runs along with the date, so `trainsPerDay` must hold an entry for each day of the
  // period.
  for (CCalendarDate day = data.first; !(data.last < day); day.AddDay(), ++index) {
    // Days since the Monday of the first column: the quotient by 7 is the column, the remainder
    // the row. Offset 9 is the second column, Wednesday.
    const std::int32_t offset = day.Serial() - start;
    const double x = kCalendarLeft + (offset / 7) * step;
    const double y = cellsTop + (offset % 7) * step;
    const std::uint32_t trains = data.trainsPerDay[index];
    if (day.Day() == 1 || index == 0) {
      // The year is given for the first day and for January, and below also for a label that opens
      // an emptied list, so the first name shown always has one.
      const bool withYear = day.Month() == 1 || index == 0;
      if (months.size() == 1 && x - months[0].x < 60) {
        months.clear();
      }
      months.push_back(
          {x, texts::MonthShortName(day.Month()) +
                  (withYear || months.empty() ? " " + std::to_string(day.Year()) : std::string())});
    }
    svg.Rect("cella livello-" + std::to_string(LevelOf(trains, most)) + std::string(series), x, y,
             cell, cell, Escaped(texts::TrainsOnDay(DateText(day), trains)));
  }
  for (const MonthLabel& month : months) {
    svg.Text("asse", month.x, monthsY, "start", Escaped(month.text));
  }
  return cellsTop + 7 * step;
}

}  // namespace

std::string CalendarChart(const ReportData& current, const ReportData* previous) {
  // Busiest day and cell size are settled over both periods before drawing, so a colour means the
  // same number of trains in both calendars and their columns are equally wide.
  std::uint32_t most = MostOnADay(current);
  std::int32_t weeks = WeeksOf(current);
  if (previous != nullptr) {
    most = std::max(most, MostOnADay(*previous));
    weeks = std::max(weeks, WeeksOf(*previous));
  }
  // Cells as large as the width allows, within reason; a long period makes them small.
  const double step = std::clamp((kWidth - kCalendarLeft - 10) / weeks, 6.0, 26.0);
  // The 36 matches the title and month rows above the cells in DrawCalendar, and the 10 the space
  // added before a second calendar; a change there must be made here too. The 40 in the height
  // holds the legend.
  const double oneCalendar = 36 + 7 * step + 10;
  const double width = std::max(kWidth, kCalendarLeft + weeks * step + 10);
  const double height = oneCalendar * (previous != nullptr ? 2 : 1) + 40;
  CSvg svg("calendario", width, height, Escaped(texts::CalendarHeading()));
  double bottom = DrawCalendar(svg, current, most, 0, step,
                               Escaped(texts::CurrentSeries() + " " + PeriodLabel(current)), "");
  if (previous != nullptr) {
    bottom = DrawCalendar(svg, *previous, most, bottom + 10, step,
                          Escaped(texts::PreviousSeries() + " " + PeriodLabel(*previous)),
                          " precedente");
  }
  // The legend: each level's swatch and the numbers of trains it stands for.
  struct Range {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    bool used = false;
  };
  std::array<Range, kLevels + 1> ranges{};
  ranges[0].used = true;
  // Asks LevelOf about every count up to the maximum, so the legend cannot disagree with the
  // cells. With `most` 12 the ranges are 1 to 2, 3 to 4, 5 to 7, 8 to 9 and 10 to 12. Levels never
  // fall as counts rise, so a first and a last value describe each range.
  for (std::uint32_t trains = 1; trains <= most; ++trains) {
    Range& range = ranges[static_cast<std::size_t>(LevelOf(trains, most))];
    if (!range.used) {
      range = {trains, trains, true};
    }
    range.high = trains;
  }
  double x = kCalendarLeft;
  const double y = bottom + 26;
  svg.Text("legenda-testo", x, y, "start", Escaped(texts::CalendarLegend()));
  x += 110;
  for (std::size_t level = 0; level < ranges.size(); ++level) {
    const Range& range = ranges[level];
    // The lone dash stays for a level no count reaches: with `most` 3 the counts 1, 2 and 3 fall
    // on levels 2, 4 and 5, leaving 1 and 3 unused.
    std::string label = "\u2013";
    if (level == 0) {
      label = "0";
    } else if (range.used) {
      label = GroupedNumber(range.low);
      if (range.high != range.low) {
        label += "\u2013" + GroupedNumber(range.high);
      }
    }
    svg.Rect("legenda livello-" + std::to_string(level), x, y - 11, kLegendCell, kLegendCell);
    svg.Text("legenda-testo", x + kLegendCell + 4, y, "start", label);
    x += kLegendCell + 16 + 8.0 * static_cast<double>(label.size());
  }
  return svg.Finish();
}

}  // namespace fenwara::report
