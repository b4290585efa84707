/*
 * Supplies the status titles, the SQL texts and the executable plans of the four extraction
 * statements. Each statement exists twice: as SQL text, which the step's messages quote, and as a
 * plan naming the same tables, columns and conditions by position. Nothing here checks that the
 * two agree, so a change to one has to be made in the other. The key conditions carry a cause,
 * under which the rows they find no match for are later reported together with the train in
 * leftOutKeys.
 */
#include "source/source_texts.h"

#include <optional>
#include <utility>

#include "ports/left_out_rows.h"
#include "text/cp1252.h"

namespace fenwara::texts {
namespace {

// Puts nothing between the pieces, so each one carries its own leading or trailing space and
// comma. Without the space before FROM, the keyword would run into the column name ahead of it.
std::string Join(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) {
    text += piece;
  }
  return text;
}

// `from` is the position of the table in the plan's .from list, not a column number; a table
// listed twice is told apart by it.
jet::PlanColumn Column(std::size_t from, const char* name) {
  return {from, name};
}

// A key condition; the driving rows it finds no match for are counted under `cause`.
jet::PlanCondition Equal(jet::PlanColumn left, jet::PlanColumn right, LeftOutCause cause) {
  // The empty third field is where a filter puts its literal; a key condition compares two columns
  // instead. The cause travels as a plain int and is cast back to LeftOutCause in AppendLeftOut.
  return {std::move(left), std::move(right), {}, static_cast<int>(cause)};
}

}  // namespace

std::string PeriodStatus() {
  // The four titles are plain ASCII, so their bytes are the same in code page 1252 and in UTF-8.
  return "Estrazione date inizio e fine periodo comunicazione";
}
std::string TrainHeadersStatus() {
  return "Estrazione intestazione treni";
}
std::string ContractParametersStatus() {
  return "Estrazione parametri contrattuali treni";
}
std::string TransitsStatus() {
  return "Estrazione orari transito treni";
}

std::string PeriodQuery() {
  // There is no filter and no order, so a table with several rows gives them all, in no promised
  // order.
  return "SELECT ValidoDa, ValidoA FROM orario";
}

// Each plan below runs the SQL text above it: the same tables, keys, filter and order.
const jet::CStatementPlan& PeriodPlan() {
  // Built on the first call and kept until the program ends, as are the other plans.
  // CSourceReader::Open hands their addresses to ReadAhead, so a plan returned by value would not
  // do.
  static const jet::CStatementPlan plan{
      .sql = PeriodQuery(),
      .from = {{"orario", {}}},
      .select = {{0, "ValidoDa", false}, {0, "ValidoA", false}},
  };
  return plan;
}

// Stazioni is joined twice under two aliases, because the origin and the destination each need
// their own name. The joins are inner ones: a train missing its category, running days or either
// station gives no row, and one whose key matches two lookup rows gives two.
std::string TrainHeadersQuery() {
  return Join({
      "SELECT Treni.Treno, Classifica.Descrizione, Treni.ValidoDa, Treni.ValidoA",
      ", VettoriCircola.Vettore, Treni.Origine, Treni.Destinazione, Treni.Metri",
      ", Treni.OraPartenza, Treni.OraArrivo, stazini.Nome, stazfin.Nome",
      " FROM Treni, Classifica, VettoriCircola, Stazioni AS stazini, Stazioni AS stazfin",
      " WHERE Classifica.Classifica = Treni.Classifica AND VettoriCircola.Circola = "
      "Treni.Circola",
      " AND stazini.Stazione = Treni.Origine AND stazfin.Stazione = Treni.Destinazione",
  });
}

const jet::CStatementPlan& TrainHeadersPlan() {
  // The enumerators number the tables in the order of .from below. Moving an entry in one list but
  // not in the other makes the columns point at the wrong table.
  enum : std::size_t { kTreni, kClassifica, kVettori, kStazIni, kStazFin };
  static const jet::CStatementPlan plan{
      .sql = TrainHeadersQuery(),
      .from = {{"Treni", {}},
               {"Classifica", {}},
               {"VettoriCircola", {}},
               {"Stazioni", "stazini"},
               {"Stazioni", "stazfin"}},
      .select = {Column(kTreni, "Treno"), Column(kClassifica, "Descrizione"),
                 Column(kTreni, "ValidoDa"), Column(kTreni, "ValidoA"), Column(kVettori, "Vettore"),
                 Column(kTreni, "Origine"), Column(kTreni, "Destinazione"), Column(kTreni, "Metri"),
                 Column(kTreni, "OraPartenza"), Column(kTreni, "OraArrivo"),
                 Column(kStazIni, "Nome"), Column(kStazFin, "Nome")},
      .where = {Equal(Column(kClassifica, "Classifica"), Column(kTreni, "Classifica"),
                      LeftOutCause::TrainCategory),
                Equal(Column(kVettori, "Circola"), Column(kTreni, "Circola"),
                      LeftOutCause::TrainRunningDays),
                Equal(Column(kStazIni, "Stazione"), Column(kTreni, "Origine"),
                      LeftOutCause::TrainOrigin),
                Equal(Column(kStazFin, "Stazione"), Column(kTreni, "Destinazione"),
                      LeftOutCause::TrainDestination)},
      .leftOutKeys = {Column(kTreni, "Treno")},
  };
  return plan;
}

