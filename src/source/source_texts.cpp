#include "source/source_texts.h"

#include "text/cp1252.h"

namespace fenwara::texts {
namespace {

std::string Join(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) {
    text += piece;
  }
  return text;
}

std::string FieldLead(int column) {
  return "Errore campo (#" + std::to_string(column) + ")";
}

}  // namespace

std::string PeriodStatus() {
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
  return "SELECT ValidoDa, ValidoA FROM orario";
}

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

std::string OpenFailed(std::string_view description) {
  return Join({"Errore in fase di apertura del database\n\n", description});
}

std::string CloseFailed(std::string_view description) {
  return Join({"Errore in fase di sconnessione del data base\n\n", description});
}

std::string SqlSyntaxError(std::string_view sql, std::string_view description) {
  return Join({"Errore sintassi SQL", "\n\n", sql, "\n\n", description});
}

std::string SelectFailed(std::string_view sql, std::string_view description) {
  return Join({"Errore estrazione Select SQL", "\n\n", sql, "\n\n", description});
}

std::string NextRowFailed(std::string_view sql, std::string_view description) {
  return Join({"Errore lettura riga successiva\n\n", sql, "\n\n", description});
}

std::string MoveFirstFailed(std::string_view description) {
  return Join({"Errore posizionamento ad inizio recordset\n\n", description});
}

std::string FieldReadFailed(int column, std::string_view sql, std::string_view description) {
  return Join({FieldLead(column), "\n\n", sql, "\n\n", description});
}

std::string FieldRejected(int column, FieldProblem problem, std::string_view sql) {
  const char* utf8 = "";
  switch (problem) {
    case FieldProblem::NotLong:
      utf8 = " Non è un LONG\n\n";
      break;
    case FieldProblem::NotChar:
      utf8 = " Non è un CHAR\n\n";
      break;
    case FieldProblem::NotDate:
      utf8 = " Non è una data\n\n";
      break;
    case FieldProblem::TextTooLong:
      utf8 = " Testo troppo lungo\n\n";
      break;
    case FieldProblem::ControlCharacter:
      utf8 = " Testo con caratteri di controllo o a capo\n\n";
      break;
  }
  return Join({FieldLead(column), text::Cp1252FromUtf8(utf8), sql, "\n\n"});
}

}  // namespace fenwara::texts
