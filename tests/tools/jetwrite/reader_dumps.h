#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

// What the two independent Jet readers see in a file, in one shape:
// {"tables": [{"name": ..., "rows": [[value, ...], ...]}]} with the user tables in catalogue
// order. Values: numbers; currency as its decimal text with four places; booleans; texts;
// null; a date as {"days": stored day count}.
namespace fenwara::jetwrite::testing {

// Through libmdb's C API.
nlohmann::json DumpWithLibmdb(const std::filesystem::path& file);

// Through the JavaScript reader mdb-reader (tools/jetwrite/verify/dump.mjs).
nlohmann::json DumpWithMdbReader(const std::filesystem::path& file);

}  // namespace fenwara::jetwrite::testing
