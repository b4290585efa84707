/*
 * Turns failures and run events into the notices shown to the operator, each pairing an identifier
 * with its text. Literals are written in UTF-8 and converted to code page 1252, except plain ASCII
 * ones, whose bytes are the same in both. NoticeOf picks the wording by the kind of failure and
 * adds the details the failure carries; the other functions return fixed texts.
 */
#include "app/run_texts.h"

#include <initializer_list>

#include "text/cp1252.h"

namespace fenwara::texts {
namespace {

using text::Cp1252FromUtf8;

// Appends the pieces byte for byte without converting them, so a piece with accented letters must
// already be in code page 1252. The views may point at temporaries of the calling expression,
// because the text is copied before the call returns.
std::string Join(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) {
    text += piece;
  }
  return text;
}

// Ends without a space or line break, since what follows differs: a description of the problem,
// which brings its own space, or a blank line. Column 3 gives "Errore campo (#3)".
std::string FieldLead(int column) {
  return "Errore campo (#" + std::to_string(column) + ")";
}

// Returns UTF-8, which NoticeOf converts. Each text starts with the space that separates it from
// FieldLead and ends with the blank line before the SQL.
const char* ProblemText(FieldProblem problem) {
  switch (problem) {
    case FieldProblem::NotLong:
      return " Non è un LONG\n\n";
    case FieldProblem::NotChar:
      return " Non è un CHAR\n\n";
    case FieldProblem::NotDate:
      return " Non è una data\n\n";
    case FieldProblem::TextTooLong:
      return " Testo troppo lungo\n\n";
    case FieldProblem::ControlCharacter:
      return " Testo con caratteri di controllo o a capo\n\n";
  }
  // A value outside the cases still gives the blank line, so the message keeps its layout.
  return "\n\n";
}

// Converts the literals one by one and inserts the file and field names as they are, so both must
// arrive as code page 1252 bytes.
std::string FieldDoesNotFitText(std::string_view fileName, int trainNumber,
                                std::string_view field) {
  return Cp1252FromUtf8("Errore nel file ") + std::string(fileName) +
         Cp1252FromUtf8(": il campo \"") + std::string(field) + Cp1252FromUtf8("\" del treno ") +
         std::to_string(trainNumber) +
         Cp1252FromUtf8(
             " non entra nel suo spazio del tracciato.\n\n"
             "La generazione della comunicazione è interrotta.");
}

}  // namespace

// The SQL and the description go into the message unconverted, unlike the paths of the file
// failures. The kinds that name a system error pass it as the third member of the notice; the
// others leave that member at its default. The switch has no default label, which lets a compiler
// warn when a new kind has no case.
Notice NoticeOf(const Failure& failure) {
  const std::string& sql = failure.sql;
  const std::string& description = failure.description;
  switch (failure.kind) {
    case FailureKind::OpenDatabase:
      return {NoticeId::OpenFailed,
              Join({"Errore in fase di apertura del database\n\n", description})};
    case FailureKind::CloseDatabase:
      return {NoticeId::CloseFailed,
              Join({"Errore in fase di sconnessione del data base\n\n", description})};
    case FailureKind::StatementFailed:
      // The heading, the SQL and the description are separate paragraphs, each parted from the
      // next by a blank line.
      return {NoticeId::StatementFailed,
              Join({"Errore sintassi SQL", "\n\n", sql, "\n\n", description})};
    case FailureKind::SelectFailed:
      return {NoticeId::SelectFailed,
              Join({"Errore estrazione Select SQL", "\n\n", sql, "\n\n", description})};
    case FailureKind::NextRowFailed:
      return {NoticeId::NextRowFailed,
              Join({"Errore lettura riga successiva\n\n", sql, "\n\n", description})};
    case FailureKind::MoveFirstFailed:
      return {NoticeId::MoveFirstFailed,
              Join({"Errore posizionamento ad inizio recordset\n\n", description})};
    case FailureKind::FieldReadFailed:
      return {NoticeId::FieldReadFailed,
              Join({FieldLead(failure.column), "\n\n", sql, "\n\n", description})};
    case FailureKind::FieldRejected:
      // Shows no description, because the value was read but did not suit the field. For column 3
      // and NotLong the text is "Errore campo (#3) Non è un LONG", a blank line, then the SQL.
      return {NoticeId::FieldRejected,
              Join({FieldLead(failure.column), Cp1252FromUtf8(ProblemText(failure.problem)), sql,
                    "\n\n"})};
    // The path is a native path, converted for the message.
    case FailureKind::CannotCreate:
      return {NoticeId::CannotCreate,
              Cp1252FromUtf8("Impossibile creare\n\n") + Cp1252FromUtf8(failure.path),
              failure.systemError};
    case FailureKind::WriteFailed:
      return {NoticeId::WriteFailed,
              Cp1252FromUtf8("Errore scrittura\n\n") + Cp1252FromUtf8(failure.path),
              failure.systemError};
    case FailureKind::FieldDoesNotFit:
      return {NoticeId::FieldDoesNotFit,
              FieldDoesNotFitText(failure.file, failure.train, failure.field)};
  }
  // Reached just for a kind that matches no case; the operator still gets a message that the run
  // stopped.
  return UnexpectedFailure();
}

