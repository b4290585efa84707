/*
 * Builds the Italian error descriptions as code page 1252 bytes. Literals with characters outside
 * ASCII pass through Cp1252FromUtf8, while pure ASCII pieces may be joined unconverted because
 * both encodings write them alike. Names and paths given as arguments are inserted byte for byte,
 * so their encoding is the caller's concern.
 */
#include "jet/jet_texts.h"

#include "text/cp1252.h"

namespace fenwara::jet::texts {

using text::Cp1252FromUtf8;

namespace {

// A name between the Italian quotation marks « and ».
std::string Quoted(std::string_view name) {
  // Only the marks are converted: each takes two bytes in UTF-8 and one in code page 1252. The
  // name between them is copied unchanged.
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
  // The conversion covers just the literal with accented letters; wrapping the whole sum would
  // convert the already converted marks a second time.
  return "Il campo " + Quoted(column) +
         Cp1252FromUtf8(" può riferirsi a più tabelle della query: va indicata la tabella.");
}

std::string UnsupportedStatement() {
  // The adjacent literals are joined by the compiler, so the conversion sees one string.
  return Cp1252FromUtf8(
      "L'istruzione non ha la forma che il motore esegue: una tabella principale, altre "
      "tabelle collegate a essa da una chiave, filtri e ordine sui campi della principale.");
}

std::string StatementNotValid() {
  return Cp1252FromUtf8("L'istruzione SQL non è valida.");
}

}  // namespace fenwara::jet::texts
