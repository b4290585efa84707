/*
 * Builds the converter's own Italian messages and its help text, which callers then write to a
 * stream. The functions keep no state: they copy their arguments into a new string, so the result
 * does not depend on the views passed in. Many texts are fragments in lower case, meant to follow
 * a label such as kErrorLabel, and apart from the help none ends with a newline, so the caller
 * adds both. They are UTF-8, like the command-line words put into them.
 */
#include "cli/cli_texts.h"

namespace fenwara::cli::texts {
namespace {

// The quotes make an empty or space-padded argument visible: an empty one shows as ''. Option
// names are not passed through here.
std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

}  // namespace

std::string SecondSource(std::string_view argument) {
  return "una sola banca dati alla volta: " + Quoted(argument) + " in più";
}

// The caller passes the spelling with its dashes, such as "-x" or "--name", and without an inline
// value.
std::string UnknownOption(std::string_view spelled) {
  return "opzione sconosciuta: " + std::string(spelled);
}

std::string OptionTakesNoValue(std::string_view spelled) {
  return "l'opzione " + std::string(spelled) + " non accetta valori";
}

// valueName carries its own article, so "-o" with "una cartella" reads "l'opzione -o richiede una
// cartella".
std::string OptionNeedsValue(std::string_view spelled, std::string_view valueName) {
  return "l'opzione " + std::string(spelled) + " richiede " + std::string(valueName);
}

std::string OptionRepeated(std::string_view spelled) {
  return "l'opzione " + std::string(spelled) + " è ripetuta";
}

std::string CheckRepeated() {
  return OptionRepeated("--check") + ": si controlla una comunicazione alla volta";
}

// The command-line parser passes a mode such as --check first, then the option that clashes with
// it.
std::string OptionsExcludeEachOther(std::string_view first, std::string_view second) {
  return "le opzioni " + std::string(first) + " e " + std::string(second) + " non vanno insieme";
}

std::string CheckWithSource(std::string_view source) {
  return "--check controlla una comunicazione e non converte: " + Quoted(source) + " in più";
}

std::string ReportWithSource(std::string_view source) {
  return "--report descrive una comunicazione e non converte: " + Quoted(source) + " in più";
}

std::string AgainstWithoutReport() {
  return "--against si usa solo con --report";
}

std::string SourceMissing() {
  return "manca la banca dati TAVIR da convertire";
}

std::string CompareWithSource(std::string_view source) {
  return "--compare confronta due comunicazioni e non converte: " + Quoted(source) + " in più";
}

// The two names in brackets must stay in step with the values the parser accepts and with the
// valueName of --format.
std::string UnknownFormat(std::string_view typed) {
  return "formato sconosciuto: " + Quoted(typed) + " (testo o tsv)";
}

std::string FormatWithoutCompare() {
  return "--format vale solo con --compare";
}

std::string HelpHint() {
  return "Per l'elenco delle opzioni: fenwara-cli --help";
}

// One long literal, already ending in a newline. Nothing ties it to the kOptions table: an option
// added, renamed or given another default must be changed here by hand, and continuation lines are
// indented by hand to the description column. The exit statuses listed at the end are a promise to
// scripts; those for --check are the ones CCheckCommand::Run returns.
std::string UsageText() {
  return "Uso: fenwara-cli [OPZIONI] SORGENTE\n"
         "     fenwara-cli --check CARTELLA\n"
         "     fenwara-cli --compare VECCHIA NUOVA [--format tsv]\n"
         "     fenwara-cli --report CARTELLA [--against PRECEDENTE] > riepilogo.html\n"
         "Converte una banca dati TAVIR (.mdb/.mde) nella comunicazione Quorvex, o controlla\n"
         "i file di una comunicazione già generata, la confronta con un'altra o ne scrive\n"
         "il riepilogo.\n"
         "\n"
         "  -o, --output CARTELLA       cartella dei file generati (predefinita: quella corrente)\n"
         "  -p, --passenger CATEGORIA   categoria con servizio Passeggeri (ripetibile)\n"
         "      --include-non-passenger scrive anche i treni delle altre categorie\n"
         "      --split-number-changes  richiede la gestione dei cambi numero (solo avviso)\n"
         "      --list-categories       elenca le categorie della banca dati e non scrive nulla\n"
         "      --write-incomplete      scrive i file anche dopo una lettura incompleta\n"
         "                              (lo stato di uscita resta 1)\n"
         "      --excluded FILE         elenca in FILE (valori separati da tabulazioni) le righe\n"
         "                              lasciate fuori perché una chiave non trova corrispondenza\n"
         "      --check CARTELLA        controlla gli otto file della comunicazione in CARTELLA,\n"
         "                              ne elenca ogni errore e non scrive nulla\n"
         "      --compare VECCHIA NUOVA confronta due comunicazioni e ne elenca le differenze\n"
         "                              per numero di treno, con un riepilogo\n"
         "      --format FORMATO        con --compare: testo (predefinito) o tsv (una riga per\n"
         "                              differenza, valori separati da tabulazioni)\n"
         "      --report CARTELLA       scrive sullo standard output una pagina HTML con i totali\n"
         "                              e i grafici della comunicazione in CARTELLA\n"
         "      --against PRECEDENTE    con --report: la comunicazione in PRECEDENTE accanto\n"
         "  -q, --quiet                 nessuna indicazione di stato, avanzamento o informazione;\n"
         "                              avvisi ed errori restano\n"
         "  -h, --help                  questo aiuto\n"
         "      --version               versione del programma\n"
         "\n"
         "Le opzioni brevi si possono unire (-qo CARTELLA); -- termina le opzioni.\n"
         "\n"
         "Stato di uscita: 0 comunicazione completa, 1 comunicazione non generata o incompleta,\n"
         "2 errore di utilizzo. Con --check: 0 nessun errore, 1 errori o file mancanti,\n"
         "2 CARTELLA inesistente o non una cartella. Con --compare: 0 nessuna differenza,\n"
         "1 differenze, 2 una cartella inesistente o con errori (si veda --check).\n"
         "Con --report: 0 pagina scritta, 1 pagina non scritta per intero, 2 cartella\n"
         "inesistente o comunicazione con errori.\n";
}

std::string StandardOutputFailed() {
  return "impossibile scrivere sullo standard output";
}

// A full sentence with capital and full stop, unlike the fragments that follow a label.
std::string UnexpectedFailure() {
  return "Errore imprevisto: l'elaborazione è stata interrotta.";
}

std::string NotGeneratedOrIncomplete() {
  return "La comunicazione non è stata generata o è incompleta.";
}

// Also says that the database was not read, so it fits only a test made before the reading starts.
std::string FolderCannotTakeFiles(std::string_view folder) {
  return "la cartella " + std::string(folder) +
         " non esiste o non vi si possono scrivere file: la banca dati non è stata letta";
}

// Claims that no file was replaced, so use it only while that still holds. ConversionInterrupted
// builds on it and carries the same condition.
std::string FolderUnchanged(std::string_view folder) {
  return "nessun file della comunicazione è stato sostituito: la cartella " + std::string(folder) +
         " è rimasta com'era";
}

std::string ConversionInterrupted(std::string_view folder) {
  return "conversione interrotta: " + FolderUnchanged(folder);
}

std::string CheckFolderMissing(std::string_view folder) {
  return "la cartella " + Quoted(folder) + " non esiste";
}

std::string CheckFolderInaccessible(std::string_view folder) {
  return "impossibile accedere alla cartella " + Quoted(folder);
}

std::string CheckFolderIsAFile(std::string_view folder) {
  return Quoted(folder) + " è un file, non una cartella";
}

std::string CheckFolderNotAFolder(std::string_view folder) {
  return Quoted(folder) + " non è una cartella";
}

// An empty result means the folder can be used; callers such as CCheckCommand::Run test for that
// instead of looking at the state again.
std::string UnusableFolder(check::FolderState state, std::string_view folder) {
  switch (state) {
    case check::FolderState::Folder:
      return {};
    case check::FolderState::Missing:
      return CheckFolderMissing(folder);
    case check::FolderState::Inaccessible:
      return CheckFolderInaccessible(folder);
    case check::FolderState::File:
      return CheckFolderIsAFile(folder);
    case check::FolderState::NotAFolder:
      // Leaves the switch for the general message below, which also covers a value outside the
      // listed states.
      break;
  }
  return CheckFolderNotAFolder(folder);
}

// Zero faults does not mean all is well here: it selects the message for files that could not be
// read again. Otherwise the count is given, as "ha 1 errore" or "ha 3 errori".
std::string ReportFolderFaulty(std::string_view folder, std::uint64_t faults) {
  if (faults == 0) {
    return "i file della comunicazione in " + Quoted(folder) + " non si sono potuti rileggere";
  }
  return "la comunicazione in " + Quoted(folder) + " ha " + std::to_string(faults) +
         (faults == 1 ? " errore" : " errori");
}

// The quoted folder comes last so that the command can be copied into a shell, where the quotes
// keep a name with spaces in one piece.
std::string RunCheckFirst(std::string_view folder) {
  return "il riepilogo si scrive solo per una comunicazione senza errori: per l'elenco, "
         "fenwara-cli --check " +
         Quoted(folder);
}

// True only if the run stops before writing; with --write-incomplete the files are written and
// this text does not apply.
std::string IncompleteReadNothingWritten(std::string_view folder) {
  return "la lettura della banca dati non è completa: nessun file è stato scritto e la cartella " +
         std::string(folder) +
         " è rimasta com'era (con --write-incomplete i file si scrivono comunque)";
}

// Takes the word as typed, in UTF-8, not the Windows-1252 form used to compare it with the
// database.
std::string UnknownCategory(std::string_view typed) {
  return "categoria sconosciuta: " + std::string(typed);
}

// The remark on capitals explains a refusal that may look wrong: "IC" and "Ic" are spelled
// differently but count as the same category.
std::string RepeatedCategory(std::string_view typed) {
  return "categoria ripetuta (le maiuscole non contano): " + std::string(typed);
}

// Only the heading: the names come from the database in Windows-1252 and have to be written
// separately as program text, not joined to this UTF-8 string.
std::string CategoriesPresent() {
  return "Categorie presenti:";
}

// Stands in for UnknownCategory when the reading stopped with an error, since a category missing
// from a partial list may still exist.
std::string CategoryNotVerifiable(std::string_view typed) {
  return "le categorie della banca dati non si sono potute leggere per intero: impossibile "
         "verificare la categoria " +
         std::string(typed);
}

std::string ExcludedListNotWritten(std::string_view path) {
  return "--excluded: impossibile scrivere il file " + Quoted(path);
}

// Meant as a line of its own after the message it explains.
std::string Reason(std::string_view reason) {
  return "motivo: " + std::string(reason);
}

}  // namespace fenwara::cli::texts
