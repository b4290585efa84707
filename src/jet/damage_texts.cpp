/*
 * Turns a damage report into one Italian sentence in code page 1252. FileDamage hands a report
 * that names a table on to TableDamage; otherwise both work alike, asking Finding for the end of
 * the sentence and putting their own beginning before it. Where Finding has nothing to add, the
 * general texts TableDamaged and DatabaseDamaged stand in, so the caller gets a text either way.
 * The report's two numbers have no fixed meaning: the kind of damage decides what they count.
 */
#include "jet/damage_texts.h"

#include "jet/jet_texts.h"
#include "text/cp1252.h"

namespace fenwara::jet::texts {
namespace {

using text::Cp1252FromUtf8;
using wire::Damage;

std::string Number(std::uint32_t value) {
  // Digits are the same bytes in UTF-8 and in code page 1252, so the result joins converted text
  // as it is.
  return std::to_string(value);
}

// What is wrong, as the end of a sentence; nothing when the reader did not say.
std::optional<std::string> Finding(const wire::DamageReport& report) {
  switch (report.damage) {
    case Damage::RowCount:
      return Cp1252FromUtf8("la sua definizione dichiara ") + Number(report.first) +
             Cp1252FromUtf8(" righe, ne sono state lette ") + Number(report.second) + ".";
    case Damage::ForeignPage:
      return Cp1252FromUtf8("la pagina ") + Number(report.first) +
             Cp1252FromUtf8(" del suo elenco di pagine non è una pagina di dati della tabella.");
    // In the row cases the first number is the page and the second the row, though the sentence
    // names the row first: first 12 and second 3 give "la riga 3 della pagina 12 cade fuori dalla
    // sua pagina."
    case Damage::RowOutsidePage:
      return Cp1252FromUtf8("la riga ") + Number(report.second) + Cp1252FromUtf8(" della pagina ") +
             Number(report.first) + Cp1252FromUtf8(" cade fuori dalla sua pagina.");
    case Damage::RowLayout:
      return Cp1252FromUtf8("la riga ") + Number(report.second) + Cp1252FromUtf8(" della pagina ") +
             Number(report.first) +
             Cp1252FromUtf8(" non ha la struttura di una riga della tabella.");
    case Damage::OverflowNowhere:
      return Cp1252FromUtf8("la riga ") + Number(report.second) + Cp1252FromUtf8(" della pagina ") +
             Number(report.first) + Cp1252FromUtf8(" rimanda a una riga che non esiste.");
    case Damage::PageBeyondEnd:
      return Cp1252FromUtf8("la pagina ") + Number(report.first) +
             Cp1252FromUtf8(" è oltre la fine del file, che ha ") + Number(report.second) +
             Cp1252FromUtf8(" pagine.");
    case Damage::RepeatedPage:
      return Cp1252FromUtf8("la pagina ") + Number(report.first) +
             Cp1252FromUtf8(" ripete la pagina ") + Number(report.second) +
             Cp1252FromUtf8(": le sue righe sarebbero lette due volte.");
    case Damage::DefinitionChain:
      return Cp1252FromUtf8("la sua definizione continua nella pagina ") + Number(report.first) +
             Cp1252FromUtf8(", che non ne fa parte.");
    case Damage::ColumnType:
      return Cp1252FromUtf8("la colonna ") + Number(report.first) +
             Cp1252FromUtf8(" della sua definizione ha un tipo sconosciuto (") +
             Number(report.second) + ").";
    case Damage::UsageMap:
      return Cp1252FromUtf8("l'elenco delle sue pagine è illeggibile.");
    // With first 10000 and second 4096, a length of two pages and 1808 bytes over, the sentence
    // names both numbers and calls the file truncated.
    case Damage::PartialPage:
      return Cp1252FromUtf8("la sua lunghezza di ") + Number(report.first) +
             Cp1252FromUtf8(" byte non è un multiplo della pagina di ") + Number(report.second) +
             Cp1252FromUtf8(" byte: il file è troncato.");
    case Damage::Unspecified:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::string TableDamage(std::string_view table, const wire::DamageReport& report) {
  const std::optional<std::string> finding = Finding(report);
  if (!finding) {
    return TableDamaged(table);
  }
  // The table name is joined unconverted, so it must already be in code page 1252 like the pieces
  // around it.
  return Cp1252FromUtf8("La tabella «") + std::string(table) +
         Cp1252FromUtf8("» del file del database è danneggiata: ") + *finding;
}

std::string FileDamage(const wire::DamageReport& report) {
  if (!report.table.empty()) {
    return TableDamage(report.table, report);
  }
  const std::optional<std::string> finding = Finding(report);
  if (!finding) {
    return DatabaseDamaged();
  }
  return Cp1252FromUtf8("Il file del database è danneggiato: ") + *finding;
}

}  // namespace fenwara::jet::texts