Notice SourceNotChosen() {
  return {NoticeId::SourceNotChosen,
          Cp1252FromUtf8("ATTENZIONE: non è stata selezionata la banca dati TAVIR da convertire\n"
                         "nel formato Quorvex.\n\n"
                         "Non è possibile completare l'elaborazione")};
}

Notice NumberChangeWarning() {
  return {NoticeId::NumberChangeWarning,
          Cp1252FromUtf8("Attenzione: anche se è stata selezionata l'opzione\n\n"
                         "... spezza i treni secondo cambio numero ...\n\n"
                         "la presente versione di Fenwara ignora l'opzione\n"
                         "ed effettua comunque l'estrazione senza spezzare i treni")};
}

// States that the communication may be sent, so it must follow a complete read; RunPhases returns
// with the incomplete-read notice before it can get here otherwise.
Notice GenerationSucceeded() {
  return {NoticeId::GenerationSucceeded,
          Cp1252FromUtf8("La generazione della comunicazione degli orari ferroviari\n"
                         "nel formato Quorvex è terminata con successo.\n\n"
                         "La comunicazione può essere inviata all'Osservatorio Trasporti\n"
                         "della Regione Lendra")};
}

// Carries an identifier of its own, so that code looking at the identifier can tell this ending
// from a full success without reading the text.
Notice GenerationFromIncompleteRead() {
  return {NoticeId::GenerationFromIncompleteRead,
          Cp1252FromUtf8("La generazione della comunicazione degli orari ferroviari\n"
                         "nel formato Quorvex è terminata, ma la lettura della banca dati TAVIR\n"
                         "non è stata completa.\n\n"
                         "La comunicazione è incompleta e non deve essere inviata\n"
                         "all'Osservatorio Trasporti della Regione Lendra")};
}

// The wording covers both cases, nothing generated or a partial result, because the memory can run
// out in any phase of the run.
Notice OutOfMemory() {
  return {NoticeId::OutOfMemory,
          Cp1252FromUtf8("Memoria insufficiente: l'elaborazione è stata interrotta.\n\n"
                         "La comunicazione non è stata generata o è incompleta\n"
                         "e non deve essere inviata all'Osservatorio Trasporti della Regione "
                         "Lendra")};
}

// Serves two callers: RunConversion for an exception of unknown type, and NoticeOf for a kind of
// failure it does not recognise. It therefore names no cause.
Notice UnexpectedFailure() {
  return {NoticeId::UnexpectedFailure,
          Cp1252FromUtf8("Errore imprevisto: l'elaborazione è stata interrotta.\n\n"
                         "La comunicazione non è stata generata o è incompleta\n"
                         "e non deve essere inviata all'Osservatorio Trasporti della Regione "
                         "Lendra")};
}

Notice PassengerChoiceRejected() {
  return {NoticeId::PassengerChoiceRejected,
          Cp1252FromUtf8(
              "ATTENZIONE: è stato richiesto di IGNORARE le categorie non contrattualizzate\n"
              "ma non è stata selezionata neppure una categoria contrattualizzata.\n\n"
              "Queste impostazioni sono inammissibili in quanto il risultato sarebbe\n"
              "in ogni caso una comunicazione vuota !!!")};
}

std::string MainWindowTitle() {
  return Cp1252FromUtf8("Fenwara - \"Estrazione Comunicazione Quorvex da Tavir\"");
}

}  // namespace fenwara::texts
