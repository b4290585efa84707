// fenwara-bench-unrelated-db --trains N --rows R OUTPUT.mdb
//
// Writes a TAVIR-shaped database of N trains (the generator's seed 1) after an unrelated table
// of R rows, first in the catalog: an office's archive of every column type, that the converter
// must neither read nor pay for. R = 0 leaves the archive out.

#include <cstdlib>
#include <iostream>
#include <string>

#include "jetwrite/jet_database_writer.h"
#include "jetwrite/tavir_generator.h"

int main(int argc, char** argv) {
  using namespace fenwara::jetwrite;
  if (argc != 6 || std::string(argv[1]) != "--trains" || std::string(argv[3]) != "--rows") {
    std::cerr << "uso: fenwara-bench-unrelated-db --trains N --rows R OUTPUT.mdb\n";
    return 2;
  }
  TavirOptions options;
  options.trains = std::atoi(argv[2]);
  const long rows = std::atol(argv[4]);
  try {
    JetDatabaseWriter writer(JetVersion::kJet4, argv[5]);
    if (rows > 0) {
      writer.BeginTable("Archivio storico 1998-2019", {{"Numero", "long"},
                                                       {"Descrizione", "text", 80},
                                                       {"Registrato", "datetime"},
                                                       {"Importo", "currency"},
                                                       {"Peso", "double"},
                                                       {"Verificato", "boolean"},
                                                       {"Note", "memo"}});
      for (long r = 0; r < rows; ++r) {
        writer.AddRow({r, "Voce d'archivio numero " + std::to_string(r) + " città",
                       "2001-01-01T08:00:00", static_cast<double>(r % 100000) / 4.0,
                       static_cast<double>(r) * 0.001, r % 2 == 0,
                       r % 10 == 0 ? "Annotazione della voce " + std::to_string(r) : ""});
      }
    }
    DatabaseSink sink(writer);
    GenerateTavir(options, sink);
    writer.Finish();
  } catch (const std::exception& error) {
    std::cerr << "fenwara-bench-unrelated-db: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
