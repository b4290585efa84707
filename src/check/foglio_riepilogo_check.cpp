// FoglioRiepilogo.TXT: the header line, then one tab-separated row per train of RT_HDORA.TXT in
// the same order, every value in the sheet's format and equal to what the record files say.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "check/check_texts.h"
#include "check/file_checks.h"
#include "check/record_fields.h"
#include "check/record_layout.h"
#include "check/summary_formats.h"
#include "output/relation_list.h"
#include "record/fixed_texts.h"
#include "record/rt_dtora_layout.h"
#include "record/rt_hdora_layout.h"
#include "record/summary_sheet.h"

namespace fenwara::check {
namespace {

using Column = record::SummaryColumn;
using enum record::SummaryColumn;
using record::kContractedCell;
using record::kNotContractedCell;
using record::kSummaryColumns;

// The width of a station name in the transit records.
constexpr std::size_t kStationNameWidth = record::kRtDtora[record::rt_dtora::kStationName].width;
// The width of a route in RT_HDORA.TXT: a longer relation is no header's, and is not kept.
constexpr std::size_t kRouteWidth = record::kRtHdora[record::rt_hdora::kRoute].width;
// The width of a category code in RT_HDORA.TXT.
constexpr std::size_t kCategoryWidth = record::kRtHdora[record::rt_hdora::kCategory].width;
// Relations kept for their orientation: as many as the routes kept, those of rows whose header
// is unknown among them.
constexpr std::size_t kMaxRelations = CommunicationFacts::kMaxRoutes;

// The cells of a line and where each begins.
struct Cells {
  std::vector<std::string_view> texts;
  std::vector<std::size_t> starts;

  void Split(std::string_view line) {
    SplitCells(line, texts);
    starts.clear();
    for (const std::string_view text : texts) {
      starts.push_back(static_cast<std::size_t>(text.data() - line.data()));
    }
  }
};

// The relation of the row is the header's route, in either orientation.
bool RelationMatchesRoute(std::string_view relation, std::string_view route) {
  if (Padded(relation, route.size()) == route) {
    return true;
  }
  for (std::size_t slash = relation.find(" / "); slash != std::string_view::npos;
       slash = relation.find(" / ", slash + 1)) {
    std::string turned(relation.substr(slash + 3));
    turned.append(" / ");
    turned.append(relation.substr(0, slash));
    if (Padded(turned, route.size()) == route) {
      return true;
    }
  }
  return false;
}

// The relation the sheet's writer gives a train of this route ("origin / destination", padded
// in RT_HDORA.TXT): the orientation of the first row between the same stations; none when
// that is no longer known. A name holding " / " itself is split at the first one.
std::optional<std::string> FirstSeenRelation(output::CRelationList& relations,
                                             std::string_view route) {
  const std::size_t end = route.find_last_not_of(' ');
  const std::string_view relation = route.substr(0, end == std::string_view::npos ? 0 : end + 1);
  const std::size_t slash = relation.find(" / ");
  if (slash == std::string_view::npos) {
    return std::string(relation);
  }
  return relations.RelationOf(relation.substr(0, slash), relation.substr(slash + 3));
}

// "7:05" as 705.
int HoursMinutesOf(std::string_view clock) {
  const std::size_t colon = clock.find(':');
  return static_cast<int>(*ParseNumber(clock.substr(0, colon), false) * 100 +
                          *ParseNumber(clock.substr(colon + 1), false));
}

class CSummaryRows {
 public:
  CSummaryRows(CFileFaults& faults, CommunicationFacts& facts) : m_faults(faults), m_facts(facts) {}

  void CheckHeader(const RecordLine& line);
  void CheckRow(const RecordLine& line);
  void Finish(std::uint64_t lineAfterLast);

 private:
  using CellForm = texts::CellForm;
  using CellSource = texts::CellSource;

  void Fault(Column column, const std::string& message) {
    m_faults.Add(m_line, m_cells.starts[column] + 1, message);
  }
  std::string_view Cell(Column column) const { return m_cells.texts[column]; }
  // The cell holds `expected`; `source` says where the expectation comes from.
  void Expect(Column column, std::string_view expected,
              std::optional<CellSource> source = std::nullopt);
  // The cell has the form `valid` accepts.
  bool Form(Column column, bool valid, CellForm form);

