// Fuzz target: scripted result rows through the four extraction steps into the timetable, then
// the whole generation into a scratch folder. Whatever the rows hold, the program must neither
// crash nor overrun, and writing to a healthy folder must succeed with all eight files, unless a
// value does not fit its field: then the generation stops with that message alone.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run_flow.h"
#include "app/run_texts.h"
#include "fuzz/rows/row_script.h"
#include "fuzz/rows/scripted_source.h"
#include "fuzz/support/quiet_operator.h"
#include "jet/jet_engine.h"
#include "model/timetable.h"
#include "output/communication_generator.h"
#include "source/source_reader.h"

namespace {

const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    const char* shm = "/dev/shm";
    std::filesystem::path base = std::filesystem::is_directory(shm)
                                     ? std::filesystem::path(shm)
                                     : std::filesystem::temp_directory_path();
    std::filesystem::path path = base / ("fenwara-rows-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

constexpr const char* kFileNames[] = {"RT_PROTO.TXT",  "RT_CADEN.TXT",       "RT_CALEN.TXT",
                                      "RT_HDORA.TXT",  "RT_DTORA.TXT",       "RT_DTORA_TULMA.TXT",
                                      "RT_PERIOD.TXT", "FoglioRiepilogo.TXT"};

constexpr int kLongestPeriodYears = 5;

bool IsFieldOverflowMessage(const std::string& message) {
  return message.find(" non entra nel suo spazio del tracciato.") != std::string::npos;
}

// What the operator was told, for the input that broke the contract.
void Report(const std::vector<std::string>& messages, int written) {
  for (const std::string& message : messages) {
    std::fprintf(stderr, "message: %s\n", message.c_str());
  }
  std::fprintf(stderr, "generation result: %d\n", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fenwara;
  static jet::CJetEngine engine;  // never opens anything here; the steps only need a reader
  const std::filesystem::path& folder = ScratchFolder();
  for (const char* name : kFileNames) {
    std::filesystem::remove(folder / name);
  }

  fuzz::QuietOperator screen(folder.string());
  fuzz::ScriptedDatabase source(fuzz::DecodeRowScript(data, size));
  CTimetable timetable;
  CSourceReader reader(screen, engine);
  screen.StartProgress();
  const StepsResult steps = reader.RunSteps(source, timetable);
  if (steps.failure) {
    screen.Tell(texts::NoticeOf(*steps.failure));
  }
  screen.EndProgress();

  // A period of centuries makes a calendar file of gigabytes: right, but it would stall the
  // fuzzing. The unit tests write the calendars of the widest periods.
  // An unreadable date's year is -1.
  if (timetable.Period() &&
      timetable.PeriodLast().Year() - timetable.PeriodFirst().Year() > kLongestPeriodYears) {
    return 0;
  }

  // The operator's choice: every other category found is a passenger-service one.
  const std::uint8_t modes = size > 0 ? data[size / 2] : 0;
  for (std::size_t i = 0; i < timetable.Categories().size(); i += 2) {
    timetable.AddPassengerCategory(timetable.Categories()[i]);
  }
  const std::size_t readingMessages = screen.messages.size();
  CCommunicationGenerator generator(screen, [] { return LocalDate{2024, 2, 29}; });
  const RunParameters parameters{(modes & 1) != 0 ? NumberChanges::Handled : NumberChanges::Ignored,
                                 (modes & 2) != 0 ? OtherTrains::LeftOut : OtherTrains::Included};
  const int written = GenerateCommunication(screen, generator, timetable, parameters) ? 1 : 0;

  if (screen.barsAlive != 0) {
    std::abort();
  }
  const std::size_t modeWarnings = modes & 1;
  if (written != 1) {
    // The one refusal a healthy folder allows: a value wider than its field stops the writer
    // with its message, and nothing else is said.
    if (screen.messages.size() != readingMessages + modeWarnings + 1 ||
        !IsFieldOverflowMessage(screen.messages.back())) {
      Report(screen.messages, written);
      std::abort();
    }
    return 0;
  }
  if (screen.messages.size() != readingMessages + modeWarnings) {
    Report(screen.messages, written);
    std::abort();
  }
  for (const char* name : kFileNames) {
    if (!std::filesystem::is_regular_file(folder / name)) {
      std::abort();
    }
  }
  return 0;
}
