/*
 * Turns the argument words into a CliOptions, or into the text of the first usage error found.
 * Parse walks the words with one shared index, m_next, which the option handlers also move when an
 * option takes the following word as its argument. A spelling is looked up in the kOptions table
 * and Apply stores its effect. Rules that involve several options wait for Conflicts, which runs
 * once all words are read, so the order of the options does not matter to them. Inside the parser
 * an empty string means success, and any other string is the error to report.
 */
#include "cli/cli_options.h"

#include <string_view>

#include "cli/cli_texts.h"

namespace fenwara::cli {

// The texts:: qualifier is needed: without it this function would call itself.
std::string UsageText() {
  return texts::UsageText();
}
namespace {

// Leaves the options empty, which is how a caller tells a usage error from a successful parse.
ParsedCommandLine Failure(std::string error) {
  return {std::nullopt, std::move(error)};
}

// A new option needs a value here, a row in kOptions and a case in Apply. Without the case it
// would reach Apply's last return and be accepted with no effect.
enum class Option {
  Output,
  Passenger,
  IncludeNonPassenger,
  SplitNumberChanges,
  ListCategories,
  WriteIncomplete,
  Excluded,
  Check,
  Compare,
  Format,
  Report,
  Against,
  Quiet,
  Help,
  Version
};

// valueName does two jobs: null or not decides whether the parser looks for an argument, and its
// text completes the message when that argument is missing.
struct OptionSpec {
  Option option;
  char shortName;  // '\0': a long name only
  std::string_view longName;
  const char* valueName;  // what the option's argument is; nullptr for a switch
};

constexpr OptionSpec kOptions[] = {
    {Option::Output, 'o', "output", "una cartella"},
    {Option::Passenger, 'p', "passenger", "una categoria"},
    {Option::IncludeNonPassenger, '\0', "include-non-passenger", nullptr},
    {Option::SplitNumberChanges, '\0', "split-number-changes", nullptr},
    {Option::ListCategories, '\0', "list-categories", nullptr},
    {Option::WriteIncomplete, '\0', "write-incomplete", nullptr},
    {Option::Excluded, '\0', "excluded", "un file"},
    {Option::Check, '\0', "check", "una cartella"},
    {Option::Compare, '\0', "compare", "due cartelle"},
    {Option::Format, '\0', "format", "un formato (testo o tsv)"},
    {Option::Report, '\0', "report", "una cartella"},
    {Option::Against, '\0', "against", "una cartella"},
    {Option::Quiet, 'q', "quiet", nullptr},
    {Option::Help, 'h', "help", nullptr},
    {Option::Version, '\0', "version", nullptr},
};

// Only the whole name matches, capitals included: --out is unknown, not short for --output.
const OptionSpec* FindLong(std::string_view name) {
  for (const OptionSpec& spec : kOptions) {
    if (spec.longName == name) {
      return &spec;
    }
  }
  return nullptr;
}

// The '\0' test keeps the rows that have only a long name from matching a null character inside a
// group.
const OptionSpec* FindShort(char name) {
  for (const OptionSpec& spec : kOptions) {
    if (spec.shortName != '\0' && spec.shortName == name) {
      return &spec;
    }
  }
  return nullptr;
}

// The command line read one option at a time, as getopt_long reads it: short options grouped
// behind one dash (-qo DIR, -qoDIR), long ones with their argument after '=' or as the next
// word, and "--" ending the options.
class CCommandLineParser {
 public:
  // Keeps a reference, so the list must outlive the parser.
  explicit CCommandLineParser(const std::vector<std::string>& arguments) : m_arguments(arguments) {}

  ParsedCommandLine Parse() {
    bool optionsEnded = false;
    for (m_next = 0; m_next < m_arguments.size();) {
      // The index moves past the word before it is handled, so NextWord starts at the one that
      // follows.
      const std::string& argument = m_arguments[m_next++];
      std::string error;
      // A lone "-" and an empty word count as the source, and after "--" so does a word such as
      // "-x".
      if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
        error = Positional(argument);
      } else if (argument == "--") {
        optionsEnded = true;
      } else if (argument.starts_with("--")) {
        error = LongOption(std::string_view(argument).substr(2));
      } else {
        error = ShortOptions(std::string_view(argument).substr(1));
      }
      if (!error.empty()) {
        return Failure(std::move(error));
      }
    }
    // Reached only when each word was accepted by itself: --help excuses a missing source, but not
    // an unknown option elsewhere on the line.
    if (std::string error = Conflicts(); !error.empty()) {
      return Failure(std::move(error));
    }
    return {m_options, {}};
  }