  // `seq` is the sequence number of the row's header, `train` its facts where they are kept.
  void CheckValues(std::optional<std::int64_t> seq, TrainFacts* train);
  // The row's values, cell by cell in the order of the columns. `header` is the train's where
  // its header was sound, `train` its facts where they are kept.
  TrainFacts* CheckNro(std::optional<std::int64_t> seq, TrainFacts* train);
  void CheckTrainNumbers(TrainFacts* header);
  void CheckCategory(const TrainFacts* header);
  bool CheckContract(const TrainFacts* header);
  void CheckRelation(const TrainFacts* header);
  void CheckEnds(const TrainFacts* train);
  void CheckSectionLimits(const TrainFacts* header);
  void CheckUncontracted();
  void CheckRun(const TrainFacts* header);
  std::optional<std::int64_t> CheckDayCount(bool knowsDays);
  void CheckContractValues(const TrainFacts* header, std::optional<std::int64_t> days);
  void CheckMonths(bool knowsDays);
  void KeepSection(const TrainFacts& header);

  CFileFaults& m_faults;
  CommunicationFacts& m_facts;
  std::vector<std::pair<int, int>> m_months;
  // The first day of every month and of the month after the last.
  std::vector<std::int32_t> m_monthStarts;
  std::size_t m_columns = 0;
  std::size_t m_rows = 0;
  std::uint64_t m_line = 0;
  Cells m_cells;
  output::CRelationList m_relations{kMaxRelations};
  bool m_relationsOverflowTold = false;
  std::vector<std::int32_t> m_days;  // of the row's train
};

void CSummaryRows::Expect(Column column, std::string_view expected,
                          std::optional<CellSource> source) {
  if (Cell(column) == expected) {
    return;
  }
  Fault(column, source ? texts::CellNotExpected(column, expected, *source, Cell(column))
                       : texts::CellNotExpected(column, expected, Cell(column)));
}

bool CSummaryRows::Form(Column column, bool valid, CellForm form) {
  if (!valid) {
    Fault(column, texts::CellNotOfForm(column, Cell(column), form));
  }
  return valid;
}

void CSummaryRows::CheckHeader(const RecordLine& line) {
  m_line = line.number;
  std::vector<std::string> expected(kSummaryColumns.begin(), kSummaryColumns.end());
  if (m_facts.period) {
    m_months = PeriodMonths(*m_facts.period);
    for (const auto& [year, month] : m_months) {
      expected.push_back(MonthLabel(year, month));
      m_monthStarts.push_back(CCalendarDate(year, month, 1).Serial());
    }
    const auto [lastYear, lastMonth] = m_months.back();
    m_monthStarts.push_back(lastMonth == 12 ? CCalendarDate(lastYear + 1, 1, 1).Serial()
                                            : CCalendarDate(lastYear, lastMonth + 1, 1).Serial());
  }
  m_cells.Split(line.text);
  // Without a period the month columns are counted, not named.
  m_columns = m_facts.period ? expected.size() : std::max(m_cells.texts.size(), expected.size());
  for (std::size_t i = 0; i < expected.size() && i < m_cells.texts.size(); ++i) {
    if (m_cells.texts[i] != expected[i]) {
      m_faults.Add(m_line, m_cells.starts[i] + 1,
                   texts::HeaderCellNotExpected(i + 1, expected[i], m_cells.texts[i]));
      return;
    }
  }
  if (m_cells.texts.size() != m_columns) {
    m_faults.Add(m_line, 1, texts::HeaderColumnCount(m_cells.texts.size(), m_columns));
  }
}

void CSummaryRows::CheckRow(const RecordLine& line) {
  m_line = line.number;
  const std::size_t row = m_rows++;
  m_cells.Split(line.text);
  TrainFacts* train = nullptr;
  std::optional<std::int64_t> seq;
  if (m_facts.headersRead) {
    // The first kMaxTrains headers are those whose facts are kept.
    if (row < m_facts.headerSeqs.size()) {
      seq = m_facts.headerSeqs[row];
      train = row < m_facts.trains.size() ? &m_facts.trains[row] : nullptr;
    } else if (row == m_facts.headerSeqs.size()) {
      m_faults.Add(m_line, 1, texts::RowBeyondHeaders(m_facts.headerSeqs.size()));
    }
  }
  if (m_cells.texts.size() != m_columns) {
    m_faults.Add(m_line, 1, texts::RowColumnCount(m_cells.texts.size(), m_columns));
    return;
  }
  if (line.bytesSound) {
    CheckValues(seq, train);
  }
}

void CSummaryRows::CheckValues(std::optional<std::int64_t> seq, TrainFacts* train) {
  train = CheckNro(seq, train);
  TrainFacts* header = train != nullptr && train->sound ? train : nullptr;
  CheckTrainNumbers(header);
  CheckCategory(header);
  const bool contracted = CheckContract(header);
  if (Form(kRelazione, Cell(kRelazione).find(" / ") != std::string_view::npos,
           CellForm::Relation)) {
    CheckRelation(header);
  }
  CheckEnds(m_facts.transitsRead ? train : nullptr);
  if (contracted) {
    CheckSectionLimits(header);
  } else {
    CheckUncontracted();
  }
  CheckRun(header);
  const bool knowsDays = train != nullptr && m_facts.runningDaysRead && !train->daysNotKept;
  if (knowsDays) {
    m_facts.runningDays.Of(m_facts.FindTrainIndex(train->seq), train->dayRun, m_days);
  }
  const std::optional<std::int64_t> days = CheckDayCount(knowsDays);
  if (contracted) {
    CheckContractValues(header, days);
  }
  if (Form(kPeriodo, IsRunSpanText(Cell(kPeriodo)), CellForm::RunSpan) && knowsDays) {
    Expect(kPeriodo, RunSpanText(m_days), CellSource::RunningDays);
  }
  CheckMonths(knowsDays);
}

// NRO names the row's header; a row out of place is still compared with the train it names.
TrainFacts* CSummaryRows::CheckNro(std::optional<std::int64_t> seq, TrainFacts* train) {
  if (Form(kNro, IsDecimalText(Cell(kNro), false), CellForm::Number) && seq) {
    Expect(kNro, std::to_string(*seq), CellSource::HeaderOrder);
    if (Cell(kNro) != std::to_string(*seq)) {
      return m_facts.FindTrain(*ParseNumber(Cell(kNro), false), nullptr);
    }
  }
  return train;
}

void CSummaryRows::CheckTrainNumbers(TrainFacts* header) {
  if (Form(kTreno1, IsDecimalText(Cell(kTreno1), true), CellForm::Number) && header != nullptr) {
    // Where the transits agree with the row, the header is where the number changed: it alone
    // is reported, after the sheet.
    const auto number = ParseNumber(Cell(kTreno1), true);
    if (number && header->HeaderNumberChangedFor(*number)) {
      header->numberChangedInHeader = true;
    } else {
      Expect(kTreno1, std::to_string(header->number), CellSource::Headers);
    }
  }
  Expect(kTreno2, "");
  Expect(kTreno3, "");
}

void CSummaryRows::CheckCategory(const TrainFacts* header) {
  if (header != nullptr && Padded(Cell(kClassifica).substr(0, kCategoryWidth), kCategoryWidth) !=
                               header->CategoryCode()) {
    Fault(kClassifica, texts::CategoryDiffersFromHeader(Cell(kClassifica), header->CategoryCode()));
  }
}

// Whether the train is contracted: as its header says, or the row where the header is unknown.
bool CSummaryRows::CheckContract(const TrainFacts* header) {
  if (header != nullptr) {
    Expect(kContratto, header->contracted ? kContractedCell : kNotContractedCell,
           CellSource::Headers);
    return header->contracted;
  }
  const bool contracted = Cell(kContratto) == kContractedCell;
  Form(kContratto, contracted || Cell(kContratto) == kNotContractedCell, CellForm::ContractCell);
  return contracted;
}

// ORARIO_P and ORARIO_A: the first departure and the last arrival of the transits, where
// `train` has them (null where the transits were not read or the train's facts not kept).
void CSummaryRows::CheckEnds(const TrainFacts* train) {
  for (const auto& [column, time] :
       {std::pair{kOrarioP, train != nullptr ? train->firstDeparture : -1},
        std::pair{kOrarioA, train != nullptr ? train->lastArrival : -1}}) {
    if (train != nullptr && !train->hasTransits) {
      Expect(column, "", CellSource::TrainWithoutTransits);
    } else if (Form(column, IsClockText(Cell(column)) || (train == nullptr && Cell(column).empty()),
                    CellForm::ClockTime) &&
               time >= 0) {
      Expect(column, ClockText(time), CellSource::Transits);
    }
  }
}

void CSummaryRows::CheckSectionLimits(const TrainFacts* header) {
  // A name longer than the transits' 40 characters names no transit, and the section would
  // not be judged: it is not kept.
  if (Form(kOraInizio, IsClockText(Cell(kOraInizio)), CellForm::ClockTime) &&
      Form(kOraFine, IsClockText(Cell(kOraFine)), CellForm::ClockTime) && header != nullptr &&
      Cell(kInizio).size() <= kStationNameWidth && Cell(kFine).size() <= kStationNameWidth) {
    KeepSection(*header);
  }
}

void CSummaryRows::CheckUncontracted() {
  for (const Column empty : {kInizio, kFine, kOraInizio, kOraFine, kDurataContr, kDurataTot}) {
    Expect(empty, "", CellSource::UncontractedTrain);
  }
  Expect(kKmContr, "0", CellSource::UncontractedTrain);
  Expect(kKmTot, "0", CellSource::UncontractedTrain);
}

// KM and DURATA, the header's length and running time.
void CSummaryRows::CheckRun(const TrainFacts* header) {
  if (Form(kKm, IsKilometresText(Cell(kKm)), CellForm::Kilometres) && header != nullptr) {
    Expect(kKm, KilometresText(static_cast<double>(header->metres)), CellSource::Headers);
  }
  if (Form(kDurata, IsDurationText(Cell(kDurata)), CellForm::Duration) && header != nullptr) {
    Expect(kDurata, DurationText(header->minutes), CellSource::Headers);
  }
}

// GIORNI, the count of the train's running days; the days the totals are the products of: those
// RT_PERIOD.TXT lists where it was read (`knowsDays`), the row's own otherwise.
std::optional<std::int64_t> CSummaryRows::CheckDayCount(bool knowsDays) {
  std::optional<std::int64_t> days;
  if (Form(kGiorni, IsDecimalText(Cell(kGiorni), false), CellForm::Number)) {
    days = ParseNumber(Cell(kGiorni), false);
    if (knowsDays) {
      Expect(kGiorni, std::to_string(m_days.size()), CellSource::RunningDayRecords);
    }
  }
  if (knowsDays) {
    days = static_cast<std::int64_t>(m_days.size());
  }
  return days;
}

// KM CONTR., DURATA CONTR. and their totals over the running days.
void CSummaryRows::CheckContractValues(const TrainFacts* header, std::optional<std::int64_t> days) {
  if (Form(kKmContr, IsKilometresText(Cell(kKmContr)), CellForm::Kilometres) && header != nullptr) {
    Expect(kKmContr, KilometresText(static_cast<double>(header->contractMetres)),
           CellSource::Headers);
  }
  if (Form(kDurataContr, IsDurationText(Cell(kDurataContr)), CellForm::Duration) &&
      header != nullptr) {
    Expect(kDurataContr, DurationText(header->contractMinutes), CellSource::Headers);
  }
  if (Form(kKmTot, IsKilometresText(Cell(kKmTot)), CellForm::Kilometres) && header != nullptr &&
      days) {
    Expect(kKmTot,
           KilometresText(static_cast<double>(header->contractMetres) * static_cast<double>(*days)),
           CellSource::HeadersOverRunningDays);
  }
  if (Form(kDurataTot, IsDurationText(Cell(kDurataTot)), CellForm::Duration) && header != nullptr &&
      days) {
    Expect(kDurataTot, DurationText(header->contractMinutes * *days),
           CellSource::HeadersOverRunningDays);
  }
}

// The running days of each month of the period, where the train's days are known.
void CSummaryRows::CheckMonths(bool knowsDays) {
  std::vector<std::int64_t> counts(m_months.size(), 0);
  if (knowsDays && !m_months.empty()) {
    for (const std::int32_t serial : m_days) {
      // The month whose first day is the last one not after the day; days outside the months
      // count nowhere.
      const auto after = std::upper_bound(m_monthStarts.begin(), m_monthStarts.end(), serial);
      if (after != m_monthStarts.begin() && after != m_monthStarts.end()) {
        ++counts[static_cast<std::size_t>(after - m_monthStarts.begin() - 1)];
      }
    }
  }
  for (std::size_t i = kFirstMonth; i < m_columns; ++i) {
    const auto column = static_cast<Column>(i);
    const std::string_view cell = Cell(column);
    const std::size_t month = i - kFirstMonth;
    if (!IsDecimalText(cell, false)) {
      Fault(column, texts::MonthCellNotANumber(cell));
    } else if (knowsDays && month < counts.size() && cell != std::to_string(counts[month])) {
      const auto [year, monthOfYear] = m_months[month];
      Fault(column, texts::MonthDaysNotExpected(year, monthOfYear, counts[month], cell));
    }
  }
}

void CSummaryRows::CheckRelation(const TrainFacts* header) {
  const std::string_view cell = Cell(kRelazione);
  std::optional<std::string> expected;
  if (header == nullptr || header->route == CTextPool::kNone) {
    // The header or its route is unknown: the row's own relation stands for it among those
    // met (one longer than a route can be no header's).
    if (cell.size() <= kRouteWidth) {
      expected = FirstSeenRelation(m_relations, cell);
    }
  } else {
    const std::string route = Padded(m_facts.routes.At(header->route), kRouteWidth);
    expected = FirstSeenRelation(m_relations, route);
    if (!RelationMatchesRoute(cell, route)) {
      Fault(kRelazione, texts::RelationNotTheRoute(cell));
    } else if (expected) {
      // Past the relations kept, the first row between the stations may be one not kept.
      Expect(kRelazione, *expected, CellSource::FirstRowOfTheStations);
    }
  }
  if (m_relations.Overflowed() && !m_relationsOverflowTold) {
    m_relationsOverflowTold = true;
    m_faults.AddNotice(m_line, m_cells.starts[kRelazione] + 1,
                       texts::TooManyRelations(kMaxRelations));
  }
}

void CSummaryRows::KeepSection(const TrainFacts& header) {
  std::uint32_t from = CTextPool::kNone;
  std::uint32_t to = CTextPool::kNone;
  if (m_facts.sheetSections.size() < CommunicationFacts::kMaxSheetSections) {
    from = m_facts.sectionNames.Intern(Cell(kInizio));
    to = m_facts.sectionNames.Intern(Cell(kFine));
  }
  if (from == CTextPool::kNone || to == CTextPool::kNone) {
    if (!m_facts.sectionsOverflowTold) {
      m_facts.sectionsOverflowTold = true;
      m_faults.AddNotice(m_line, m_cells.starts[kInizio] + 1,
                         texts::TooManySections(CommunicationFacts::kMaxSheetSections,
                                                CommunicationFacts::kMaxSectionNames));
    }
    return;
  }
  CommunicationFacts::SheetSection section;
  // Below kMaxSectionNames: the numbers fit.
  section.from = static_cast<std::uint16_t>(from);
  section.to = static_cast<std::uint16_t>(to);
  section.line = m_line;
  section.seq = header.seq;
  section.column = static_cast<std::uint32_t>(m_cells.starts[kInizio] + 1);
  // Clock texts: hours × 100 + minutes fit.
  section.departure = static_cast<std::int16_t>(HoursMinutesOf(Cell(kOraInizio)));
  section.arrival = static_cast<std::int16_t>(HoursMinutesOf(Cell(kOraFine)));
  m_facts.sheetSections.push_back(section);
}

void CSummaryRows::Finish(std::uint64_t lineAfterLast) {
  if (m_facts.headersRead && m_rows < m_facts.headerSeqs.size()) {
    m_faults.Add(lineAfterLast, 1,
                 texts::RowsMissingFrom(m_facts.headerSeqs[m_rows], m_facts.headerSeqs.size()));
  }
}

}  // namespace

void CheckFoglioRiepilogo(const std::string& folder, CFileFaults& faults,
                          CommunicationFacts& facts) {
  CRecordLines lines(faults, true);
  if (!lines.Open(folder)) {
    return;
  }
  CSummaryRows rows(faults, facts);
  RecordLine line;
  if (!lines.Next(line)) {
    faults.Add(1, 1, texts::EmptySheet());
    return;
  }
  rows.CheckHeader(line);
  while (lines.Next(line)) {
    rows.CheckRow(line);
  }
  rows.Finish(lines.Count() + 1);
  faults.SetLinesRead(lines.Count());
}

}  // namespace fenwara::check
