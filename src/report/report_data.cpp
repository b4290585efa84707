/*
 * Adds up the figures of a report from the files of a communication folder, going through each
 * file once. The order is fixed: the protocol comes first, as its period sizes the daily counters,
 * and the summary sheet last, as its rows are compared with the trains and running days counted
 * before. One flag shared by the steps records a failure, and once cleared it turns the whole
 * result into nothing. ReadSoundCommunication checks the folder first and then uses ReadFigures,
 * which only reads.
 */
#include "report/report_data.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "check/communication_check.h"
#include "check/communication_folder.h"
#include "check/file_faults.h"
#include "check/record_fields.h"
#include "check/record_lines.h"
#include "check/summary_formats.h"
#include "record/fixed_texts.h"
#include "record/rt_dtora_layout.h"
#include "record/rt_hdora_layout.h"
#include "record/rt_period_layout.h"
#include "record/rt_proto_layout.h"
#include "record/summary_sheet.h"
#include "record/summary_values.h"
#include "text/italian_collation.h"

namespace fenwara::report {
namespace {

using check::CFileFaults;
using check::CRecordFields;
using check::CRecordLines;
using check::ParseNumber;
using check::RecordLine;
using check::SplitCells;

// Kilometres as the sheet writes them, or the "0" of a train that has no contracted
// kilometres, as metres.
std::optional<std::int64_t> MetresOf(std::string_view cell) {
  // Unlike in MinutesOf, an empty cell is not zero here: it goes to the parser, which gives
  // nothing for it and so spoils the figures.
  return cell == "0" ? std::optional<std::int64_t>(0) : record::MetresOfKilometresText(cell);
}

// A duration as the sheet writes it as minutes; an empty cell is none.
std::optional<std::int64_t> MinutesOf(std::string_view cell) {
  return cell.empty() ? std::optional<std::int64_t>(0) : record::MinutesOfDurationText(cell);
}

// Reads the files one after the other; any fault their reading finds, or a value that cannot
// be read, spoils the figures.
class CFigureReader {
 public:
  // Only a reference to the folder name is kept, so the string must outlive the reader.
  explicit CFigureReader(const std::string& folder) : m_folder(folder) {}

  // Meant for one call per reader: the result is moved out of m_data, and the totals are not
  // reset.
  std::optional<ReportData> Read() {
    ReadProtocol();
    if (!m_sound) {
      // Without a valid period there are no daily counters to fill, so the other files are not
      // opened.
      return std::nullopt;
    }
    ReadHeaders();
    ReadTransits();
    ReadRunningDays();
    ReadSheet();
    if (!m_sound) {
      return std::nullopt;
    }
    return std::move(m_data);
  }

 private:
  // Every line of one file through `visit`.
  template <typename Visit>
  void Stream(std::string_view file, bool tabsAllowed, Visit visit) {
    // The line reader and, through visit, the field readers report to this one object, so the
    // single count after the loop catches the faults of both.
    CFileFaults faults{std::string(file)};
    CRecordLines lines(faults, tabsAllowed);
    if (!lines.Open(m_folder)) {
      m_sound = false;
      return;
    }
    RecordLine line;
    while (lines.Next(line)) {
      visit(faults, line);
    }
    if (faults.Count() != 0) {
      m_sound = false;
    }
  }

  // What the figures need; without it they are no figures.
  void Require(bool condition) { m_sound = m_sound && condition; }

  void ReadProtocol() {
    using record::kRtProto;
    namespace field = record::rt_proto;
    bool seen = false;
    Stream(kRtProto.File(), false, [&](CFileFaults& faults, const RecordLine& line) {
      CRecordFields fields(faults, line);
      const auto generated = fields.Date(kRtProto[field::kGenerationDate]);
      const auto first = fields.Date(kRtProto[field::kPeriodStart]);
      const auto last = fields.Date(kRtProto[field::kPeriodEnd]);
      // Exactly one protocol line is accepted: a second one finds seen set. The tests run left to
      // right, so the dates are compared only when both were read; equal dates pass as a period of
      // one day.
      Require(!seen && generated && first && last && !(*last < *first));
      if (m_sound) {
        m_data.generated = *generated;
        m_data.first = *first;
        m_data.last = *last;
        const std::string_view name = fields.At(kRtProto[field::kOperator]);
        m_data.operatorName = std::string(check::TrimmedRight(name));
      }
      seen = true;
    });
    Require(seen);
    if (m_sound) {
      // Both ends count: a period from the 15th to the 17th gets 2 + 1 = 3 counters.
      m_data.trainsPerDay.assign(
          static_cast<std::size_t>(m_data.last.Serial() - m_data.first.Serial() + 1), 0);
    }
  }

