#pragma once

#include <optional>
#include <string>
#include <utility>

namespace fenwara {

// Why a value of a read row was refused.
enum class FieldProblem { NotLong, NotChar, NotDate, TextTooLong, ControlCharacter };

enum class FailureKind {
  OpenDatabase,     // description
  CloseDatabase,    // description
  StatementFailed,  // sql, description: the statement could not be prepared
  SelectFailed,     // sql, description: its result could not be opened
  NextRowFailed,    // sql, description
  MoveFirstFailed,  // description
  FieldReadFailed,  // column, sql, description
  FieldRejected,    // column, problem, sql
  CannotCreate,     // path, systemError
  WriteFailed,      // path, systemError
  FieldDoesNotFit,  // file, train, field
};

// What went wrong in a reading step or a writer, as the step saw it; the run flow alone turns it
// into words for the operator. Texts are code page 1252 bytes, paths native paths.
struct Failure {
  FailureKind kind = FailureKind::OpenDatabase;
  std::string description;  // the database engine's own
  std::string sql;          // the statement's text
  int column = 0;
  FieldProblem problem = FieldProblem::NotLong;
  std::string path;     // the file the writer was on
  int systemError = 0;  // the errno behind a file failure, 0 when the system gave none
  std::string file;     // a record file's name
  int train = 0;        // the train whose value did not fit
  std::string field;    // the field it did not fit

  bool operator==(const Failure&) const = default;
};

// A failure the database engine described; sql is the statement's text when there was one.
inline Failure EngineFailure(FailureKind kind, std::string description, std::string sql = {}) {
  Failure failure;
  failure.kind = kind;
  failure.description = std::move(description);
  failure.sql = std::move(sql);
  return failure;
}

// Nothing when the step or the writer did all it had to.
using MaybeFailure = std::optional<Failure>;

}  // namespace fenwara
