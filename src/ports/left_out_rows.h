#pragma once

#include <string>
#include <vector>

namespace fenwara {

// Why a row of the database never reached the timetable on a read that went on: one of its keys
// has no match (a Null key has none either). The queries' joins leave out the rows of a missing
// category, vector or station; the steps, the contract and transit rows of a train the headers
// do not hold.
enum class LeftOutCause : int {
  TrainCategory = 1,  // Treni.Classifica not in Classifica
  TrainRunningDays,   // Treni.Circola not in VettoriCircola
  TrainOrigin,        // Treni.Origine not in Stazioni
  TrainDestination,   // Treni.Destinazione not in Stazioni
  ContractStation,    // AssociazioniDr.StazioneDa or StazioneA not in Stazioni
  ContractTrain,      // no train of the contract row's key among the headers
  TransitStation,     // Transiti.Stazione not in Stazioni
  TransitTrain,       // no train of the transit row's key among the headers
};

inline constexpr LeftOutCause kLeftOutCauses[] = {
    LeftOutCause::TrainCategory,    LeftOutCause::TrainRunningDays, LeftOutCause::TrainOrigin,
    LeftOutCause::TrainDestination, LeftOutCause::ContractStation,  LeftOutCause::ContractTrain,
    LeftOutCause::TransitStation,   LeftOutCause::TransitTrain};

// One row left out, by the keys that name it for the operator; code page 1252 texts as the
// database holds them, empty for a Null.
struct LeftOutRow {
  LeftOutCause cause = LeftOutCause::TrainCategory;
  std::string train;  // the row's train number
  // The key value without a match (category, running-day vector, station code); for a row
  // whose train is missing, the row's station (a contract's StazioneDa).
  std::string value;

  bool operator==(const LeftOutRow&) const = default;
};

// In the order the read met them: step by step, each step's in the order its query gave them.
using LeftOutRows = std::vector<LeftOutRow>;

}  // namespace fenwara
