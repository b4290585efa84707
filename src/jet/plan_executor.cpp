/*
 * Runs a parsed statement over the tables of a Jet file in two stages. BindPlan resolves names to
 * catalog positions and accepts one driving table, FROM item 0, with exactly one key lookup for
 * each further item. RunPlan indexes the looked-up tables by key, then streams the driving table,
 * filtering, joining and storing its rows as they arrive. A sort follows only if the rows did not
 * come out in the order asked for, and it arranges row numbers, not rows. During the run, column
 * positions are translated into indexes among the columns actually read.
 */
#include "jet/plan_executor.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "jet/jet_engine.h"
#include "jet/jet_texts.h"
#include "jet/nearly_ordered_sort.h"
#include "jet/row_decoder.h"
#include "jet/value_compare.h"

namespace fenwara::jet {
namespace {

// Serves for a single Bind(), which moves the result out of m_bound. The plan and the catalog are
// held by reference and must outlive the binder.
class CPlanBinder {
 public:
  CPlanBinder(const CStatementPlan& plan, CTableCatalog& catalog)
      : m_plan(plan), m_catalog(catalog) {}

  BoundPlan Bind() {
    for (const PlanTable& item : m_plan.from) {
      const std::optional<std::size_t> table = m_catalog.FindTable(item.table);
      if (!table) {
        throw JetError(texts::TableNotFound(item.table));
      }
      m_bound.tables.push_back(*table);
    }
    if (m_bound.tables.empty()) {
      throw JetError(texts::StatementNotValid());
    }
    // A table may stand more than once in FROM but is described once: tables 5, 2, 5 give 5, 2.
    // The description of them all is asked for in one call, ahead of the column searches below.
    std::vector<std::size_t> distinct;
    for (const std::size_t table : m_bound.tables) {
      if (std::find(distinct.begin(), distinct.end(), table) == distinct.end()) {
        distinct.push_back(table);
      }
    }
    m_catalog.Describe(distinct);
    BindSelect();
    // Indexed by FROM item; slot 0 belongs to the driving table and stays empty.
    std::vector<std::optional<BoundPlan::Lookup>> lookups(m_plan.from.size());
    for (const PlanCondition& condition : m_plan.where) {
      const BoundColumn left = Bind(condition.left);
      if (!condition.right) {
        RequireDriving(left);
        m_bound.filters.push_back({left, condition.literal});
        continue;
      }
      const BoundColumn right = Bind(*condition.right);
      // A join may be written either way round, and both forms give the same lookup. When both
      // sides are on item 0 the key test below refuses it; when neither is, RequireDriving does. A
      // second join for the same item is refused too, as each item has one key.
      const bool leftDrives = left.from == 0;
      const BoundColumn driving = leftDrives ? left : right;
      const BoundColumn key = leftDrives ? right : left;
      RequireDriving(driving);
      if (key.from == 0 || lookups[key.from]) {
        throw JetError(texts::UnsupportedStatement());
      }
      lookups[key.from] = BoundPlan::Lookup{key, driving, condition.leftOutCause};
    }
    // An item without a join condition would need a cross product and is refused. Pushing in FROM
    // order puts the lookup of item k at index k - 1, which the run relies on when it uses from -
    // 1.
    for (std::size_t k = 1; k < lookups.size(); ++k) {
      if (!lookups[k]) {
        throw JetError(texts::UnsupportedStatement());
      }
      m_bound.lookups.push_back(*lookups[k]);
    }
    for (const PlanColumn& column : m_plan.orderBy) {
      const BoundColumn bound = Bind(column);
      RequireDriving(bound);
      m_bound.orderBy.push_back(bound);
    }
    for (const PlanColumn& column : m_plan.leftOutKeys) {
      const BoundColumn bound = Bind(column);
      RequireDriving(bound);
      m_bound.leftOutKeys.push_back(bound);
    }
    // m_bound is a member, so without the move it would be copied.
    return std::move(m_bound);
  }

 private:
  static void RequireDriving(const BoundColumn& column) {
    if (column.from != 0) {
      throw JetError(texts::UnsupportedStatement());
    }
  }

