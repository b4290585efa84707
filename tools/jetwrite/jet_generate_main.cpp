// jet-generate --trains N --seed S [--days D] [--format jet3|jet4] OUTPUT.mdb|OUTPUT.json
// Writes a deterministic TAVIR-shaped timetable database, or its JSON description for jet-write.
#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "jet_write.h"
#include "tavir_generator.h"

namespace {

using fenwara::jetwrite::DatabaseSink;
using fenwara::jetwrite::DescriptionSink;
using fenwara::jetwrite::JetDatabaseWriter;
using fenwara::jetwrite::JetVersion;
using fenwara::jetwrite::TavirOptions;

constexpr std::string_view kUsage =
    "usage: jet-generate --trains N --seed S [--days D] [--format jet3|jet4] "
    "OUTPUT.mdb|OUTPUT.json\n";

// Accepts the text only if from_chars consumes it to the end, so "12x" and an empty text fail, as
// does a number too large for long long. Both limits are inclusive. `value` may already be changed
// when the result is false, so callers use it only after success.
bool ParseNumber(std::string_view text, long long low, long long high, long long& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= low &&
         value <= high;
}

// One row per line keeps the committed sample readable and its diffs small.
void WriteDescription(const nlohmann::json& description, std::ostream& out) {
  // The const operator[] cannot add a missing key, so "format", "tables" and the three keys of
  // each table must be present.
  out << "{\"format\": " << description["format"].dump() << ",\n \"tables\": [";
  bool first_table = true;
  for (const auto& table : description["tables"]) {
    out << (first_table ? "\n" : ",\n") << "  {\"name\": " << table["name"].dump()
        << ",\n   \"columns\": " << table["columns"].dump() << ",\n   \"rows\": [";
    bool first_row = true;
    for (const auto& row : table["rows"]) {
      out << (first_row ? "\n    " : ",\n    ") << row.dump();
      first_row = false;
    }
    out << "]}";
    first_table = false;
  }
  out << "]}\n";
}

}  // namespace

int main(int argc, char** argv) {
  TavirOptions options;
  JetVersion version = JetVersion::kJet4;
  std::string output;
  bool have_trains = false;
  bool have_seed = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Keeps argv[i + 1] from being read when an option stands last.
    const bool has_value = i + 1 < argc;
    long long number = 0;
    // The value is parsed inside the condition, so an option with a bad value matches no branch,
    // starts with "--" and ends at the usage text. The extra ++i steps over a value that was used.
    if (argument == "--trains" && has_value && ParseNumber(argv[i + 1], 1, 1000000, number)) {
      options.trains = static_cast<int>(number);
      have_trains = true;
      ++i;
    } else if (argument == "--seed" && has_value &&
               ParseNumber(argv[i + 1], 0, 9223372036854775807LL, number)) {
      options.seed = static_cast<std::uint64_t>(number);
      have_seed = true;
      ++i;
    } else if (argument == "--days" && has_value && ParseNumber(argv[i + 1], 28, 1000, number)) {
      options.period_days = static_cast<int>(number);
      ++i;
    } else if (argument == "--format" && has_value &&
               (std::string_view(argv[i + 1]) == "jet3" ||
                std::string_view(argv[i + 1]) == "jet4")) {
      version = std::string_view(argv[i + 1]) == "jet3" ? JetVersion::kJet3 : JetVersion::kJet4;
      ++i;
    } else if (!argument.starts_with("--") && output.empty()) {
      // A second positional argument finds `output` filled and is refused.
      output = argument;
    } else {
      std::cerr << kUsage;
      return 1;
    }
  }
  // Only the train count, the seed and the output are required; the period keeps the default from
  // TavirOptions and the format stays jet4.
  if (!have_trains || !have_seed || output.empty()) {
    std::cerr << kUsage;
    return 1;
  }
  try {
    // The ending of the output name picks the sink. The chosen version goes only to the database
    // writer.
    if (output.ends_with(".json")) {
      DescriptionSink sink;
      fenwara::jetwrite::GenerateTavir(options, sink);
      std::ofstream out(output);
      WriteDescription(sink.Description(), out);
      // One test after writing also covers a failed open, since the stream stays in its failed
      // state.
      if (!out) {
        std::cerr << "jet-generate: cannot write " << output << "\n";
        return 1;
      }
    } else {
      JetDatabaseWriter writer(version, output);
      DatabaseSink sink(writer);
      fenwara::jetwrite::GenerateTavir(options, sink);
      // Finish comes after the last generated row; if generation throws, it is skipped and nothing
      // appears at the output path.
      writer.Finish();
    }
  } catch (const std::exception& error) {
    std::cerr << "jet-generate: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