// The two names come from StazioneDa and StazioneA, the ends of the contract's stretch, while
// Origine and Destinazione are returned as bare keys without a lookup. A row whose Origine is
// unknown to Stazioni therefore still comes through.
std::string ContractParametersQuery() {
  return Join({
      "SELECT AssociazioniDr.Treno, AssociazioniDr.ValidoDa, AssociazioniDr.ValidoA, "
      "AssociazioniDr.Origine,",
      " AssociazioniDr.Destinazione, AssociazioniDr.Metri, AssociazioniDr.OraPartenza,",
      " AssociazioniDr.OraArrivo, stazini.Nome, stazfin.Nome, AssociazioniDr.StazioneDa, "
      "AssociazioniDr.StazioneA",
      " FROM AssociazioniDr, Stazioni AS stazini, Stazioni AS stazfin",
      " WHERE AssociazioniDr.dr = 'ZQ' AND AssociazioniDr.StazioneDa = stazini.Stazione",
      " AND AssociazioniDr.StazioneA = stazfin.Stazione",
  });
}

// Both station conditions share the cause ContractStation, so the cause alone does not tell which
// end had no match. The 'ZQ' filter is written out as a bare condition rather than through Equal,
// which would give it a cause.
const jet::CStatementPlan& ContractParametersPlan() {
  enum : std::size_t { kAssociazioni, kStazIni, kStazFin };
  static const jet::CStatementPlan plan{
      .sql = ContractParametersQuery(),
      .from = {{"AssociazioniDr", {}}, {"Stazioni", "stazini"}, {"Stazioni", "stazfin"}},
      .select = {Column(kAssociazioni, "Treno"), Column(kAssociazioni, "ValidoDa"),
                 Column(kAssociazioni, "ValidoA"), Column(kAssociazioni, "Origine"),
                 Column(kAssociazioni, "Destinazione"), Column(kAssociazioni, "Metri"),
                 Column(kAssociazioni, "OraPartenza"), Column(kAssociazioni, "OraArrivo"),
                 Column(kStazIni, "Nome"), Column(kStazFin, "Nome"),
                 Column(kAssociazioni, "StazioneDa"), Column(kAssociazioni, "StazioneA")},
      // A row of another kind than 'ZQ' is no row left out: the filter is not a key.
      .where = {{Column(kAssociazioni, "dr"), std::nullopt, "ZQ"},
                Equal(Column(kAssociazioni, "StazioneDa"), Column(kStazIni, "Stazione"),
                      LeftOutCause::ContractStation),
                Equal(Column(kAssociazioni, "StazioneA"), Column(kStazFin, "Stazione"),
                      LeftOutCause::ContractStation)},
      .leftOutKeys = {Column(kAssociazioni, "Treno")},
  };
  return plan;
}

// The order brings the rows of one train, route and validity together, sorted by Progr within
// them. The sort keys put Origine and Destinazione before the validity dates, unlike the selected
// columns; the two lists serve different ends and need not match.
std::string TransitsQuery() {
  return Join({
      "SELECT Transiti.Treno, Transiti.ValidoDa, Transiti.ValidoA, Transiti.Origine",
      ", Transiti.Destinazione, Transiti.Progr, Transiti.Stazione, Stazioni.Nome",
      ", Transiti.OraArrivo, Transiti.OraPartenza, Transiti.Metri, Transiti.TipoFermata",
      " FROM Transiti, Stazioni",
      " WHERE Stazioni.Stazione = Transiti.Stazione",
      " ORDER BY Transiti.Treno, Transiti.Origine, Transiti.Destinazione, Transiti.ValidoDa",
      ", Transiti.ValidoA, Transiti.Progr",
  });
}

// The one plan with an orderBy, which repeats the six sort keys of the SQL text in the same
// sequence. The rows are read by column number, so inserting a column into .select shifts the
// number of those after it.
const jet::CStatementPlan& TransitsPlan() {
  enum : std::size_t { kTransiti, kStazioni };
  static const jet::CStatementPlan plan{
      .sql = TransitsQuery(),
      .from = {{"Transiti", {}}, {"Stazioni", {}}},
      .select = {Column(kTransiti, "Treno"), Column(kTransiti, "ValidoDa"),
                 Column(kTransiti, "ValidoA"), Column(kTransiti, "Origine"),
                 Column(kTransiti, "Destinazione"), Column(kTransiti, "Progr"),
                 Column(kTransiti, "Stazione"), Column(kStazioni, "Nome"),
                 Column(kTransiti, "OraArrivo"), Column(kTransiti, "OraPartenza"),
                 Column(kTransiti, "Metri"), Column(kTransiti, "TipoFermata")},
      .where = {Equal(Column(kStazioni, "Stazione"), Column(kTransiti, "Stazione"),
                      LeftOutCause::TransitStation)},
      .orderBy = {Column(kTransiti, "Treno"), Column(kTransiti, "Origine"),
                  Column(kTransiti, "Destinazione"), Column(kTransiti, "ValidoDa"),
                  Column(kTransiti, "ValidoA"), Column(kTransiti, "Progr")},
      .leftOutKeys = {Column(kTransiti, "Treno")},
  };
  return plan;
}

}  // namespace fenwara::texts
