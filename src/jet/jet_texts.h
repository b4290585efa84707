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
std::string UnsupportedStatement();
std::string StatementNotValid();

}  // namespace fenwara::jet::texts
