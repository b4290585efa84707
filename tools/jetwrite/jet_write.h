#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

// Writes Jet database files (Access 97 "jet3" and Access 2000-2003 "jet4") from a JSON
// description, so that tests and samples can use real database files with chosen tables,
// column types and values. The description format is documented in docs/jet-write.md.
namespace fenwara::jetwrite {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes a Jet database described in the documented JSON format; throws Error naming table, row
// and column when a value does not fit; writes nothing then.
void WriteJetFile(const nlohmann::json& description, const std::filesystem::path& output);

}  // namespace fenwara::jetwrite
