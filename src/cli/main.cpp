/*
 * Program entry: passes the arguments without the program's name, the services factory, both
 * standard streams and the terminal's traits to the batch converter, whose result becomes the exit
 * status.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/default_services.h"
#include "cli/batch_main.h"
#include "cli/terminal.h"
#include "heap/huge_pages.h"

int main(int argc, char** argv) {
  fenwara::heap::UseHugePages();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return fenwara::cli::RunBatchConverter(arguments, fenwara::MakeDefaultRunServices, stdout, stderr,
                                         fenwara::cli::StandardErrorIsTerminal(),
                                         fenwara::cli::LocaleWantsUtf8());
}
