#include "cli/converting_operator.h"

#include <filesystem>

#include "app/category_order.h"
#include "app/run_texts.h"
#include "cli/cli_texts.h"
#include "model/timetable.h"
#include "text/cp1252.h"

namespace fenwara::cli {

std::optional<std::string> CConvertingOperator::ChooseOutputFolder() {
  std::string folder = m_options.outputDir;
  while (folder.size() > 1 && folder.back() == '/') {
    folder.pop_back();
  }
  // A folder named on the command line is made when missing, parents included, as other
  // converters do. When that fails, creating the first file fails and says so with the path.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

void CConvertingOperator::UsageError(const std::string& utf8Text, const CTimetable& timetable) {
  EndProgressLine();
  std::string text =
      std::string(kErrorLabel) + " " + utf8Text + "\n" + texts::CategoriesPresent() + "\n";
  m_terminal.WriteOwnText(text);
  for (const std::string& category : SortedForDisplay(timetable.Categories())) {
    m_terminal.WriteOwnText("  ");
    m_terminal.WriteProgramText(category);
    m_terminal.WriteOwnText("\n");
  }
  m_terminal.Flush();
  m_usageError = true;
}

bool CConvertingOperator::GoOnAfterIncompleteRead() {
  if (m_options.writeIncomplete) {
    return true;
  }
  EndProgressLine();
  m_terminal.WriteOwnText(std::string(kErrorLabel) + " " +
                          texts::IncompleteReadNothingWritten(m_options.outputDir) + "\n");
  m_terminal.Flush();
  return false;
}

// The categories are final once the train headers are read: a category the command line gets
// wrong is told before the contracts and transits are read.
bool CConvertingOperator::GoOnWithCategories(const CTimetable& timetable) {
  return ChosenCategories(timetable).has_value();
}

std::optional<std::vector<std::string>> CConvertingOperator::ChosenCategories(
    const CTimetable& timetable) {
  std::vector<std::string> chosen;
  for (const std::string& typed : m_options.passengerCategories) {
    const std::string category = text::Cp1252FromUtf8(typed);
    bool known = false;
    for (const std::string& present : timetable.Categories()) {
      known = known || present == category;
    }
    if (!known && ErrorSeen()) {
      // The read stopped with an error: what it found is no list to judge a category by.
      EndProgressLine();
      m_terminal.WriteOwnText(std::string(kErrorLabel) + " " + texts::CategoryNotVerifiable(typed) +
                              "\n");
      m_terminal.Flush();
      return std::nullopt;
    }
    if (!known) {
      UsageError(texts::UnknownCategory(typed), timetable);
      return std::nullopt;
    }
    for (const std::string& earlier : chosen) {
      if (text::EqualIgnoringCaseCp1252(earlier, category)) {
        UsageError(texts::RepeatedCategory(typed), timetable);
        return std::nullopt;
      }
    }
    chosen.push_back(category);
  }
  return chosen;
}

std::optional<RunParameters> CConvertingOperator::ChooseParameters(CTimetable& timetable) {
  const std::optional<std::vector<std::string>> chosen = ChosenCategories(timetable);
  if (!chosen) {
    return std::nullopt;
  }

  RunParameters result;
  result.numberChanges =
      m_options.splitNumberChanges ? NumberChanges::Handled : NumberChanges::Ignored;
  result.otherTrains = m_options.includeNonPassenger ? OtherTrains::Included : OtherTrains::LeftOut;

  // As the dialog does: the list enters the timetable in its sorted order, also when the
  // choice is then refused.
  timetable.ClearPassengerCategories();
  for (const std::string& category : SortedForDisplay(*chosen)) {
    timetable.AddPassengerCategory(category);
  }
  if (timetable.PassengerCategories().empty() && result.otherTrains == OtherTrains::LeftOut) {
    Tell(fenwara::texts::PassengerChoiceRejected());
    m_usageError = true;
    return std::nullopt;
  }
  return result;
}

}  // namespace fenwara::cli
