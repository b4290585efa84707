#include "check/communication_check.h"

#include <utility>

#include "check/check_texts.h"
#include "check/communication_facts.h"
#include "check/communication_folder.h"
#include "check/file_checks.h"
#include "record/communication_files.h"

namespace fenwara::check {
namespace {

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
  CheckContractSections(folder, facts, m_files[kDtoraTulma], m_files[kFoglio]);
  // Something left beside the files (a backup, an editor's copy) may be sent along by mistake.
  OtherEntries others = OtherEntriesOf(folder, CommunicationFileNames(), CFileFaults::kMaxListed);
  m_extraEntries = std::move(others.names);
  m_extraEntryCount = others.count;
}

std::uint64_t CCommunicationCheck::FaultCount() const {
  std::uint64_t count = 0;
  for (const CFileFaults& file : m_files) {
    count += file.Count();
  }
  return count;
}

std::string CCommunicationCheck::Report() const {
  std::string report;
  for (const CFileFaults& file : m_files) {
    const std::vector<std::string> listed = file.ListedLines();
    for (const std::string& line : listed) {
      report.append(line);
      report.push_back('\n');
    }
    if (file.Count() > listed.size()) {
      report.append(file.FileName() + Text(": altri ") +
                    std::to_string(file.Count() - listed.size()) + Text(" errori non elencati\n"));
    }
  }
  for (const CFileFaults& file : m_files) {
    for (const std::string& line : file.ListedNotices()) {
      report.append(line);
      report.push_back('\n');
    }
  }
  for (const std::string& name : m_extraEntries) {
    report.append(Text("avviso: ") + Quoted(Text(name)) +
                  Text(" non è uno degli otto file della comunicazione\n"));
  }
  if (m_extraEntryCount > m_extraEntries.size()) {
    report.append(Text("avviso: altri ") +
                  std::to_string(m_extraEntryCount - m_extraEntries.size()) +
                  Text(" elementi della cartella non sono file della comunicazione\n"));
  }
  for (std::size_t i = 0; i < m_files.size(); ++i) {
    const CFileFaults& file = m_files[i];
    report.append(file.FileName() + ": ");
    if (file.Missing()) {
      report.append(Text("mancante\n"));
      continue;
    }
    report.append(std::to_string(file.LinesRead()) + (i == kFoglio ? " righe, " : " record, ") +
                  FaultCountText(file.Count()) + "\n");
  }
  const std::uint64_t faults = FaultCount();
  report.append(faults == 0 ? Text("La comunicazione è conforme ai tracciati Quorvex.\n")
                            : Text("La comunicazione non è conforme ai tracciati Quorvex: ") +
                                  FaultCountText(faults) + Text(".\n"));
  return report;
}

}  // namespace fenwara::check
