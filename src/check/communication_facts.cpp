#include "check/communication_facts.h"

#include <algorithm>
#include <utility>

namespace fenwara::check {

void CommunicationFacts::IndexTrains() {
  m_bySeq.resize(trains.size());
  for (std::size_t i = 0; i < trains.size(); ++i) {
    m_bySeq[i] = static_cast<std::uint32_t>(i);
  }
  // Headers out of order were reported already; the lookup still finds every one of them. Each
  // number names one train, so the order needs no stable sort (and no buffer beside it).
  std::sort(m_bySeq.begin(), m_bySeq.end(),
            [this](std::uint32_t a, std::uint32_t b) { return trains[a].seq < trains[b].seq; });
}

TrainFacts* CommunicationFacts::FindTrain(std::int64_t seq, TrainFacts* hint) {
  if (hint != nullptr && hint->seq == seq) {
    return hint;
  }
  return const_cast<TrainFacts*>(std::as_const(*this).FindTrain(seq));
}

const TrainFacts* CommunicationFacts::FindTrain(std::int64_t seq) const {
  const std::uint32_t index = FindTrainIndex(seq);
  return index != kNoTrain ? &trains[index] : nullptr;
}

std::uint32_t CommunicationFacts::FindTrainIndex(std::int64_t seq) const {
  const auto found = std::lower_bound(m_bySeq.begin(), m_bySeq.end(), seq,
                                      [this](std::uint32_t position, std::int64_t wanted) {
                                        return trains[position].seq < wanted;
                                      });
  return found != m_bySeq.end() && trains[*found].seq == seq ? *found : kNoTrain;
}

}  // namespace fenwara::check
