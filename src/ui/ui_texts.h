/*
 * Keeps the graphical program's Italian texts together as UTF-8 constants, with no logic of its
 * own. The file dialog requests convert the titles and filters they take to code page 1252, so
 * wording added there should use only characters that page has. As inline constexpr variables they
 * can be included from several source files without clashing definitions.
 */
#pragma once

// The desktop program's own texts, as UTF-8; the run's messages are in app/run_texts.h.
namespace fenwara::ui::texts {

inline constexpr const char* kParamsDialogTitle = "Parametri Generazione Comunicazione Quorvex";
inline constexpr const char* kNumberChangesGroup = "Modalità gestione Cambi Numero Treno";
inline constexpr const char* kIgnoreNumberChanges = "Ignoro i cambi numero";
// The explanation is broken by hand into three pieces to be read in order: the first stops at a
// comma and the second finishes its sentence, so reword them together.
inline constexpr const char* kIgnoreNumberChangesLine1 =
    "Questa modalità esporta i treni tal quali sono descritti in TAVIR,";
inline constexpr const char* kIgnoreNumberChangesLine2 =
    "ignorando del tutto le informazioni relativa al Cambio Numero.";
inline constexpr const char* kIgnoreNumberChangesLine3 =
    "Il treno viene comunque identificato dal primo Numero Treno (come in TAVIR).";
inline constexpr const char* kHandleNumberChanges = "Gestisco i cambi numero";
// The break falls in mid-sentence and neither piece carries a space there; joining them into one
// line would need one added.
inline constexpr const char* kHandleNumberChangesLine1 =
    "Questa modalità spezza i treni descritti in TAVIR in modo tale da rispecchiare";
inline constexpr const char* kHandleNumberChangesLine2 =
    "fedelmente le informazioni relative al Cambio Numero.";
inline constexpr const char* kHandleNumberChangesLine3 =
    "Ovviamente non sarà più consultabile il treno nella sua interezza originale.";
inline constexpr const char* kPresentCategoriesGroup = "Lista Categorie presenti";
inline constexpr const char* kPassengerCategoriesGroup = "Categorie con servizio Passeggeri";
inline constexpr const char* kOtherTrainsGroup = "Modalità gestione Treni non Passeggeri";
inline constexpr const char* kIgnoreOtherTrains = "Ignoro i treni non Passeggeri";
inline constexpr const char* kIncludeOtherTrains = "Includo i treni non Passeggeri";
inline constexpr const char* kOkButton = "OK";
inline constexpr const char* kCancelButton = "Annulla";

// The file dialogs.
inline constexpr const char* kSourceDialogTitle = "Selezione del Database TAVIR di origine";
// Two pairs of label and pattern: the first pattern holds *.mdb and *.mde parted by a semicolon,
// the second takes every file, and the doubled bar closes the list.
inline constexpr const char* kSourceDialogFilter =
    "Database JET (*.mdb; *.mde)|*.mdb; *.mde|Tutti i files (*.*)|*.*||";
inline constexpr const char* kFolderDialogTitle =
    "Cartella di generazione della comunicazione Quorvex";
inline constexpr const char* kFolderDialogFilter =
    "File di testo (*.txt)|*.txt|Tutti i files (*.*)|*.*||";
// The save dialog's question before naming a file that does not exist yet; %1 is its name.
inline constexpr const char* kCreatePrompt = "%1\nIl file non esiste.\nCrearlo?";

inline constexpr const char* kMainWindowNotCreated = "Errore creazione finestra principale";

// On standard error, where there is no window to show them.
inline constexpr const char* kNoDisplay =
    "fenwara: errore: nessuno schermo utilizzabile, il programma grafico non può partire\n"
    "fenwara: per convertire senza schermo si usa fenwara-cli (fenwara-cli --help)\n";
// Carries its own program name and line end, as the text above does.
inline constexpr const char* kUnexpectedFailure =
    "fenwara: errore imprevisto, l'elaborazione è stata interrotta.\n";

}  // namespace fenwara::ui::texts
