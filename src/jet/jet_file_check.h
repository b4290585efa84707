#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace fenwara::jet {

// What keeps the file from being opened as a Jet database, before libmdb ever sees it (libmdb
// takes an empty file for a Jet3 database): a description, or nothing when the file starts
// with the signature of a Jet or ACE database.
std::optional<std::string> ProblemWithJetFile(const std::filesystem::path& path);

}  // namespace fenwara::jet
