#include "cli/batch_operator.h"

#include <algorithm>
#include <filesystem>

#include "app/category_order.h"
#include "app/run_texts.h"
#include "cli/file_failure_texts.h"
#include "model/timetable.h"
#include "output/output_texts.h"
#include "text/cp1252.h"
#include "textfile/file_failure.h"

namespace fenwara::cli {
namespace {

// A message is labelled by what it means for the run, not by the desktop's icon. Every error
// and every warning of the reading and of the writers ends the run with a failure; the one
// warning a run can end well after is the number-change notice.
const char* LabelOf(std::string_view text, MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return kInformationLabel;
    case MessageIcon::Warning:
      return text == output::texts::NumberChangeWarning() ? kWarningLabel : kErrorLabel;
    case MessageIcon::Error:
      return kErrorLabel;
  }
  return kErrorLabel;
}

constexpr std::size_t kBarWidth = 30;
constexpr std::size_t kNarrowestBar = 10;
// " [", "] " and the widest percentage, "100%".
constexpr std::size_t kBarFrame = 2 + 2 + 4;

}  // namespace

CBatchOperator::CBatchOperator(const CliOptions& options, Terminal& terminal, std::FILE* listing)
    : m_options(options), m_terminal(terminal), m_listing(listing) {}

void CBatchOperator::ShowStatusText(std::string_view text) {
  if (m_options.quiet) {
    return;
  }
  EndProgressLine();
  m_status = text;
  m_shownPercent = -1;
  if (m_terminal.IsTerminal()) {
    m_terminal.WriteEncoded(m_terminal.FromProgramText(m_status.substr(0, LineRoom())));
    m_progressLineOpen = true;
  } else {
    m_terminal.WriteProgramText(m_status);
    m_terminal.WriteOwnText("\n");
  }
  m_terminal.Flush();
}

ProgressBarId CBatchOperator::CreateProgressBar() {
  return m_nextBar++;
}

void CBatchOperator::SetProgress(ProgressBarId, int percent) {
  if (percent == m_shownPercent) {
    return;
  }
  m_shownPercent = percent;
  if (!m_options.quiet && m_progressLineOpen) {
    DrawProgress();
  }
}

// The columns a line may fill: all but the last, where some terminals already wrap.
std::size_t CBatchOperator::LineRoom() const {
  return static_cast<std::size_t>(std::max(1, m_terminal.Columns() - 1));
}

// The status and its bar on one line that fits the terminal: the bar narrows to make room for
// the status, and a status still too long is cut (the program's texts are one byte a column).
void CBatchOperator::DrawProgress() {
  const std::size_t room = LineRoom();
  const std::size_t bar = std::clamp(
      room > m_status.size() + kBarFrame ? room - m_status.size() - kBarFrame : std::size_t{0},
      kNarrowestBar, kBarWidth);
  const std::size_t filled =
      static_cast<std::size_t>(std::clamp(m_shownPercent, 0, 100)) * bar / 100;
  std::string suffix = " [";
  suffix.append(filled, '#');
  suffix.append(bar - filled, ' ');
  suffix += "] " + std::to_string(m_shownPercent) + "%";
  if (suffix.size() > room) {
    suffix.resize(room);
  }
  // Cut to leave room for the widest percentage, so that the status stays put as it grows.
  const std::string status =
      m_status.substr(0, room > bar + kBarFrame ? room - bar - kBarFrame : 0);
  m_terminal.WriteEncoded("\r" + m_terminal.FromProgramText(status) + suffix);
  m_terminal.Flush();
}

void CBatchOperator::DestroyProgressBar(ProgressBarId) {
  EndProgressLine();
}

void CBatchOperator::EndProgressLine() {
  if (m_progressLineOpen) {
    m_terminal.WriteOwnText("\n");
    m_progressLineOpen = false;
  }
}

void CBatchOperator::ShowMessageBox(std::string_view text, MessageIcon icon,
                                    std::string_view caption) {
  const char* label = LabelOf(text, icon);
  m_errorSeen = m_errorSeen || label == kErrorLabel;
  if (m_options.quiet && label == kInformationLabel) {
    return;
  }
  WriteBlock(text, label);
  // A writer's box names the file; the reason the system gave is kept by the file layer.
  if (caption == kWritersCaption) {
    if (const std::optional<textfile::FileFailure> failure = textfile::TakeLastFailure()) {
      m_terminal.WriteOwnText(std::string(label) + " motivo: " + FileFailureReason(failure->error) +
                              "\n");
      m_terminal.Flush();
    }
  }
}

void CBatchOperator::ShowWarning(std::string_view text) {
  WriteBlock(text, kWarningLabel);
}

void CBatchOperator::ShowOwnError(const std::string& utf8Text) {
  m_errorSeen = true;
  EndProgressLine();
  m_terminal.WriteOwnText(std::string(kErrorLabel) + " " + utf8Text + "\n");
  m_terminal.Flush();
}

// Every line of the text after the label.
void CBatchOperator::WriteBlock(std::string_view text, const char* label) {
  EndProgressLine();
  std::string block;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? end : end - start);
    block += label;
    if (!line.empty()) {
      block += ' ';
      block += line;
    }
    block += '\n';
    if (end == std::string_view::npos) {
      break;
    }
    start = end + 1;
  }
  m_terminal.WriteProgramText(block);
  m_terminal.Flush();
}

