/*
 * Pins the Italian wording that FileFailureReason gives for an errno value, comparing each row of
 * one table exactly.
 */
#include "cli/file_failure_texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace fenwara::cli {
namespace {

TEST(FileFailureTexts, EveryErrnoAFileCanFailWithHasItsItalianReason) {
  struct Case {
    int error;
    std::string reason;
  };
  // Zero has a text of its own. ECHILD stands for a number without wording, whose text ends in the
  // number, taken from the macro because errno values differ between systems.
  const Case cases[] = {
      {EACCES, "permesso negato"},
      {ENOSPC, "disco pieno"},
      {EDQUOT, "quota del disco esaurita"},
      {EROFS, "file system in sola lettura"},
      {EISDIR, "il nome è quello di una cartella"},
      {ENOENT, "la cartella non esiste"},
      {ENOTDIR, "una parte del percorso non è una cartella"},
      {EMFILE, "troppi file aperti dal programma"},
      {ENFILE, "troppi file aperti nel sistema"},
      {ELOOP, "il nome è un collegamento simbolico"},
      {EIO, "errore di lettura o scrittura sul dispositivo"},
      {0, "il sistema non ha indicato la causa"},
      {ECHILD, "errore del sistema numero " + std::to_string(ECHILD)},
  };
  for (const Case& c : cases) {
    // Names the failing row, as the loop goes on after a mismatch.
    EXPECT_EQ(FileFailureReason(c.error), c.reason) << c.error;
  }
}

}  // namespace
}  // namespace fenwara::cli
