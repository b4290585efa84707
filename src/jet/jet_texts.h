#pragma once

#include <string>
#include <string_view>

// The engine's own error descriptions, where the libraries give none: code page 1252 texts.
namespace fenwara::jet::texts {

std::string FileNotFound();
std::string FileNotReadable();
std::string NotAJetDatabase();
std::string DatabaseDamaged();
std::string TableDamaged(std::string_view table);
std::string ReaderNotStarted(std::string_view executable);
std::string DatabaseClosed();
std::string NoCurrentRow();
std::string NoSuchColumn(int column);

// Statements that name what the file does not hold, or that the engine does not run. Names
// are quoted as the statement wrote them.
std::string TableNotFound(std::string_view table);
std::string ColumnNotFound(std::string_view column, std::string_view table);
std::string ColumnNotFoundInQuery(std::string_view column);
std::string ColumnAmbiguous(std::string_view column);
std::string QualifierNotFound(std::string_view qualifier);
std::string UnclosedQuote();
std::string UnsupportedStatement();
std::string StatementNotValid();

// Failures of the SQL engine, by its primary result code; never its own English text.
std::string QueryEngineNotStarted();
std::string QueryFailed(int sqliteCode);
// The same while a result's rows are being computed.
std::string QueryStepFailed(int sqliteCode);

}  // namespace fenwara::jet::texts
