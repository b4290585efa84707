#include "output/output_texts.h"

#include "text/cp1252.h"

namespace fenwara::output::texts {

using text::Cp1252FromUtf8;

std::string FolderDialogTitle() {
  return Cp1252FromUtf8("Cartella di generazione della comunicazione Quorvex");
}

std::string FolderDialogFilter() {
  return Cp1252FromUtf8("File di testo (*.txt)|*.txt|Tutti i files (*.*)|*.*||");
}

std::string NumberChangeWarning() {
  return Cp1252FromUtf8(
      "Attenzione: anche se è stata selezionata l'opzione\n\n"
      "... spezza i treni secondo cambio numero ...\n\n"
      "la presente versione di Fenwara ignora l'opzione\n"
      "ed effettua comunque l'estrazione senza spezzare i treni");
}

std::string WriterStatus(std::string_view fileName) {
  return Cp1252FromUtf8("Generazione ") + Cp1252FromUtf8(fileName);
}

std::string CannotCreate(std::string_view path) {
  return Cp1252FromUtf8("Impossibile creare\n\n") + Cp1252FromUtf8(path);
}

std::string WriteFailed(std::string_view path) {
  return Cp1252FromUtf8("Errore scrittura\n\n") + Cp1252FromUtf8(path);
}

std::string FieldDoesNotFit(std::string_view fileName, int trainNumber, std::string_view field) {
  return Cp1252FromUtf8("Errore nel file ") + std::string(fileName) +
         Cp1252FromUtf8(": il campo \"") + std::string(field) + Cp1252FromUtf8("\" del treno ") +
         std::to_string(trainNumber) +
         Cp1252FromUtf8(
             " non entra nel suo spazio del tracciato.\n\n"
             "La generazione della comunicazione è interrotta.");
}

}  // namespace fenwara::output::texts