  void ReadHeaders() {
    using record::kRtHdora;
    Stream(kRtHdora.File(), false, [&](CFileFaults& faults, const RecordLine& line) {
      CRecordFields fields(faults, line);
      const auto contracted = fields.Number(kRtHdora[record::rt_hdora::kContracted]);
      Require(contracted.has_value());
      ++m_data.totals.trains;
      if (contracted.value_or(0) == 1) {
        ++m_data.totals.contractedTrains;
      }
    });
  }

  void ReadTransits() {
    Stream(record::kRtDtora.File(), false,
           [&](CFileFaults&, const RecordLine&) { ++m_data.totals.transits; });
  }

  void ReadRunningDays() {
    using record::kRtPeriod;
    const std::int32_t firstSerial = m_data.first.Serial();
    Stream(kRtPeriod.File(), false, [&](CFileFaults& faults, const RecordLine& line) {
      CRecordFields fields(faults, line);
      const auto day = fields.Date(kRtPeriod[record::rt_period::kFirstDay]);
      // A missing date becomes -1 and fails the range test below, like a day before the period. In
      // a period of 3 days the valid indexes are 0 to 2.
      const std::int64_t index = day ? std::int64_t{day->Serial()} - firstSerial : -1;
      if (index < 0 || index >= static_cast<std::int64_t>(m_data.trainsPerDay.size())) {
        m_sound = false;
        return;
      }
      ++m_data.trainsPerDay[static_cast<std::size_t>(index)];
      ++m_data.totals.runningDays;
    });
  }

  void ReadSheet() {
    using enum record::SummaryColumn;
    std::map<std::string, CategoryFigures, std::less<>> categories;
    std::vector<std::string_view> cells;
    std::uint64_t rows = 0;
    std::uint64_t sheetDays = 0;
    Stream(record::kFoglioRiepilogoFile, true, [&](CFileFaults&, const RecordLine& line) {
      if (line.number == 1) {
        return;  // the header
      }
      SplitCells(line.text, cells);
      // The month columns are not read, so a row needs only the cells before them.
      if (cells.size() < kFirstMonth) {
        m_sound = false;
        return;
      }
      const auto metres = MetresOf(cells[kKm]);
      const auto minutes = MinutesOf(cells[kDurata]);
      const auto days = ParseNumber(cells[kGiorni], false);
      const auto contractMetres = MetresOf(cells[kKmTot]);
      const auto contractMinutes = MinutesOf(cells[kDurataTot]);
      if (!metres || !minutes || !days || !contractMetres || !contractMinutes) {
        m_sound = false;
        return;
      }
      ++rows;
      sheetDays += static_cast<std::uint64_t>(*days);
      CommunicationTotals& totals = m_data.totals;
      // The kilometres and duration of a row are for one run and are multiplied by its days:
      // "12,345" on 10 days adds 123450 metres. The contract cells are totals already and are
      // added as they stand.
      totals.metres += *metres * *days;
      totals.minutes += *minutes * *days;
      totals.contractMetres += *contractMetres;
      totals.contractMinutes += *contractMinutes;
      auto found = categories.find(cells[kClassifica]);
      if (found == categories.end()) {
        // The cells are views, so the name of a new category is copied into a string the map can
        // keep.
        const std::string name(cells[kClassifica]);
        found = categories.emplace(name, CategoryFigures{.name = name}).first;
      }
      CategoryFigures& category = found->second;
      ++category.trains;
      category.runningDays += static_cast<std::uint64_t>(*days);
      category.metres += *metres * *days;
    });
    // One row per header, and the same running days as RT_PERIOD.TXT.
    Require(rows == m_data.totals.trains && sheetDays == m_data.totals.runningDays);
    for (auto& [name, figures] : categories) {
      m_data.categories.push_back(std::move(figures));
    }
    // Names are compared in code page 1252, so they must not be converted before this. Names that
    // compare equal keep the byte order of the map.
    std::stable_sort(m_data.categories.begin(), m_data.categories.end(),
                     [](const CategoryFigures& a, const CategoryFigures& b) {
                       return text::CompareItalianCp1252(a.name, b.name) < 0;
                     });
  }

  const std::string& m_folder;
  ReportData m_data;
  bool m_sound = true;
};

}  // namespace

std::optional<ReportData> ReadFigures(const std::string& folder) {
  return CFigureReader(folder).Read();
}

ReportReading ReadSoundCommunication(const std::string& folder) {
  ReportReading reading{.data = std::nullopt, .soundness = check::SoundnessOf(folder)};
  if (reading.soundness.Sound()) {
    // Sound when checked, the files may still change before they are read again.
    reading.data = ReadFigures(folder);
  }
  return reading;
}

}  // namespace fenwara::report