  void BindSelect() {
    if (!m_plan.selectAll) {
      for (const PlanColumn& column : m_plan.select) {
        m_bound.select.push_back(Bind(column));
      }
      return;
    }
    // Selecting everything means the columns of the first FROM item alone, in definition order;
    // looked-up tables add none.
    const std::size_t count = m_catalog.Columns(m_bound.tables.front()).size();
    if (count == 0) {
      // A statement that names no column still counts the rows, which need one.
      throw JetError(texts::TableDamaged(m_catalog.TableNames()[m_bound.tables.front()]));
    }
    for (std::size_t p = 0; p < count; ++p) {
      m_bound.select.push_back({0, p});
    }
  }

  BoundColumn Bind(const PlanColumn& column) {
    if (column.qualified) {
      const std::optional<std::size_t> position =
          m_catalog.FindColumn(m_bound.tables.at(column.from), column.column);
      if (!position) {
        throw JetError(texts::ColumnNotFound(column.column, m_plan.from[column.from].table));
      }
      return {column.from, *position};
    }
    std::optional<BoundColumn> found;
    // The search goes on after a hit, because a second one makes the name ambiguous. With the same
    // table twice in FROM, any unqualified name it holds is therefore ambiguous.
    for (std::size_t item = 0; item < m_bound.tables.size(); ++item) {
      if (const std::optional<std::size_t> p =
              m_catalog.FindColumn(m_bound.tables[item], column.column)) {
        if (found) {
          throw JetError(texts::ColumnAmbiguous(column.column));
        }
        found = BoundColumn{item, *p};
      }
    }
    if (!found) {
      throw JetError(texts::ColumnNotFoundInQuery(column.column));
    }
    return *found;
  }

  const CStatementPlan& m_plan;
  CTableCatalog& m_catalog;
  BoundPlan m_bound;
};

// Gives a stored value the form streamed values have, so JoinKey, CompareForOrder and the output
// rows handle both alike.
JetValueView ViewOf(const JetValue& value) {
  return {value.type, value.integer, value.real, value.text};
}

// The positions a run reads of each catalog table, ascending.
std::map<std::size_t, std::vector<std::size_t>> ColumnsRead(const BoundPlan& plan) {
  // Keyed by catalog table and not by FROM item, so a table listed twice gets the union of the
  // columns its items need. Selecting positions 4 and 1 and ordering by 4 gives 1, 4.
  std::map<std::size_t, std::vector<std::size_t>> read;
  auto add = [&](const BoundColumn& column) {
    read[plan.tables[column.from]].push_back(column.position);
  };
  std::for_each(plan.select.begin(), plan.select.end(), add);
  for (const BoundPlan::Lookup& lookup : plan.lookups) {
    add(lookup.key);
    add(lookup.driving);
  }
  for (const BoundPlan::Filter& filter : plan.filters) {
    add(filter.column);
  }
  std::for_each(plan.orderBy.begin(), plan.orderBy.end(), add);
  std::for_each(plan.leftOutKeys.begin(), plan.leftOutKeys.end(), add);
  for (auto& [table, positions] : read) {
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  }
  return read;
}

// Needs an ascending list that contains the position: in 1, 4, 7 the position 4 gives index 1. For
// an absent position the result would be the place to insert it, not a sign of failure.
std::size_t IndexOf(const std::vector<std::size_t>& positions, std::size_t position) {
  return static_cast<std::size_t>(std::lower_bound(positions.begin(), positions.end(), position) -
                                  positions.begin());
}

// A looked-up table: its kept rows and, by key, the rows holding it in stored order.
struct LookupSide {
  std::shared_ptr<const KeptTable> kept;
  std::unordered_map<std::string, std::vector<std::uint32_t>> rowsByKey;
  std::size_t drivingIndex = 0;  // in the driving row
  Affinity drivingAffinity = Affinity::None;
  Affinity keyAffinity = Affinity::None;
};

// Compares rows by the order columns. The sort compares one row with its neighbours many times
// over, so the leading columns of the rows last compared are kept decoded.
class COrderKeys {
 public:
  COrderKeys(const CRowSnapshot& rows, const std::vector<int>& orderColumns)
      : m_rows(rows), m_orderColumns(orderColumns) {
    // Views are decoded from column 0 up to the highest order column: order columns 5 and 2 need 6
    // views. The list must not be empty, as the maximum is dereferenced; SortIfOrdered returns
    // earlier in that case.
    const int leading = *std::max_element(orderColumns.begin(), orderColumns.end()) + 1;
    for (Slot& slot : m_slots) {
      slot.views.resize(static_cast<std::size_t>(leading));
    }
  }