 private:
  std::string Positional(const std::string& argument) {
    // A flag rather than a test of the source text, so that an empty first source still counts as
    // given.
    if (m_sourceSeen) {
      return texts::SecondSource(argument);
    }
    m_options.source = argument;
    m_sourceSeen = true;
    return {};
  }

  std::string LongOption(std::string_view text) {
    std::optional<std::string> inlineValue;
    // Splits at the first '=' only: --output=a=b gives the value "a=b". --output= gives an empty
    // value, which is still a value, so the next word is not taken and Apply decides whether empty
    // is allowed.
    if (const auto equals = text.find('='); equals != std::string_view::npos) {
      inlineValue = std::string(text.substr(equals + 1));
      text = text.substr(0, equals);
    }
    const std::string spelled = "--" + std::string(text);
    const OptionSpec* spec = FindLong(text);
    if (spec == nullptr) {
      return texts::UnknownOption(spelled);
    }
    if (spec->valueName == nullptr) {
      // Even --quiet= is refused, because an empty inline value is still present.
      return inlineValue ? texts::OptionTakesNoValue(spelled) : Apply(*spec, spelled, {});
    }
    // NextWord is called only without an inline value; calling it regardless would swallow the
    // word after --output=DIR.
    const std::optional<std::string> value = inlineValue ? inlineValue : NextWord();
    return value ? Apply(*spec, spelled, *value) : Missing(*spec, spelled);
  }

  // Switches are applied one by one until an option with an argument ends the group. In -qoDIR, q
  // is applied and o takes "DIR"; in -oq, o takes "q" as its folder and quiet is not set.
  std::string ShortOptions(std::string_view group) {
    for (std::size_t i = 0; i < group.size(); ++i) {
      const std::string spelled = std::string("-") + group[i];
      const OptionSpec* spec = FindShort(group[i]);
      if (spec == nullptr) {
        return texts::UnknownOption(spelled);
      }
      if (spec->valueName == nullptr) {
        if (std::string error = Apply(*spec, spelled, {}); !error.empty()) {
          return error;
        }
        continue;
      }
      // The rest of the group is the argument (-oDIR), or else the next word.
      const std::optional<std::string> value =
          i + 1 < group.size() ? std::optional<std::string>(group.substr(i + 1)) : NextWord();
      return value ? Apply(*spec, spelled, *value) : Missing(*spec, spelled);
    }
    return {};
  }

  // The next word as an option's argument. A word that is itself an option is not taken: a
  // forgotten argument (--check -q) is told, not read as a folder named "-q". An argument that
  // starts with a dash can still be given after '=' or joined to a short option.
  std::optional<std::string> NextWord() {
    if (m_next >= m_arguments.size()) {
      return std::nullopt;
    }
    const std::string& word = m_arguments[m_next];
    // The size test lets a lone "-" through as an argument. "--" is refused like an option.
    if (word.size() > 1 && word.starts_with("-")) {
      return std::nullopt;
    }
    ++m_next;
    return word;
  }

  // Call it only for options that take an argument: a null valueName cannot be made into the
  // text's string view.
  static std::string Missing(const OptionSpec& spec, const std::string& spelled) {
    return texts::OptionNeedsValue(spelled, spec.valueName);
  }

  // Stores one option and returns its error, if there is one. Repeats differ by option: the last
  // -o wins, -p adds to the list, switches may be repeated freely except --list-categories, and
  // the remaining options with an argument refuse a second use.
  std::string Apply(const OptionSpec& spec, const std::string& spelled, const std::string& value) {
    switch (spec.option) {
      case Option::Output:
        if (value.empty()) {
          return Missing(spec, spelled);
        }
        m_options.outputDir = value;
        NoteConversionOption(spelled);
        return {};
      case Option::Passenger:
        // Not checked here, since the known categories come from the database:
        // CBatchOperator::ChosenCategories does that later.
        m_options.passengerCategories.push_back(value);
        NoteConversionOption(spelled);
        return {};
      case Option::IncludeNonPassenger:
        m_options.includeNonPassenger = true;
        NoteConversionOption(spelled);
        return {};
      case Option::SplitNumberChanges:
        m_options.splitNumberChanges = true;
        NoteConversionOption(spelled);
        return {};
      // Not noted as a conversion option, because Conflicts tests it separately.
      case Option::ListCategories:
        if (m_options.listCategories) {
          return texts::OptionRepeated("--list-categories");
        }
        m_options.listCategories = true;
        return {};
      case Option::WriteIncomplete:
        m_options.writeIncomplete = true;
        NoteConversionOption(spelled);
        return {};
      case Option::Excluded:
        if (value.empty()) {
          return Missing(spec, spelled);
        }
        if (m_options.excludedList) {
          return texts::OptionRepeated("--excluded");
        }
        m_options.excludedList = value;
        NoteConversionOption(spelled);
        return {};
      case Option::Check:
        if (value.empty()) {
          return Missing(spec, spelled);
        }
        if (m_options.checkFolder) {
          return texts::CheckRepeated();
        }
        m_options.checkFolder = value;
        return {};
      case Option::Compare:
        return ApplyCompare(spec, spelled, value);
      case Option::Format:
        // Kept aside instead of written to the request, because --format may come before the
        // --compare it belongs to.
        if (m_format) {
          return texts::OptionRepeated("--format");
        }
        if (value != "testo" && value != "tsv") {
          return texts::UnknownFormat(value);
        }
        m_format = value;
        return {};
      case Option::Report:
      case Option::Against:
        // Both options follow the same rules, so only the member to fill differs.
        return Folder(
            spec, spelled, value,
            spec.option == Option::Report ? m_options.reportFolder : m_options.againstFolder);
      case Option::Quiet:
        m_options.quiet = true;
        return {};
      case Option::Help:
        m_options.help = true;
        return {};
      case Option::Version:
        m_options.version = true;
        return {};
    }
    return {};
  }

