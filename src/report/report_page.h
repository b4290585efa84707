#pragma once

#include <string>

#include "report/report_data.h"

namespace fenwara::report {

// The report of a communication as one self-contained HTML5 page in UTF-8: the period and the
// generation date, the totals, the trains per day, per category and the period's calendar. Its
// style sheet is inline, its charts are inline SVG; it needs no script, no font, no image and no
// network to be shown or printed. With a previous communication, that one is drawn beside it in
// every chart and its totals stand beside the new ones with the difference.
std::string ReportPage(const ReportData& current, const ReportData* previous);

}  // namespace fenwara::report