  bool Less(std::uint32_t a, std::uint32_t b) {
    const std::vector<JetValueView>& keyA = Views(a);
    const std::vector<JetValueView>& keyB = Views(b);
    for (const int column : m_orderColumns) {
      const auto at = static_cast<std::size_t>(column);
      const int compared = CompareForOrder(keyA[at], keyB[at]);
      if (compared != 0) {
        return compared < 0;
      }
    }
    // A full tie is not less in either direction, which is what lets the stable sort leave such
    // rows as they are.
    return false;
  }

 private:
  struct Slot {
    std::uint32_t row = 0;
    std::uint64_t used = 0;  // 0: empty
    std::vector<JetValueView> views;
  };

  // The least recently used of three slots is refilled, so the other side of the comparison
  // under way, used last, is never the one replaced.
  const std::vector<JetValueView>& Views(std::uint32_t row) {
    // After Less(7, 8) and Less(7, 9) the slots hold rows 7, 8 and 9. Less(7, 10) first renews 7,
    // then refills the slot of 8. Empty slots have used 0 and so are taken before any filled one.
    Slot* oldest = &m_slots.front();
    for (Slot& slot : m_slots) {
      if (slot.used != 0 && slot.row == row) {
        slot.used = ++m_clock;
        return slot.views;
      }
      if (slot.used < oldest->used) {
        oldest = &slot;
      }
    }
    m_rows.ViewsAt(row, oldest->views);
    oldest->row = row;
    oldest->used = ++m_clock;
    return oldest->views;
  }

  const CRowSnapshot& m_rows;
  const std::vector<int>& m_orderColumns;
  std::array<Slot, 3> m_slots;
  std::uint64_t m_clock = 0;
};

// One run of a bound plan. The steps depend on each other: the driving columns must be known
// before the lookups are prepared, the lookups before the outputs are placed, and the outputs
// before rows are emitted.
class CPlanRun {
 public:
  CPlanRun(const BoundPlan& plan, CTableCatalog& catalog, PlanResult& result)
      : m_plan(plan), m_catalog(catalog), m_result(result), m_read(ColumnsRead(plan)) {}

  void Run() {
    const std::size_t driving = m_plan.tables.front();
    m_catalog.ThrowIfFailed(driving);
    m_drivingColumns = m_read[driving];
    // The tables are read in the order of the FROM list, so a failure of the first table is
    // the one told even when a looked-up table fails too; the first is streamed last only
    // because the lookups must be ready before it.
    std::optional<JetError> lookupFailure;
    try {
      PrepareLookups();
    } catch (const JetError& failure) {
      lookupFailure = failure;
    }
    if (lookupFailure) {
      // This works with m_lookups only partly filled, because without emit no row is matched or
      // written.
      StreamDriving(false);
      throw *lookupFailure;
    }
    PlaceOutputs();
    StreamDriving(true);
    SortIfOrdered();
  }

 private:
  void PrepareLookups() {
    for (std::size_t k = 0; k < m_plan.lookups.size(); ++k) {
      const BoundPlan::Lookup& lookup = m_plan.lookups[k];
      const std::size_t table = m_plan.tables[lookup.key.from];
      LookupSide& side = m_lookups.emplace_back();
      side.kept = m_catalog.Kept(table, m_read[table]);
      // The index is taken from the kept table's own column list, since that list, not the one
      // requested, determines how its values are laid out.
      const std::size_t keyIndex = IndexOf(side.kept->columns, lookup.key.position);
      side.drivingIndex = IndexOf(m_drivingColumns, lookup.driving.position);
      side.keyAffinity = AffinityOf(m_catalog.Columns(table)[lookup.key.position].type);
      side.drivingAffinity =
          AffinityOf(m_catalog.Columns(m_plan.tables.front())[lookup.driving.position].type);
      const std::size_t width = side.kept->columns.size();
      std::string key;
      for (std::size_t row = 0; row < side.kept->RowCount(); ++row) {
        // The affinity of the value's own side goes first and the other side's second; Passes
        // calls JoinKey with the roles swapped. A row for which JoinKey answers false gets no
        // entry and can never match.
        if (JoinKey(ViewOf(side.kept->values[row * width + keyIndex]), side.keyAffinity,
                    side.drivingAffinity, key)) {
          side.rowsByKey[key].push_back(static_cast<std::uint32_t>(row));
        }
      }
    }
  }

