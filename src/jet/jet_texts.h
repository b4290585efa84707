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

}  // namespace fenwara::jet::texts
