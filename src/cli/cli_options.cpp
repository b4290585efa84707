#include "cli/cli_options.h"

#include <string_view>

namespace fenwara::cli {
namespace {

ParsedCommandLine Failure(std::string error) {
  return {std::nullopt, std::move(error)};
}

}  // namespace

std::string UsageText() {
  return "Uso: fenwara-cli [OPZIONI] SORGENTE\n"
         "     fenwara-cli --check CARTELLA\n"
         "Converte una banca dati TAVIR (.mdb/.mde) nella comunicazione Quorvex, o controlla\n"
         "i file di una comunicazione già generata.\n"
         "\n"
         "  -o, --output DIR            cartella dei file generati (predefinita: quella corrente)\n"
         "  -p, --passenger CATEGORIA   categoria con servizio Passeggeri (ripetibile)\n"
         "      --include-non-passenger scrive anche i treni delle altre categorie\n"
         "      --split-number-changes  richiede la gestione dei cambi numero (solo avviso)\n"
         "      --list-categories       elenca le categorie della banca dati e non scrive nulla\n"
         "      --check CARTELLA        controlla gli otto file della comunicazione in CARTELLA,\n"
         "                              ne elenca ogni errore e non scrive nulla\n"
         "  -q, --quiet                 nessuna indicazione di stato o avanzamento\n"
         "  -h, --help                  questo aiuto\n"
         "      --version               versione del programma\n"
         "\n"
         "Stato di uscita: 0 comunicazione completa, 1 comunicazione non generata o incompleta,\n"
         "2 errore di utilizzo. Con --check: 0 nessun errore, 1 errori o file mancanti,\n"
         "2 CARTELLA inesistente o non una cartella.\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CliOptions options;
  bool sourceSeen = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // An option's value: the next argument, or the part after '=' of a long option.
    std::optional<std::string> inlineValue;
    if (!optionsEnded && argument.starts_with("--")) {
      if (const auto equals = argument.find('='); equals != std::string_view::npos) {
        inlineValue = std::string(argument.substr(equals + 1));
        argument = argument.substr(0, equals);
      }
    }
    auto takeValue = [&]() -> std::optional<std::string> {
      if (inlineValue) {
        return inlineValue;
      }
      if (i + 1 >= arguments.size()) {
        return std::nullopt;
      }
      return arguments[++i];
    };
    auto flag = [&](bool& target) -> bool {
      if (inlineValue) {
        return false;
      }
      target = true;
      return true;
    };

    if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
      if (sourceSeen) {
        return Failure("una sola banca dati alla volta: '" + arguments[i] + "' in più");
      }
      options.source = arguments[i];
      sourceSeen = true;
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-o" || argument == "--output") {
      const auto value = takeValue();
      if (!value || value->empty()) {
        return Failure("l'opzione " + std::string(argument) + " richiede una cartella");
      }
      options.outputDir = *value;
    } else if (argument == "-p" || argument == "--passenger") {
      const auto value = takeValue();
      if (!value) {
        return Failure("l'opzione " + std::string(argument) + " richiede una categoria");
      }
      options.passengerCategories.push_back(*value);
    } else if (argument == "--include-non-passenger") {
      if (!flag(options.includeNonPassenger)) {
        return Failure("l'opzione --include-non-passenger non accetta valori");
      }
    } else if (argument == "--split-number-changes") {
      if (!flag(options.splitNumberChanges)) {
        return Failure("l'opzione --split-number-changes non accetta valori");
      }
    } else if (argument == "--list-categories") {
      if (!flag(options.listCategories)) {
        return Failure("l'opzione --list-categories non accetta valori");
      }
    } else if (argument == "--check") {
      const auto value = takeValue();
      if (!value || value->empty()) {
        return Failure("l'opzione --check richiede una cartella");
      }
      options.checkFolder = *value;
    } else if (argument == "-q" || argument == "--quiet") {
      if (!flag(options.quiet)) {
        return Failure("l'opzione --quiet non accetta valori");
      }
    } else if (argument == "-h" || argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else {
      return Failure("opzione sconosciuta: " + std::string(argument));
    }
  }
  if (options.checkFolder && sourceSeen) {
    return Failure("--check controlla una comunicazione e non converte: '" + options.source +
                   "' in più");
  }
  if (!options.help && !options.version && !sourceSeen && !options.checkFolder) {
    return Failure("manca la banca dati TAVIR da convertire");
  }
  return {options, {}};
}

}  // namespace fenwara::cli