  // Where each output value comes from: the FROM item and its index among the read columns.
  void PlaceOutputs() {
    auto place = [&](const BoundColumn& column) {
      const std::vector<std::size_t>& read =
          column.from == 0 ? m_drivingColumns : m_lookups[column.from - 1].kept->columns;
      m_outputs.push_back({column.from, IndexOf(read, column.position)});
    };
    std::for_each(m_plan.select.begin(), m_plan.select.end(), place);
    // Counts the selected columns only, so the extra order columns placed below stay beyond it.
    m_result.columns = m_plan.select.size();
    // An order column not selected rides along, unseen, after the selected ones.
    for (const BoundColumn& order : m_plan.orderBy) {
      std::size_t at = 0;
      // Selecting a and b, ordered by b and c: b is found at 1, c is not found and is placed at 2.
      // The order columns become 1, 2 while the result still has 2 columns. The index must be
      // taken before place() lengthens m_outputs.
      while (at < m_plan.select.size() && (m_plan.select[at].from != order.from ||
                                           m_plan.select[at].position != order.position)) {
        ++at;
      }
      if (at == m_plan.select.size()) {
        at = m_outputs.size();
        place(order);
      }
      m_orderColumns.push_back(static_cast<int>(at));
    }
  }

  void StreamDriving(bool emit) {
    const std::size_t table = m_plan.tables.front();
    std::vector<JetValueView> row;
    // Points into the rowsByKey maps, which do not change while the driving table is streamed.
    std::vector<const std::vector<std::uint32_t>*> matches(m_lookups.size());
    std::string key;
    try {
      const std::unique_ptr<CReaderProcess> reader = m_catalog.Rows(table, m_drivingColumns);
      while (ReadRow(*reader, m_drivingColumns.size(), row)) {
        if (!emit) {
          continue;
        }
        // Only a failed lookup sets this, so a row stopped by a filter is dropped without being
        // recorded as left out.
        std::optional<std::size_t> missed;
        if (Passes(row, matches, key, missed)) {
          Emit(row, matches);
        } else if (missed) {
          KeepLeftOut(row, *missed);
        }
      }
    } catch (const ReaderProcessError& failure) {
      m_catalog.Fail(table, failure);
    }
  }

  // Whether the row passes the filters and finds a match in every lookup; `missed` names the
  // first lookup that found none.
  bool Passes(const std::vector<JetValueView>& row,
              std::vector<const std::vector<std::uint32_t>*>& matches, std::string& key,
              std::optional<std::size_t>& missed) const {
    // Filters come before lookups: a row the statement excludes anyway must not appear among those
    // left out for want of a match.
    for (const BoundPlan::Filter& filter : m_plan.filters) {
      if (!EqualsTextLiteral(row[IndexOf(m_drivingColumns, filter.column.position)],
                             filter.literal)) {
        return false;
      }
    }
    for (std::size_t k = 0; k < m_lookups.size(); ++k) {
      const LookupSide& side = m_lookups[k];
      if (!JoinKey(row[side.drivingIndex], side.drivingAffinity, side.keyAffinity, key)) {
        missed = k;
        return false;  // Null never joins
      }
      const auto found = side.rowsByKey.find(key);
      if (found == side.rowsByKey.end()) {
        missed = k;
        return false;
      }
      matches[k] = &found->second;
    }
    return true;
  }

  void KeepLeftOut(const std::vector<JetValueView>& row, std::size_t lookup) {
    const int cause = m_plan.lookups[lookup].leftOutCause;
    // A cause of 0 marks a lookup whose misses are not recorded.
    if (cause == 0) {
      return;
    }
    CRowSnapshot& kept = m_result.leftOut;
    kept.BeginRow();
    // Each record holds the cause, the left-out keys in plan order, then the driving value that
    // found no match. With two keys that makes four values, whichever lookup missed.
    kept.AddValue({JetType::Long, cause, 0.0, {}});
    for (const BoundColumn& column : m_plan.leftOutKeys) {
      kept.AddValue(row[IndexOf(m_drivingColumns, column.position)]);
    }
    kept.AddValue(row[m_lookups[lookup].drivingIndex]);
    kept.EndRow();
  }

