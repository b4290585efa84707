/*
 * Holds one failure per thread; a later one replaces an earlier one not yet taken.
 */
#include "textfile/file_failure.h"

#include <utility>

namespace fenwara::textfile {
namespace {

thread_local std::optional<FileFailure> t_lastFailure;

}  // namespace

void KeepFailure(FileFailure failure) {
  t_lastFailure = std::move(failure);
}

std::optional<FileFailure> TakeLastFailure() {
  std::optional<FileFailure> taken = std::move(t_lastFailure);
  // A moved-from optional still holds a value, so it must be emptied explicitly.
  t_lastFailure.reset();
  return taken;
}

}  // namespace fenwara::textfile
