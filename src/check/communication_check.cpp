/*
 * Checks the eight files of a communication and turns the outcome into a fault count, a text
 * report or a verdict on the folder. The constructor does the reading, handing one
 * CommunicationFacts from check to check so that later files can be compared with what earlier
 * ones established; the facts are dropped when it ends. What remains is one CFileFaults per file,
 * and FaultCount and Report work from those.
 */
#include "check/communication_check.h"

#include <algorithm>
#include <utility>

#include "check/check_texts.h"
#include "check/communication_facts.h"
#include "check/communication_folder.h"
#include "check/file_checks.h"
#include "record/communication_files.h"

namespace fenwara::check {
namespace {

// Positions in m_files, which is filled in the order of record::kCommunicationFiles: the two
// orders must agree, or faults land under another file's name.
enum FileIndex : std::size_t {
  kProto,
  kCaden,
  kCalen,
  kHdora,
  kDtora,
  kDtoraTulma,
  kPeriod,
  kFoglio
};

}  // namespace

const std::vector<std::string>& CommunicationFileNames() {
  static const std::vector<std::string> names(record::kCommunicationFiles.begin(),
                                              record::kCommunicationFiles.end());
  return names;
}

CCommunicationCheck::CCommunicationCheck(const std::string& folder) {
  for (const std::string& name : CommunicationFileNames()) {
    m_files.emplace_back(name);
  }
  CommunicationFacts facts;
  CheckRtProto(folder, m_files[kProto], facts);
  CheckRtCaden(folder, m_files[kCaden]);
  CheckRtCalen(folder, m_files[kCalen], facts);
  CheckRtHdora(folder, m_files[kHdora], facts);
  CheckTransitFiles(folder, m_files[kDtora], m_files[kDtoraTulma], facts);
  CheckRtPeriod(folder, m_files[kPeriod], facts);
  CheckFoglioRiepilogo(folder, m_files[kFoglio], facts);
  CheckHeaderTrainNumbers(facts, m_files[kHdora]);
  TellHeldBackTrainNumbers(folder, facts, m_files[kDtoraTulma]);
  // Needs the transits read and the sheet's sections gathered in facts: with either lacking it
  // returns at once and judges no label, so it cannot move ahead of the sheet's check.
  CheckContractSections(folder, facts, m_files[kDtoraTulma], m_files[kFoglio]);
  // Something left beside the files (a backup, an editor's copy) may be sent along by mistake.
  OtherEntries others = OtherEntriesOf(folder, CommunicationFileNames(), CFileFaults::kMaxListed);
  m_extraEntries = std::move(others.names);
  m_extraEntryCount = others.count;
}

// Extra entries of the folder are not added, so they leave the verdict unchanged.
std::uint64_t CCommunicationCheck::FaultCount() const {
  std::uint64_t count = 0;
  for (const CFileFaults& file : m_files) {
    count += file.Count();
  }
  return count;
}

std::string CCommunicationCheck::Report() const {
  std::string report;
  const auto appendLine = [&](const std::string& line) {
    report.append(line);
    report.push_back('\n');
  };
  for (const CFileFaults& file : m_files) {
    const std::vector<std::string> listed = file.ListedLines();
    std::for_each(listed.begin(), listed.end(), appendLine);
    // Count() can exceed what is listed: with 172 faults counted and 100 listed, the added line
    // tells of 72 more.
    if (file.Count() > listed.size()) {
      appendLine(texts::FaultsNotListed(file.FileName(), file.Count() - listed.size()));
    }
  }
  for (const CFileFaults& file : m_files) {
    const std::vector<std::string> notices = file.ListedNotices();
    std::for_each(notices.begin(), notices.end(), appendLine);
  }
  for (const std::string& name : m_extraEntries) {
    appendLine(texts::NotACommunicationFile(name));
  }
  if (m_extraEntryCount > m_extraEntries.size()) {
    appendLine(texts::MoreEntriesNotListed(m_extraEntryCount - m_extraEntries.size()));
  }
  for (std::size_t i = 0; i < m_files.size(); ++i) {
    const CFileFaults& file = m_files[i];
    if (file.Missing()) {
      appendLine(texts::MissingFileSummary(file.FileName()));
    } else if (i == kFoglio) {
      appendLine(texts::SheetSummary(file.FileName(), file.LinesRead(), file.Count()));
    } else {
      appendLine(texts::RecordFileSummary(file.FileName(), file.LinesRead(), file.Count()));
    }
  }
  appendLine(texts::Verdict(FaultCount()));
  return report;
}

FolderSoundness SoundnessOf(const std::string& folder) {
  FolderSoundness soundness{.state = StateOfFolder(folder)};
  // For any other state faults stays 0 with no check run, which is why Sound() tests the state
  // too.
  if (soundness.state == FolderState::Folder) {
    soundness.faults = CCommunicationCheck(folder).FaultCount();
  }
  return soundness;
}

}  // namespace fenwara::check