  // One row per combination of matches, the first lookup's stored order outermost.
  void Emit(const std::vector<JetValueView>& row,
            const std::vector<const std::vector<std::uint32_t>*>& matches) {
    // One counter per lookup. The lists they run over are never empty, since a key enters
    // rowsByKey together with its first row.
    std::vector<std::size_t> at(matches.size(), 0);
    for (;;) {
      m_result.rows.BeginRow();
      m_outputRow.clear();
      for (const auto& [from, index] : m_outputs) {
        if (from == 0) {
          m_outputRow.push_back(row[index]);
        } else {
          const LookupSide& side = m_lookups[from - 1];
          // Kept values lie in one flat array, row after row: with 3 columns, index 1 of row 2 is
          // at 2 * 3 + 1 = 7.
          const std::size_t match = (*matches[from - 1])[at[from - 1]];
          m_outputRow.push_back(
              ViewOf(side.kept->values[match * side.kept->columns.size() + index]));
        }
        m_result.rows.AddValue(m_outputRow.back());
      }
      m_result.rows.EndRow();
      NoteOrder();
      std::size_t k = matches.size();
      // Counts like an odometer, the last lookup fastest: lists of 2 and 3 matches give 00, 01,
      // 02, 10, 11, 12. When the first counter wraps too, k reaches 0 and all combinations are
      // done; without lookups that happens after one row.
      while (k > 0 && ++at[k - 1] == matches[k - 1]->size()) {
        at[k - 1] = 0;
        --k;
      }
      if (k == 0) {
        return;
      }
    }
  }

  // Whether the rows made so far are in the order asked for: timetables are mostly stored in
  // that order already, and then the rows are read as kept, ties included, without a sort.
  void NoteOrder() {
    // Once a row has come out of order the answer is settled, and later rows skip the comparison.
    if (m_orderColumns.empty() || !m_madeInOrder) {
      return;
    }
    if (m_previousOrderKey.empty()) {
      m_previousOrderKey.resize(m_orderColumns.size());
    } else {
      // The first order column that differs decides. After (3, 10), the row (3, 12) is still in
      // order, while (2, 99) is not; a full tie changes nothing.
      for (std::size_t k = 0; k < m_orderColumns.size(); ++k) {
        const int compared =
            CompareForOrder(m_outputRow[static_cast<std::size_t>(m_orderColumns[k])],
                            ViewOf(m_previousOrderKey[k]));
        if (compared != 0) {
          m_madeInOrder = compared > 0;
          break;
        }
      }
    }
    // The key is copied with its own text because m_outputRow is rebuilt for the next row.
    for (std::size_t k = 0; k < m_orderColumns.size(); ++k) {
      const JetValueView& value = m_outputRow[static_cast<std::size_t>(m_orderColumns[k])];
      JetValue& kept = m_previousOrderKey[k];
      kept.type = value.type;
      kept.integer = value.integer;
      kept.real = value.real;
      kept.text.assign(value.text);
    }
  }

  // A stable sort: rows that tie keep the order they were made in, the stored order. Rows kept
  // mostly in order cost little more than the check that they are.
  void SortIfOrdered() {
    // Returning here leaves the order list untouched; only rows that need rearranging get one.
    if (m_orderColumns.empty() || m_madeInOrder) {
      return;
    }
    std::vector<std::uint32_t>& order = m_result.order;
    order.resize(m_result.rows.RowCount());
    // Starting from ascending row numbers is what makes ties come out in the order the rows were
    // made.
    std::iota(order.begin(), order.end(), 0U);
    COrderKeys keys(m_result.rows, m_orderColumns);
    StableSortNearlyOrdered(order.begin(), order.end(),
                            [&keys](std::uint32_t a, std::uint32_t b) { return keys.Less(a, b); });
  }

  const BoundPlan& m_plan;
  CTableCatalog& m_catalog;
  PlanResult& m_result;
  std::map<std::size_t, std::vector<std::size_t>> m_read;
  std::vector<std::size_t> m_drivingColumns;
  std::vector<LookupSide> m_lookups;
  std::vector<std::pair<std::size_t, std::size_t>> m_outputs;
  std::vector<int> m_orderColumns;
  std::vector<JetValueView> m_outputRow;
  // Starts true, so a result of no rows or one row counts as ordered.
  bool m_madeInOrder = true;
  std::vector<JetValue> m_previousOrderKey;
};

}  // namespace

BoundPlan BindPlan(const CStatementPlan& plan, CTableCatalog& catalog) {
  return CPlanBinder(plan, catalog).Bind();
}

// Rows go into the result while the driving table is being read, so a failure midway leaves those
// already added in it.
void RunPlan(const BoundPlan& plan, CTableCatalog& catalog, PlanResult& result) {
  CPlanRun(plan, catalog, result).Run();
}

}  // namespace fenwara::jet
