/*
 * Checks the Italian wording that the run shows the operator. Small builders make a Failure of a
 * given kind, texts::NoticeOf turns it into a Notice, and a table pairs that notice, or one made
 * directly by texts, with the text, icon and caption expected. Text and system error are read from
 * the notice, while icon and caption come from ui::LookOf, which is given nothing but the notice's
 * id. A second test covers the system error number and the window title.
 */
#include "app/run_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "text/cp1252.h"
#include "ui/message_look.h"

namespace fenwara {
namespace {

using ui::MessageIcon;

// Gives the same description and statement to the failures built here, so the expected text shows
// which of the two a kind prints. OpenDatabase shows the description alone, StatementFailed shows
// both, and FieldRejected shows the statement and ends in an empty line although the description
// is filled in for it too.
Failure EngineFailureOf(FailureKind kind) {
  return EngineFailure(kind, "Descrizione del motore", "SELECT X FROM T");
}

// NotLong is set by default even for FieldReadFailed, whose expected text, "Errore campo (#3)",
// names no problem: that row also shows that a failed read leaves the problem out. Column 0 is an
// ordinary column and is printed as (#0).
Failure FieldFailure(FailureKind kind, int column, FieldProblem problem = FieldProblem::NotLong) {
  Failure failure = EngineFailureOf(kind);
  failure.column = column;
  failure.problem = problem;
  return failure;
}

// A file's failure has a path and a system error but no description or statement. The 13 is not
// part of the expected texts; the second test looks for it in the notice.
Failure FileFailure(FailureKind kind) {
  Failure failure;
  failure.kind = kind;
  // The à takes two bytes here and one, 0xE0, in the notice, so a path copied into the text
  // without conversion fails the comparison.
  failure.path = "/dati/città/RT_HDORA.TXT";  // a native path: UTF-8
  failure.systemError = 13;
  return failure;
}

Failure FieldDoesNotFit() {
  Failure failure;
  failure.kind = FailureKind::FieldDoesNotFit;
  failure.file = "RT_DTORA.TXT";
  failure.train = 10234;
  failure.field = "metri";
  return failure;
}

// One message and how it should look. The notice is built together with the table, so NoticeOf has
// already run when the loop starts. The name is printed when a comparison fails and plays no part
// in it.
struct NoticeCase {
  const char* name;
  Notice notice;
  std::string utf8Text;  // as the operator reads it
  MessageIcon icon;
  std::string caption;  // empty: the application title
};

// Every message of the run, written out as the operator sees it, with its icon and caption.
TEST(RunTexts, EveryMessageHasItsTextIconAndCaption) {
  // Caption of the three messages about writing the communication: cannot create, write failed,
  // field does not fit. The other rows expect an empty one.
  const std::string writers = "Esportazione comunicazione Quorvex";
  const NoticeCase cases[] = {
      {"source not chosen", texts::SourceNotChosen(),
       "ATTENZIONE: non è stata selezionata la banca dati TAVIR da convertire\n"
       "nel formato Quorvex.\n\nNon è possibile completare l'elaborazione",
       MessageIcon::Error, ""},
      {"open failed", texts::NoticeOf(EngineFailureOf(FailureKind::OpenDatabase)),
       "Errore in fase di apertura del database\n\nDescrizione del motore", MessageIcon::Error, ""},
      {"close failed", texts::NoticeOf(EngineFailureOf(FailureKind::CloseDatabase)),
       "Errore in fase di sconnessione del data base\n\nDescrizione del motore", MessageIcon::Error,
       ""},
      {"statement failed", texts::NoticeOf(EngineFailureOf(FailureKind::StatementFailed)),
       "Errore sintassi SQL\n\nSELECT X FROM T\n\nDescrizione del motore", MessageIcon::Warning,
       ""},
      {"select failed", texts::NoticeOf(EngineFailureOf(FailureKind::SelectFailed)),
       "Errore estrazione Select SQL\n\nSELECT X FROM T\n\nDescrizione del motore",
       MessageIcon::Warning, ""},
      {"next row failed", texts::NoticeOf(EngineFailureOf(FailureKind::NextRowFailed)),
       "Errore lettura riga successiva\n\nSELECT X FROM T\n\nDescrizione del motore",
       MessageIcon::Error, ""},
      {"move first failed", texts::NoticeOf(EngineFailureOf(FailureKind::MoveFirstFailed)),
       "Errore posizionamento ad inizio recordset\n\nDescrizione del motore", MessageIcon::Error,
       ""},
      {"field read failed", texts::NoticeOf(FieldFailure(FailureKind::FieldReadFailed, 3)),
       "Errore campo (#3)\n\nSELECT X FROM T\n\nDescrizione del motore", MessageIcon::Error, ""},
      {"not a long",
       texts::NoticeOf(FieldFailure(FailureKind::FieldRejected, 0, FieldProblem::NotLong)),
       "Errore campo (#0) Non è un LONG\n\nSELECT X FROM T\n\n", MessageIcon::Error, ""},
      {"not a char",
       texts::NoticeOf(FieldFailure(FailureKind::FieldRejected, 10, FieldProblem::NotChar)),
       "Errore campo (#10) Non è un CHAR\n\nSELECT X FROM T\n\n", MessageIcon::Error, ""},
      {"not a date",
       texts::NoticeOf(FieldFailure(FailureKind::FieldRejected, 3, FieldProblem::NotDate)),
       "Errore campo (#3) Non è una data\n\nSELECT X FROM T\n\n", MessageIcon::Error, ""},
      {"text too long",
       texts::NoticeOf(FieldFailure(FailureKind::FieldRejected, 11, FieldProblem::TextTooLong)),
       "Errore campo (#11) Testo troppo lungo\n\nSELECT X FROM T\n\n", MessageIcon::Error, ""},
      {"control character",
       texts::NoticeOf(FieldFailure(FailureKind::FieldRejected, 6, FieldProblem::ControlCharacter)),
       "Errore campo (#6) Testo con caratteri di controllo o a capo\n\nSELECT X FROM T\n\n",
       MessageIcon::Error, ""},
      {"number change", texts::NumberChangeWarning(),
       "Attenzione: anche se è stata selezionata l'opzione\n\n"
       "... spezza i treni secondo cambio numero ...\n\n"
       "la presente versione di Fenwara ignora l'opzione\n"
       "ed effettua comunque l'estrazione senza spezzare i treni",
       MessageIcon::Warning, ""},
      {"cannot create", texts::NoticeOf(FileFailure(FailureKind::CannotCreate)),
       "Impossibile creare\n\n/dati/città/RT_HDORA.TXT", MessageIcon::Warning, writers},
      {"write failed", texts::NoticeOf(FileFailure(FailureKind::WriteFailed)),
       "Errore scrittura\n\n/dati/città/RT_HDORA.TXT", MessageIcon::Warning, writers},
      {"field does not fit", texts::NoticeOf(FieldDoesNotFit()),
       "Errore nel file RT_DTORA.TXT: il campo \"metri\" del treno 10234 non entra nel suo "
       "spazio del tracciato.\n\nLa generazione della comunicazione è interrotta.",
       MessageIcon::Warning, writers},
      {"succeeded", texts::GenerationSucceeded(),
       "La generazione della comunicazione degli orari ferroviari\n"
       "nel formato Quorvex è terminata con successo.\n\n"
       "La comunicazione può essere inviata all'Osservatorio Trasporti\n"
       "della Regione Lendra",
       MessageIcon::Information, ""},
      {"from an incomplete read", texts::GenerationFromIncompleteRead(),
       "La generazione della comunicazione degli orari ferroviari\n"
       "nel formato Quorvex è terminata, ma la lettura della banca dati TAVIR\n"
       "non è stata completa.\n\n"
       "La comunicazione è incompleta e non deve essere inviata\n"
       "all'Osservatorio Trasporti della Regione Lendra",
       MessageIcon::Warning, ""},
      {"out of memory", texts::OutOfMemory(),
       "Memoria insufficiente: l'elaborazione è stata interrotta.\n\n"
       "La comunicazione non è stata generata o è incompleta\n"
       "e non deve essere inviata all'Osservatorio Trasporti della Regione Lendra",
       MessageIcon::Error, ""},
      {"unexpected", texts::UnexpectedFailure(),
       "Errore imprevisto: l'elaborazione è stata interrotta.\n\n"
       "La comunicazione non è stata generata o è incompleta\n"
       "e non deve essere inviata all'Osservatorio Trasporti della Regione Lendra",
       MessageIcon::Error, ""},
      {"passenger choice rejected", texts::PassengerChoiceRejected(),
       "ATTENZIONE: è stato richiesto di IGNORARE le categorie non contrattualizzate\n"
       "ma non è stata selezionata neppure una categoria contrattualizzata.\n\n"
       "Queste impostazioni sono inammissibili in quanto il risultato sarebbe\n"
       "in ogni caso una comunicazione vuota !!!",
       MessageIcon::Error, ""},
  };
  // Ids are counted, not rows: an id met twice is kept once, so extra rows cannot make up for a
  // message that has none.
  std::set<NoticeId> seen;
  for (const NoticeCase& c : cases) {
    // Compared as code page 1252 bytes, so that a text left in UTF-8 fails too.
    EXPECT_EQ(c.notice.text, text::Cp1252FromUtf8(c.utf8Text)) << c.name;
    const ui::MessageLook look = ui::LookOf(c.notice.id);
    EXPECT_EQ(look.icon, c.icon) << c.name;
    EXPECT_EQ(look.caption, c.caption) << c.name;
    seen.insert(c.notice.id);
  }
  // Turns the last enumerator into a count, which holds while NoticeId starts at zero, has no gaps
  // and ends with PassengerChoiceRejected: a last value of 4 would mean ids 0 to 4, five of them.
  // An id added before it fails here until the table has its row. An id added after it goes
  // unnoticed until this line names the new last one.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(NoticeId::PassengerChoiceRejected) + 1)
      << "a message of the run is missing from the table";
}

// A file's failure carries the system's reason to the operator; no other message has one.
TEST(RunTexts, OnlyAFilesFailureCarriesTheSystemsReason) {
  EXPECT_EQ(texts::NoticeOf(FileFailure(FailureKind::CannotCreate)).systemError, 13);
  EXPECT_EQ(texts::NoticeOf(FileFailure(FailureKind::WriteFailed)).systemError, 13);
  // The error number is set by hand on an engine failure, so the 0 expected below means that
  // NoticeOf drops it, not that there was nothing to carry.
  Failure engine = EngineFailureOf(FailureKind::OpenDatabase);
  engine.systemError = 13;
  EXPECT_EQ(texts::NoticeOf(engine).systemError, 0);
  EXPECT_EQ(texts::MainWindowTitle(),
            text::Cp1252FromUtf8("Fenwara - \"Estrazione Comunicazione Quorvex da Tavir\""));
}

}  // namespace
}  // namespace fenwara