std::optional<std::string> CBatchOperator::AskOpenFile(const FileDialogRequest&) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(m_options.source, error);
  return error ? m_options.source : absolute.string();
}

std::optional<std::string> CBatchOperator::AskSaveFile(const FileDialogRequest& request) {
  // The generation keeps only the folder of the chosen path.
  std::string folder = m_options.outputDir;
  while (folder.size() > 1 && folder.back() == '/') {
    folder.pop_back();
  }
  // A folder named on the command line is made when missing, parents included, as other
  // converters do. When that fails, creating the first file fails and says so with the path.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder + "/" + request.initialFileName + "." + request.defaultExtension;
}

void CBatchOperator::CloseMainWindow() {
  EndProgressLine();
}

void CBatchOperator::UsageError(const std::string& utf8Text, const CTimetable& timetable) {
  EndProgressLine();
  std::string text = std::string(kErrorLabel) + " " + utf8Text + "\nCategorie presenti:\n";
  m_terminal.WriteOwnText(text);
  for (const std::string& category : SortedForDisplay(timetable.Categories())) {
    m_terminal.WriteOwnText("  ");
    m_terminal.WriteProgramText(category);
    m_terminal.WriteOwnText("\n");
  }
  m_terminal.Flush();
  m_usageError = true;
}

bool CBatchOperator::GoOnAfterIncompleteRead() {
  // A listing of the categories writes no file and answers for itself.
  if (m_options.listCategories || m_options.writeIncomplete) {
    return true;
  }
  EndProgressLine();
  m_terminal.WriteOwnText(std::string(kErrorLabel) +
                          " la lettura della banca dati non è completa: nessun file è stato "
                          "scritto e la cartella " +
                          m_options.outputDir +
                          " è rimasta com'era (con --write-incomplete i file si scrivono "
                          "comunque)\n");
  m_terminal.Flush();
  return false;
}

// The categories are final once the train headers are read: a listing needs nothing more, and a
// category the command line gets wrong is told before the contracts and transits are read.
bool CBatchOperator::GoOnWithCategories(const CTimetable& timetable) {
  if (m_options.listCategories) {
    ListCategories(timetable);
    return false;
  }
  return ChosenCategories(timetable).has_value();
}

void CBatchOperator::ListCategories(const CTimetable& timetable) {
  EndProgressLine();
  Terminal listing(m_listing, false, m_terminal.Utf8());
  for (const std::string& category : SortedForDisplay(timetable.Categories())) {
    listing.WriteProgramText(category);
    listing.WriteOwnText("\n");
  }
  listing.Flush();
  m_categoriesListed = true;
  m_listingFailed = listing.Failed();
}

std::optional<std::vector<std::string>> CBatchOperator::ChosenCategories(
    const CTimetable& timetable) {
  std::vector<std::string> chosen;
  for (const std::string& typed : m_options.passengerCategories) {
    const std::string category = text::Cp1252FromUtf8(typed);
    bool known = false;
    for (const std::string& present : timetable.Categories()) {
      known = known || present == category;
    }
    if (!known && m_errorSeen) {
      // The read stopped with an error: what it found is no list to judge a category by.
      EndProgressLine();
      m_terminal.WriteOwnText(std::string(kErrorLabel) +
                              " le categorie della banca dati non si sono potute leggere per "
                              "intero: impossibile verificare la categoria " +
                              typed + "\n");
      m_terminal.Flush();
      return std::nullopt;
    }
    if (!known) {
      UsageError("categoria sconosciuta: " + typed, timetable);
      return std::nullopt;
    }
    for (const std::string& earlier : chosen) {
      if (text::EqualIgnoringCaseCp1252(earlier, category)) {
        UsageError("categoria ripetuta (le maiuscole non contano): " + typed, timetable);
        return std::nullopt;
      }
    }
    chosen.push_back(category);
  }
  return chosen;
}

ParamsDialogResult CBatchOperator::RunParamsDialog(CTimetable& timetable) {
  if (m_options.listCategories) {
    ListCategories(timetable);
    return {};
  }
  const std::optional<std::vector<std::string>> chosen = ChosenCategories(timetable);
  if (!chosen) {
    return {};
  }

  ParamsDialogResult result;
  result.numberChangeMode = m_options.splitNumberChanges ? 1 : 0;
  result.nonPassengerMode = m_options.includeNonPassenger ? 0 : 1;

  // As the dialog does: the list enters the timetable in its sorted order, also when the
  // choice is then refused.
  timetable.ClearPassengerCategories();
  for (const std::string& category : SortedForDisplay(*chosen)) {
    timetable.AddPassengerCategory(category);
  }
  if (timetable.PassengerCategories().empty() && result.nonPassengerMode == 1) {
    ShowMessageBox(texts::PassengerChoiceRejected(), MessageIcon::Error, {});
    m_usageError = true;
    return {};
  }
  result.confirmed = true;
  return result;
}

}  // namespace fenwara::cli
