#include "app/run_texts.h"

#include "text/cp1252.h"

namespace fenwara::texts {

using text::Cp1252FromUtf8;

std::string SourceDialogTitle() {
  return Cp1252FromUtf8("Selezione del Database TAVIR di origine");
}

std::string SourceDialogFilter() {
  return Cp1252FromUtf8("Database JET (*.mdb; *.mde)|*.mdb; *.mde|Tutti i files (*.*)|*.*||");
}

std::string SourceNotChosen() {
  return Cp1252FromUtf8(
      "ATTENZIONE: non è stata selezionata la banca dati TAVIR da convertire\n"
      "nel formato Quorvex.\n\n"
      "Non è possibile completare l'elaborazione");
}

std::string GenerationSucceeded() {
  return Cp1252FromUtf8(
      "La generazione della comunicazione degli orari ferroviari\n"
      "nel formato Quorvex è terminata con successo.\n\n"
      "La comunicazione può essere inviata all'Osservatorio Trasporti\n"
      "della Regione Lendra");
}

std::string GenerationFromIncompleteRead() {
  return Cp1252FromUtf8(
      "La generazione della comunicazione degli orari ferroviari\n"
      "nel formato Quorvex è terminata, ma la lettura della banca dati TAVIR\n"
      "non è stata completa.\n\n"
      "La comunicazione è incompleta e non deve essere inviata\n"
      "all'Osservatorio Trasporti della Regione Lendra");
}

std::string OutOfMemory() {
  return Cp1252FromUtf8(
      "Memoria insufficiente: l'elaborazione è stata interrotta.\n\n"
      "La comunicazione non è stata generata o è incompleta\n"
      "e non deve essere inviata all'Osservatorio Trasporti della Regione Lendra");
}

std::string UnexpectedFailure() {
  return Cp1252FromUtf8(
      "Errore imprevisto: l'elaborazione è stata interrotta.\n\n"
      "La comunicazione non è stata generata o è incompleta\n"
      "e non deve essere inviata all'Osservatorio Trasporti della Regione Lendra");
}

std::string MainWindowTitle() {
  return Cp1252FromUtf8("Fenwara - \"Estrazione Comunicazione Quorvex da Tavir\"");
}

std::string PassengerChoiceRejected() {
  return Cp1252FromUtf8(
      "ATTENZIONE: è stato richiesto di IGNORARE le categorie non contrattualizzate\n"
      "ma non è stata selezionata neppure una categoria contrattualizzata.\n\n"
      "Queste impostazioni sono inammissibili in quanto il risultato sarebbe\n"
      "in ogni caso una comunicazione vuota !!!");
}

}  // namespace fenwara::texts
