#include "jet/jet_texts.h"

#include "text/cp1252.h"

namespace fenwara::jet::texts {

using text::Cp1252FromUtf8;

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
  return Cp1252FromUtf8("La tabella ") + std::string(table) +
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

}  // namespace fenwara::jet::texts
