#pragma once

#include <string>

#include "check/communication_facts.h"
#include "check/file_faults.h"

// One check per file of the communication, called in the order the writers produce the files:
// each reads its file once, from start to end, reports into the file's faults, and leaves in
// the facts what the checks of the later files compare with.
namespace fenwara::check {

void CheckRtProto(const std::string& folder, CFileFaults& faults, CommunicationFacts& facts);
void CheckRtCaden(const std::string& folder, CFileFaults& faults);
void CheckRtCalen(const std::string& folder, CFileFaults& faults, const CommunicationFacts& facts);
void CheckRtHdora(const std::string& folder, CFileFaults& faults, CommunicationFacts& facts);
// RT_DTORA.TXT and RT_DTORA_TULMA.TXT side by side: they hold the same transits line by line.
void CheckTransitFiles(const std::string& folder, CFileFaults& dtora, CFileFaults& tulma,
                       CommunicationFacts& facts);
void CheckRtPeriod(const std::string& folder, CFileFaults& faults, CommunicationFacts& facts);
void CheckFoglioRiepilogo(const std::string& folder, CFileFaults& faults,
                          CommunicationFacts& facts);
// After all files: a train number that RT_DTORA_TULMA.TXT and the sheet agree on but its header
// does not was changed in RT_HDORA.TXT, and is reported there, at the header.
void CheckHeaderTrainNumbers(const CommunicationFacts& facts, CFileFaults& headers);
// After that: RT_DTORA_TULMA.TXT read once more, when some train's transits wrote a number other
// than its header's that the first read held back, to tell those whose header is not to blame.
void TellHeldBackTrainNumbers(const std::string& folder, CommunicationFacts& facts,
                              CFileFaults& tulma);
// After all files: RT_DTORA_TULMA.TXT read once more, each contracted train's region labels
// against the section the writers' rule gives for the sheet's INIZIO, FINE, ORA_INIZIO and
// ORA_FINE and the train's transits.
void CheckContractSections(const std::string& folder, const CommunicationFacts& facts,
                           CFileFaults& tulma, CFileFaults& sheet);

}  // namespace fenwara::check
