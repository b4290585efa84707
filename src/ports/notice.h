#pragma once

#include <string>

namespace fenwara {

// Every message the run gives its operator. The shells decide how each looks (the desktop's
// icon and caption) or what it means for an exit status (the batch converter's label).
enum class NoticeId {
  SourceNotChosen,
  OpenFailed,
  CloseFailed,
  StatementFailed,
  SelectFailed,
  NextRowFailed,
  MoveFirstFailed,
  FieldReadFailed,
  FieldRejected,
  NumberChangeWarning,
  CannotCreate,
  WriteFailed,
  FieldDoesNotFit,
  GenerationSucceeded,
  GenerationFromIncompleteRead,
  OutOfMemory,
  UnexpectedFailure,
  PassengerChoiceRejected,
};

// A message with its text (code page 1252 bytes), composed by the run flow.
struct Notice {
  NoticeId id = NoticeId::UnexpectedFailure;
  std::string text;
  // The errno behind a file's failure, 0 when there is none.
  int systemError = 0;

  bool operator==(const Notice&) const = default;
};

}  // namespace fenwara
