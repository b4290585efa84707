#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fenwara::cli {

// --compare OLD NEW, and --format.
struct CompareRequest {
  std::string before;
  std::string after;
  bool tsv = false;
};

struct CliOptions {
  std::string source;
  std::string outputDir = ".";
  // As typed on the command line (UTF-8).
  std::vector<std::string> passengerCategories;
  bool includeNonPassenger = false;
  bool splitNumberChanges = false;
  bool listCategories = false;
  // Write the files even after an incomplete read (the run still ends with status 1).
  bool writeIncomplete = false;
  // --excluded: where to list the rows the read left out because a key has no match.
  std::optional<std::string> excludedList;
  // --check: the folder of a communication to check instead of converting.
  std::optional<std::string> checkFolder;
  std::optional<CompareRequest> compare;
  // --report: the folder of a communication to describe as an HTML page; --against: the
  // previous communication drawn beside it.
  std::optional<std::string> reportFolder;
  std::optional<std::string> againstFolder;
  bool quiet = false;
  bool help = false;
  bool version = false;
};

struct ParsedCommandLine {
  std::optional<CliOptions> options;  // empty on a usage error
  std::string error;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();

}  // namespace fenwara::cli
