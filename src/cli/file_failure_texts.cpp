/*
 * Turns an errno value into an Italian UTF-8 sentence by searching a fixed table from top to
 * bottom, with two fallbacks so that a number outside the table still gets a text.
 */
#include "cli/file_failure_texts.h"

#include <cerrno>

namespace fenwara::cli {
namespace {

struct Reason {
  int error;
  const char* italian;
};

// Rows may stand in any order as long as an errno has one row: the search returns the first match,
// and a second row for it would not be reached.
constexpr Reason kReasons[] = {
    {EACCES, "permesso negato"},
    {EPERM, "operazione non permessa"},
    {ENOSPC, "disco pieno"},
    {EDQUOT, "quota del disco esaurita"},
    {EROFS, "file system in sola lettura"},
    {EISDIR, "il nome è quello di una cartella"},
    {ENOENT, "la cartella non esiste"},
    {ENOTDIR, "una parte del percorso non è una cartella"},
    {EEXIST, "il nome è già preso da qualcosa che non è un file"},
    {ELOOP, "il nome è un collegamento simbolico"},
    {EMFILE, "troppi file aperti dal programma"},
    {ENFILE, "troppi file aperti nel sistema"},
    {ENAMETOOLONG, "nome del file troppo lungo"},
    {EFBIG, "file troppo grande"},
    {EIO, "errore di lettura o scrittura sul dispositivo"},
    {ETXTBSY, "il file è in uso"},
    {EBUSY, "il file o il dispositivo è occupato"},
    {ENOMEM, "memoria insufficiente"},
    {EINVAL, "il file system non accetta questo nome"},
    {ENXIO, "il dispositivo non esiste"},
    {ENODEV, "il dispositivo non esiste"},
    {ESTALE, "il file remoto non è più disponibile"},
    {ETIMEDOUT, "il file system remoto non risponde"},
};

}  // namespace

std::string FileFailureReason(int error) {
  for (const Reason& reason : kReasons) {
    if (reason.error == error) {
      return reason.italian;
    }
  }
  // Zero matches no row, so it gets here; without this test it would read "errore del sistema
  // numero 0".
  if (error == 0) {
    return "il sistema non ha indicato la causa";
  }
  return "errore del sistema numero " + std::to_string(error);
}

}  // namespace fenwara::cli
