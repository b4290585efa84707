#include "cli/left_out_reading.h"

#include <memory>
#include <utility>

#include "cli/left_out_texts.h"
#include "textfile/text_file.h"

namespace fenwara::cli {
namespace {

class CTellingReading : public ISourceReading {
 public:
  CTellingReading(std::unique_ptr<ISourceReading> reading, CBatchOperator& frame,
                  const CliOptions& options)
      : m_reading(std::move(reading)), m_frame(frame), m_options(options) {}

  SourceReadResult ReadSourceDatabase(const std::string& path, CTimetable& timetable,
                                      const CategoriesCheck& categoriesCheck) override {
    SourceReadResult read = m_reading->ReadSourceDatabase(path, timetable, categoriesCheck);
    // A read that failed has its own message, and what it left out is no list to rely on; nor
    // is what a read stopped after the train headers left out, and such a run writes nothing.
    if (read.result != 1 || read.stoppedWithCategories) {
      return read;
    }
    if (!read.leftOut.empty()) {
      m_frame.ShowWarning(LeftOutWarning(read.leftOut, m_options.excludedList.has_value()));
    }
    if (m_options.excludedList && !WriteList(*m_options.excludedList, read.leftOut)) {
      m_frame.ShowOwnError("--excluded: impossibile scrivere il file '" + *m_options.excludedList +
                           "'");
      read.result = 0;
    }
    return read;
  }
  void ShutdownEngine() override { m_reading->ShutdownEngine(); }

 private:
  static bool WriteList(const std::string& path, const LeftOutRows& rows) {
    textfile::COutputTextFile file;
    const bool written = file.Create(path) && file.Write(LeftOutList(rows));
    return file.Close() && written;
  }

  std::unique_ptr<ISourceReading> m_reading;
  CBatchOperator& m_frame;
  const CliOptions& m_options;
};

}  // namespace

RunServicesFactory TellingLeftOutRows(RunServicesFactory services, CBatchOperator& frame,
                                      const CliOptions& options) {
  return [services = std::move(services), &frame, &options](IOperator& window) {
    RunServices made = services(window);
    made.reading = std::make_unique<CTellingReading>(std::move(made.reading), frame, options);
    return made;
  };
}

}  // namespace fenwara::cli
