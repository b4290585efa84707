#include "jet/jet_texts.h"

#include <sqlite3.h>

#include "text/cp1252.h"

namespace fenwara::jet::texts {

using text::Cp1252FromUtf8;

namespace {

// A name between the Italian quotation marks « and ».
std::string Quoted(std::string_view name) {
  return Cp1252FromUtf8("«") + std::string(name) + Cp1252FromUtf8("»");
}

}  // namespace

std::string FileNotFound() {
  return Cp1252FromUtf8("Il file del database non esiste.");
}

std::string FileNotReadable() {
  return Cp1252FromUtf8("Il file del database non può essere letto.");
}

std::string NotAJetDatabase() {
  return Cp1252FromUtf8("Il file non è un database Jet (Microsoft Access).");
}

std::string DatabaseDamaged() {
  return Cp1252FromUtf8("Il file del database è danneggiato o illeggibile.");
}

std::string TableDamaged(std::string_view table) {
  return "La tabella " + Quoted(table) +
         Cp1252FromUtf8(" del file del database è danneggiata o illeggibile.");
}

std::string ReaderNotStarted(std::string_view executable) {
  return Cp1252FromUtf8("Impossibile avviare il lettore del database ") + std::string(executable) +
         ".";
}

std::string DatabaseClosed() {
  return Cp1252FromUtf8("Il database è già stato chiuso.");
}

std::string NoCurrentRow() {
  return "Nessuna riga corrente.";
}

std::string NoSuchColumn(int column) {
  return "La colonna " + std::to_string(column) + " non esiste nel risultato.";
}

std::string TableNotFound(std::string_view table) {
  return "La tabella " + Quoted(table) + " non esiste nel database.";
}

std::string ColumnNotFound(std::string_view column, std::string_view table) {
  return "Il campo " + Quoted(column) + " non esiste nella tabella " + Quoted(table) + ".";
}

std::string ColumnNotFoundInQuery(std::string_view column) {
  return "Il campo " + Quoted(column) + " non esiste in nessuna tabella della query.";
}

std::string ColumnAmbiguous(std::string_view column) {
  return "Il campo " + Quoted(column) +
         Cp1252FromUtf8(" può riferirsi a più tabelle della query: va indicata la tabella.");
}

std::string QualifierNotFound(std::string_view qualifier) {
  return Cp1252FromUtf8("«") + std::string(qualifier) +
         Cp1252FromUtf8("» non è una tabella né un alias della clausola FROM.");
}

std::string UnclosedQuote() {
  return "L'istruzione SQL contiene un testo o un nome tra virgolette o parentesi non chiuse.";
}

std::string UnsupportedStatement() {
  return "Il motore esegue solo istruzioni SELECT su tabelle, senza sottoquery, UNION, TOP o "
         "DISTINCTROW.";
}

std::string StatementNotValid() {
  return Cp1252FromUtf8("L'istruzione SQL non è valida.");
}

std::string QueryEngineNotStarted() {
  return Cp1252FromUtf8("Impossibile avviare il motore di interrogazione del database.");
}

std::string QueryFailed(int sqliteCode) {
  switch (sqliteCode & 0xff) {
    case SQLITE_NOMEM:
      return "Memoria insufficiente per eseguire la query.";
    case SQLITE_FULL:
      return "Spazio su disco insufficiente per i dati temporanei della query.";
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return "Errore di lettura o scrittura dei dati temporanei della query.";
    case SQLITE_TOOBIG:
      return "Un valore o una riga della query supera le dimensioni ammesse.";
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
      return Cp1252FromUtf8("La query è stata interrotta.");
    case SQLITE_ERROR:
      return Cp1252FromUtf8("L'istruzione SQL non è valida o usa una funzione sconosciuta.");
    default:
      return "Il motore di interrogazione ha segnalato l'errore numero " +
             std::to_string(sqliteCode) + ".";
  }
}

std::string QueryStepFailed(int sqliteCode) {
  if ((sqliteCode & 0xff) == SQLITE_ERROR) {
    return "Errore di calcolo durante l'esecuzione della query (un valore fuori dall'intervallo "
           "ammesso).";
  }
  return QueryFailed(sqliteCode);
}

}  // namespace fenwara::jet::texts
