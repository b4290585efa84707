// jet-write INPUT.json OUTPUT.mdb: writes the Jet database that INPUT.json describes.
#include <fstream>
#include <iostream>

#include "jet_write.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: jet-write INPUT.json OUTPUT.mdb\n";
    return 1;
  }
  try {
    std::ifstream input(argv[1]);
    if (!input) {
      std::cerr << "jet-write: cannot open " << argv[1] << "\n";
      return 1;
    }
    // The whole input is parsed before WriteJetFile is called, so malformed JSON goes straight to
    // the handler below. Parse errors and Error both derive from std::exception and end with exit
    // code 1.
    const nlohmann::json description = nlohmann::json::parse(input);
    fenwara::jetwrite::WriteJetFile(description, argv[2]);
  } catch (const std::exception& error) {
    std::cerr << "jet-write: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