  // The second folder is the next word, as an option's argument is.
  std::string ApplyCompare(const OptionSpec& spec, const std::string& spelled,
                           const std::string& value) {
    // Tested before NextWord, so that a second --compare is told as a repeat whatever follows it.
    if (m_options.compare) {
      return texts::OptionRepeated("--compare");
    }
    const std::optional<std::string> later = NextWord();
    // The first folder arrives as the ordinary argument, so --compare A B and --compare=A B both
    // work. With --compare A alone, later is empty and the message asks for two folders.
    if (value.empty() || !later || later->empty()) {
      return Missing(spec, spelled);
    }
    m_options.compare = CompareRequest{value, *later, false};
    return {};
  }

  std::string Folder(const OptionSpec& spec, const std::string& spelled, const std::string& value,
                     std::optional<std::string>& folder) {
    if (value.empty()) {
      return Missing(spec, spelled);
    }
    if (folder) {
      return texts::OptionRepeated(spelled);
    }
    folder = value;
    return {};
  }

  // Keeps only the first spelling, as typed (-o or --output), because the conflict message names a
  // single option.
  void NoteConversionOption(const std::string& spelled) {
    if (m_conversionOption.empty()) {
      m_conversionOption = spelled;
    }
  }

  // Modes that exclude each other, and choices a mode would silently ignore.
  std::string Conflicts() {
    // Help and version win over the conflicts below, a missing source included.
    if (m_options.help || m_options.version) {
      return {};
    }
    if (m_format && !m_options.compare) {
      return texts::FormatWithoutCompare();
    }
    if (m_options.againstFolder && !m_options.reportFolder) {
      return texts::AgainstWithoutReport();
    }
    if (m_options.compare) {
      // An absent format compares unequal to "tsv", so plain text is the default.
      m_options.compare->tsv = m_format == "tsv";
    }
    // The modes that read a written communication instead of converting, in the help's order.
    std::vector<std::string_view> modes;
    if (m_options.checkFolder) {
      modes.emplace_back("--check");
    }
    if (m_options.compare) {
      modes.emplace_back("--compare");
    }
    if (m_options.reportFolder) {
      modes.emplace_back("--report");
    }
    // No mode means a conversion, the one case where a source is required.
    if (modes.empty()) {
      return m_sourceSeen ? std::string() : texts::SourceMissing();
    }
    // Names the first two in the fixed order above, not as typed: --report R --check C reports
    // --check and --report.
    if (modes.size() > 1) {
      return texts::OptionsExcludeEachOther(modes[0], modes[1]);
    }
    if (m_options.listCategories) {
      return texts::OptionsExcludeEachOther(modes[0], "--list-categories");
    }
    if (!m_conversionOption.empty()) {
      return texts::OptionsExcludeEachOther(modes[0], m_conversionOption);
    }
    if (m_sourceSeen) {
      // Exactly one mode is left here, so the last branch can only be --report.
      return m_options.checkFolder ? texts::CheckWithSource(m_options.source)
             : m_options.compare   ? texts::CompareWithSource(m_options.source)
                                   : texts::ReportWithSource(m_options.source);
    }
    return {};
  }

  const std::vector<std::string>& m_arguments;
  std::size_t m_next = 0;
  std::optional<std::string> m_format;
  CliOptions m_options;
  bool m_sourceSeen = false;
  std::string m_conversionOption;  // the first of -o, -p, --excluded and the trains' choices
};

}  // namespace

// The parser lives only for this expression; the result holds its own copies of the words.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  return CCommandLineParser(arguments).Parse();
}

}  // namespace fenwara::cli
