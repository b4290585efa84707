// Benchmark, not a test: times the reading of a (large) database.
//
//   fenwara_read_benchmark FILE.mdb
//
// Prints the time of a whole read and, with a fresh engine, the time to bring
// each table over from its reader process into the SQL engine.

#include <chrono>
#include <cstdio>

#include "app/run_flow.h"
#include "jet/jet_engine.h"
#include "model/timetable.h"
#include "source/source_reader.h"
#include "source/source_texts.h"
#include "support/scripted_operator.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every column of a table, in stored order.
fenwara::jet::CStatementPlan WholeTable(const std::string& table) {
  fenwara::jet::CStatementPlan plan;
  plan.sql = "SELECT * FROM [" + table + "]";
  plan.from = {{table, {}}};
  plan.selectAll = true;
  return plan;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.mdb\n", argv[0]);
    return 2;
  }
  fenwara::jet::EngineOptions options;
  options.readerPath = FENWARA_JET_READER_PATH;

  {
    fenwara::testing::ScriptedOperator screen;
    fenwara::jet::CJetEngine engine(options);
    fenwara::CSourceReader reader(screen, engine);
    fenwara::CTimetable timetable;
    const auto start = Clock::now();
    const fenwara::SourceReadResult read = fenwara::ReadSource(screen, reader, argv[1], timetable);
    const double seconds = SecondsSince(start);
    std::size_t transits = 0;
    for (const fenwara::CTrain& train : timetable.Trains()) {
      transits += train.Transits().size();
    }
    std::printf("whole read: %.3f s, opened %d, complete %d, %zu trains, %zu transits\n", seconds,
                read.opened ? 1 : 0, read.complete ? 1 : 0, timetable.Trains().size(), transits);
  }

  fenwara::jet::CJetEngine engine(options);
  auto start = Clock::now();
  auto database = engine.OpenDatabase(argv[1]);
  std::printf("open (catalog reader): %.3f s\n", SecondsSince(start));
  double loading = 0;
  for (const std::string& table : database->TableNames()) {
    start = Clock::now();
    auto rows = database->Prepare(WholeTable(table))->OpenResultSet();
    const double seconds = SecondsSince(start);
    loading += seconds;
    std::printf("load %-16s %.3f s\n", table.c_str(), seconds);
  }
  std::printf("all tables loaded: %.3f s\n", loading);

  // The queries over loaded tables, each traversed twice as the steps do.
  const std::pair<const char*, const fenwara::jet::CStatementPlan*> queries[] = {
      {"period", &fenwara::texts::PeriodPlan()},
      {"train headers", &fenwara::texts::TrainHeadersPlan()},
      {"contracts", &fenwara::texts::ContractParametersPlan()},
      {"transits", &fenwara::texts::TransitsPlan()}};
  for (const auto& [name, plan] : queries) {
    start = Clock::now();
    auto rows = database->Prepare(*plan)->OpenResultSet();
    long count = 0;
    for (int pass = 0; pass < 2; ++pass) {
      for (; !rows->IsEOF(); rows->MoveNext()) {
        ++count;
        for (int n = 0; n < rows->ColumnCount(); ++n) {
          rows->GetColumn(n);
        }
      }
      rows->MoveFirst();
    }
    std::printf("query %-14s %.3f s (%ld rows read)\n", name, SecondsSince(start), count);
  }
  return 0;
}
