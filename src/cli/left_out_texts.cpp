/*
 * Words the rows a read left out in two ways: a warning for the screen, grouped by cause and
 * shortened, and a tab-separated list of every row. Both take their wording from one table keyed
 * by cause and pass database values through the same replacement of control characters. The
 * results are code page 1252: accented constants are converted from UTF-8, while database values
 * are joined on as the bytes they are.
 */
#include "cli/left_out_texts.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "text/cp1252.h"

namespace fenwara::cli {
namespace {

using text::Cp1252FromUtf8;

// Rows shown per cause; the rest are counted.
constexpr std::size_t kShownPerCause = 5;
// A value is a key of a few characters; a longer one (damage, a memo) is cut on screen.
constexpr std::size_t kShownValueLength = 40;

struct CauseTexts {
  LeftOutCause cause;
  const char* heading;  // UTF-8
  // Joined to code page 1252 text without conversion, as listName is, so both must stay plain
  // ASCII.
  const char* valueName;
  const char* listName;  // the cause in the --excluded list
};

constexpr std::array<CauseTexts, 8> kCauses{{
    {LeftOutCause::TrainCategory, "treni con la classifica assente da Classifica", "classifica",
     "classifica"},
    {LeftOutCause::TrainRunningDays,
     "treni con il vettore di circolazione assente da VettoriCircola", "vettore", "vettore"},
    {LeftOutCause::TrainOrigin, "treni con la stazione di origine assente da Stazioni", "origine",
     "origine"},
    {LeftOutCause::TrainDestination, "treni con la stazione di destinazione assente da Stazioni",
     "destinazione", "destinazione"},
    {LeftOutCause::ContractStation, "parametri contrattuali con una stazione assente da Stazioni",
     "stazione", "contratto-stazione"},
    {LeftOutCause::ContractTrain, "parametri contrattuali di un treno assente dall'orario",
     "stazione", "contratto-treno"},
    {LeftOutCause::TransitStation, "transiti con la stazione assente da Stazioni", "stazione",
     "transito-stazione"},
    {LeftOutCause::TransitTrain, "transiti di un treno assente dall'orario", "stazione",
     "transito-treno"},
}};

const CauseTexts& TextsOf(LeftOutCause cause) {
  for (const CauseTexts& texts : kCauses) {
    if (texts.cause == cause) {
      return texts;
    }
  }
  // Reached only for a cause without a row in the table, which is then worded as the first row.
  return kCauses.front();
}

// A value from the database never carries a line break, a tab or a terminal's control
// sequence into a message or the list.
std::string Printable(std::string_view value) {
  std::string printable(value);
  for (char& c : printable) {
    // A plain char may be signed; accented bytes from 0x80 up would then compare below 0x20 and
    // become '?'.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      c = '?';
    }
  }
  return printable;
}

std::string Shown(std::string_view value) {
  if (value.empty()) {
    return "(vuoto)";
  }
  if (value.size() > kShownValueLength) {
    return Printable(value.substr(0, kShownValueLength)) + "\x85";  // the ellipsis
  }
  return Printable(value);
}

std::string RowLine(const LeftOutRow& row) {
  // 0xab and 0xbb are the guillemets of code page 1252. An empty value goes without them, which
  // tells it from a value that really reads "(vuoto)".
  const std::string value =
      row.value.empty() ? Shown(row.value) : "\xab" + Shown(row.value) + "\xbb";
  return "  treno " + Shown(row.train) + ", " + TextsOf(row.cause).valueName + " " + value + "\n";
}

}  // namespace

std::string LeftOutWarning(const LeftOutRows& rows, bool listAsked) {
  std::string warning = Cp1252FromUtf8(
      "righe della banca dati lasciate fuori dalla comunicazione perché una loro chiave non "
      "trova corrispondenza: " +
      std::to_string(rows.size()) + "\n");
  for (const LeftOutCause cause : kLeftOutCauses) {
    std::size_t count = 0;
    std::string shown;
    for (const LeftOutRow& row : rows) {
      if (row.cause != cause) {
        continue;
      }
      // Counting goes on past the limit: with 8 rows of one cause, 5 are shown and the line after
      // them says 3 more.
      if (++count <= kShownPerCause) {
        shown += RowLine(row);
      }
    }
    if (count == 0) {
      continue;
    }
    // Only the heading is converted: the row lines already are code page 1252, and a second
    // conversion would garble their accents.
    warning +=
        Cp1252FromUtf8(std::string(TextsOf(cause).heading) + ": " + std::to_string(count) + "\n") +
        shown;
    if (count > kShownPerCause) {
      warning +=
          Cp1252FromUtf8("  … e altre " + std::to_string(count - kShownPerCause) + " righe\n");
    }
  }
  // No line feed at the end: WriteBlock, which labels each line, would make of it one more line
  // holding only the label.
  warning += Cp1252FromUtf8(listAsked ? "l'elenco completo è nel file indicato con --excluded"
                                      : "l'elenco completo si ottiene con --excluded FILE");
  return warning;
}

std::string LeftOutList(const LeftOutRows& rows) {
  std::string list = "CAUSA\tTRENO\tVALORE\n";
  // Values are not shortened here, and Printable turns a tab inside one into '?', so a line keeps
  // its three fields.
  for (const LeftOutRow& row : rows) {
    list += std::string(TextsOf(row.cause).listName) + "\t" + Printable(row.train) + "\t" +
            Printable(row.value) + "\n";
  }
  return list;
}

}  // namespace fenwara::cli
