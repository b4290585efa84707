/*
 * Builds the HTML of the report by joining strings from top to bottom: the head with the style
 * sheet, the header, the totals, three chart sections and a footer. Figures() is the one list
 * behind both the headline boxes and the totals table, and its entries carry the functions that
 * write a value and a difference. Plain texts are escaped where they enter the markup, while
 * section bodies are inserted as finished HTML. A null previous communication drops the comparison
 * parts and is passed on to the charts.
 */
#include "report/report_page.h"

#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "report/report_formats.h"
#include "report/report_texts.h"
#include "report/svg_charts.h"

namespace fenwara::report {
namespace {

// The class names must match those in the markup that uses them. The raw literal ends at the first
// closing parenthesis followed by a double quote, so no rule may contain that pair. Selectors with
// two classes, such as .barra.precedente, win over the plain .barra by specificity. The print
// block asks the browser to keep the fill colours, which it may otherwise drop, and to avoid
// splitting a section, chart or table across pages.
constexpr std::string_view kStyle = R"(
:root { color-scheme: light; }
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, Helvetica, sans-serif; color: #1d232b;
  max-width: 1000px; margin: 24px auto; padding: 0 16px; background: #fff; }
h1 { font-size: 24px; margin: 0 0 4px; }
h2 { font-size: 18px; margin: 28px 0 6px; border-bottom: 1px solid #d5dbe3; padding-bottom: 4px; }
p { margin: 4px 0; }
.periodo { font-size: 16px; }
.nota, footer { color: #5a6470; font-size: 13px; }
.confronto { color: #9c4a0e; }
.cifre { display: grid; grid-template-columns: repeat(3, 1fr); gap: 10px; margin: 12px 0; }
.cifra { border: 1px solid #d5dbe3; border-radius: 6px; padding: 8px 10px; }
.cifra .nome { font-size: 12px; color: #5a6470; }
.cifra .valore-grande { font-size: 20px; font-weight: bold; }
.cifra .prima { font-size: 12px; color: #9c4a0e; }
table { border-collapse: collapse; font-size: 14px; margin-top: 8px; }
th, td { padding: 4px 12px; border-bottom: 1px solid #e4e8ee; }
th { text-align: left; background: #f3f5f8; }
td.numero, th.numero { text-align: right; font-variant-numeric: tabular-nums; }
svg.grafico { display: block; width: 100%; height: auto; margin-top: 6px; }
svg text { font-family: inherit; }
.asse, .valore { font-size: 11px; fill: #4a5360; }
.categoria, .legenda-testo { font-size: 12px; fill: #1d232b; }
.pannello, .calendario-titolo { font-size: 13px; font-weight: bold; fill: #1d232b; }
.griglia { stroke: #e1e5ea; stroke-width: 1; }
.tacca, .tacca-mese { stroke: #8a939e; stroke-width: 1; }
.fine-settimana, .campione-fine-settimana { fill: #e8e9f0; }
.giorno, .barra, .campione-corrente { fill: #2b6cb0; }
.barra.precedente, .campione-precedente { fill: #dd6b20; }
.giorno-precedente, .campione-giorno-precedente { fill: #f6ad55; }
line.limite-periodo { stroke: #c53030; stroke-width: 1.5; stroke-dasharray: 5 3; }
line.limite-periodo.precedente { stroke: #dd6b20; }
text.limite { font-size: 11px; fill: #c53030; }
text.limite.precedente { fill: #b7591a; }
.livello-0 { fill: #eef0f3; }
.livello-1 { fill: #c6dbef; }
.livello-2 { fill: #9ecae1; }
.livello-3 { fill: #6baed6; }
.livello-4 { fill: #3182bd; }
.livello-5 { fill: #08519c; }
@media print {
  @page { size: A4; margin: 12mm; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  body { max-width: none; margin: 0; padding: 0; }
  section, svg.grafico, table, .cifre { break-inside: avoid; page-break-inside: avoid; }
  h2 { break-after: avoid; page-break-after: avoid; }
}
)";

// One figure of the totals: how it is written, and how its difference is.
struct Figure {
  std::string name;
  // Both functions give plain text, which Headline and TotalsTable escape.
  std::function<std::string(const CommunicationTotals&)> value;
  // Takes the current totals first and the previous ones second; swapping them would turn the
  // sign.
  std::function<std::string(const CommunicationTotals&, const CommunicationTotals&)> difference;
  // Set for the entries that also get a box above the table; the six set in Figures() fill two
  // rows of the three-column grid.
  bool headline = false;
};

// Counts are made signed before they are subtracted: 5 trains after 7 must give -2, where an
// unsigned subtraction would wrap to a huge number.
std::int64_t Signed(std::uint64_t value) {
  return static_cast<std::int64_t>(value);
}

// A difference with its sign: "+" before a gain, the minus sign of the counts before a loss.
std::string WithSign(std::string text, bool gain) {
  // KilometresText and HoursText begin a negative value with a one-byte hyphen, which substr(1)
  // drops to make room for U+2212, the sign that SignedGroupedNumber writes. A difference of zero
  // passes through with no sign.
  if (text.starts_with('-')) {
    return "\u2212" + text.substr(1);
  }
  return (gain ? "+" : "") + text;
}

std::string SignedKilometres(std::int64_t metres) {
  return WithSign(KilometresText(metres), metres > 0);
}

std::string SignedHours(std::int64_t minutes) {
  return WithSign(HoursText(minutes), minutes > 0);
}

// The order of this list is the order of the boxes and of the table rows.
std::vector<Figure> Figures() {
  using T = const CommunicationTotals&;
  const auto count = [](std::uint64_t CommunicationTotals::*member) {
    // The member pointer is captured by value, since the returned function is called long after
    // this call of count has ended.
    return [member](T t) { return GroupedNumber(Signed(t.*member)); };
  };
  const auto countDifference = [](std::uint64_t CommunicationTotals::*member) {
    return [member](T now, T before) {
      return SignedGroupedNumber(Signed(now.*member) - Signed(before.*member));
    };
  };
  const auto share = [](T t) { return ShareText(t.contractMetres, t.metres); };
  return {
      {texts::TrainsRow(), count(&CommunicationTotals::trains),
       countDifference(&CommunicationTotals::trains), true},
      {texts::ContractedTrainsRow(), count(&CommunicationTotals::contractedTrains),
       countDifference(&CommunicationTotals::contractedTrains), false},
      {texts::TransitsRow(), count(&CommunicationTotals::transits),
       countDifference(&CommunicationTotals::transits), true},
      {texts::RunningDaysRow(), count(&CommunicationTotals::runningDays),
       countDifference(&CommunicationTotals::runningDays), true},
      {texts::KilometresRow(), [](T t) { return KilometresText(t.metres); },
       [](T now, T before) { return SignedKilometres(now.metres - before.metres); }, true},
      {texts::HoursRow(), [](T t) { return HoursText(t.minutes); },
       [](T now, T before) { return SignedHours(now.minutes - before.minutes); }, true},
      {texts::ContractKilometresRow(), [](T t) { return KilometresText(t.contractMetres); },
       [](T now, T before) { return SignedKilometres(now.contractMetres - before.contractMetres); },
       false},
      {texts::ContractHoursRow(), [](T t) { return HoursText(t.contractMinutes); },
       [](T now, T before) { return SignedHours(now.contractMinutes - before.contractMinutes); },
       false},
      {texts::ContractShareRow(), share,
       [](T now, T before) {
         // Without scheduled kilometres on either side there is no share to compare, so the same
         // dash as in ShareText is shown.
         if (now.metres == 0 || before.metres == 0) {
           return std::string("\u2013");
         }
         // Tenths of a percentage point.
         const double points =
             100.0 *
             (static_cast<double>(now.contractMetres) / static_cast<double>(now.metres) -
              static_cast<double>(before.contractMetres) / static_cast<double>(before.metres));
         // A share of 0.62 after one of 0.60 gives 2.0 points, so 20 tenths and "+2,0"; a
         // difference that rounds to 0 tenths gets no sign.
         const auto tenths = static_cast<std::int64_t>(std::llround(points * 10));
         const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
         const std::string sign = tenths > 0 ? "+" : (tenths < 0 ? "\u2212" : "");
         return texts::PercentagePoints(sign + GroupedNumber(magnitude / 10) + "," +
                                        std::to_string(magnitude % 10));
       },
       true},
  };
}

std::string Headline(const ReportData& current, const ReportData* previous) {
  std::string html = "<div class=\"cifre\">\n";
  for (const Figure& figure : Figures()) {
    if (!figure.headline) {
      continue;
    }
    html += "<div class=\"cifra\"><div class=\"nome\">" + Escaped(figure.name) +
            "</div><div class=\"valore-grande\">" + Escaped(figure.value(current.totals)) +
            "</div>";
    // The box shows only the difference; the previous value itself stands in the table.
    if (previous != nullptr) {
      html += "<div class=\"prima\">" +
              Escaped(figure.difference(current.totals, previous->totals)) + "</div>";
    }
    html += "</div>\n";
  }
  return html + "</div>\n";
}

std::string TotalsTable(const ReportData& current, const ReportData* previous) {
  std::string html = "<table>\n<thead><tr><th>" + Escaped(texts::FigureColumn()) + "</th>";
  // The same tests on previous return for each row below, so that header and rows agree on two
  // columns, or on four: name, previous, current, difference.
  if (previous != nullptr) {
    html += "<th class=\"numero\">" + Escaped(texts::PreviousColumn()) + "</th>";
  }
  html += "<th class=\"numero\">" + Escaped(texts::CurrentColumn()) + "</th>";
  if (previous != nullptr) {
    html += "<th class=\"numero\">" + Escaped(texts::DifferenceColumn()) + "</th>";
  }
  html += "</tr></thead>\n<tbody>\n";
  for (const Figure& figure : Figures()) {
    html += "<tr><td>" + Escaped(figure.name) + "</td>";
    if (previous != nullptr) {
      html += "<td class=\"numero\">" + Escaped(figure.value(previous->totals)) + "</td>";
    }
    html += "<td class=\"numero\">" + Escaped(figure.value(current.totals)) + "</td>";
    if (previous != nullptr) {
      html += "<td class=\"numero\">" +
              Escaped(figure.difference(current.totals, previous->totals)) + "</td>";
    }
    html += "</tr>\n";
  }
  return html + "</tbody>\n</table>\n";
}

// Heading and note are escaped here. The id and the body go in as they are, so the id must need no
// escaping and the body must be finished HTML. An empty note leaves out its paragraph.
std::string Section(std::string_view id, const std::string& heading, const std::string& note,
                    const std::string& body) {
  std::string html =
      "<section id=\"" + std::string(id) + "\">\n<h2>" + Escaped(heading) + "</h2>\n";
  if (!note.empty()) {
    html += "<p class=\"nota\">" + Escaped(note) + "</p>\n";
  }
  return html + body + "</section>\n";
}

}  // namespace

std::string ReportPage(const ReportData& current, const ReportData* previous) {
  const std::string period = texts::PeriodText(DateText(current.first), DateText(current.last));
  // The style sheet goes in unescaped, because browsers do not decode entities inside a style
  // element and the quoted font names would break. The operator's name is converted and escaped
  // before OperatorLine wraps it; escaping that result again would show an ampersand as its
  // entity.
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
      Escaped(texts::PageTitle(period)) + "</title>\n<style>" + std::string(kStyle) +
      "</style>\n</head>\n<body>\n<header>\n<h1>" + Escaped(texts::PageTitle(period)) +
      "</h1>\n<p class=\"periodo\">" + Escaped(texts::GeneratedOn(DateText(current.generated))) +
      "</p>\n<p>" + texts::OperatorLine(EscapedFromCp1252(current.operatorName)) + "</p>\n";
  if (previous != nullptr) {
    html += "<p class=\"confronto\">" +
            Escaped(texts::AgainstLine(
                texts::PeriodText(DateText(previous->first), DateText(previous->last)),
                texts::GeneratedOn(DateText(previous->generated)))) +
            "</p>\n";
  }
  html += "</header>\n";
  html += Section("totali", texts::TotalsHeading(), {},
                  Headline(current, previous) + TotalsTable(current, previous));
  // The chart functions get both communications, and what they return is inserted by Section
  // without escaping.
  html +=
      Section("giorni", texts::DailyHeading(), texts::DailyNote(), DailyChart(current, previous));
  html += Section("categorie", texts::CategoriesHeading(), texts::CategoriesNote(),
                  CategoryChart(current, previous));
  html += Section("calendario-periodo", texts::CalendarHeading(), texts::CalendarNote(),
                  CalendarChart(current, previous));
  html += "<footer><p>" + Escaped(texts::FooterNote()) + "</p></footer>\n</body>\n</html>\n";
  return html;
}

}  // namespace fenwara::report
