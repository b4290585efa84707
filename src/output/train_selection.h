#pragma once

#include "model/timetable.h"
#include "ports/run_operator.h"

namespace fenwara::output {

// How the writers of the train files treat a train under the operator's choice.
enum class TrainTreatment {
  LeftOut,        // not a passenger-service train, and those are to be ignored
  NotContracted,  // written, without contract
  Contracted,     // a passenger-service train with contract parameters
};

inline TrainTreatment TreatmentOf(const CTimetable& timetable, const CTrain& train,
                                  OtherTrains otherTrains) {
  if (timetable.IsPassengerCategory(train.Category())) {
    return train.Contract() ? TrainTreatment::Contracted : TrainTreatment::NotContracted;
  }
  return otherTrains == OtherTrains::LeftOut ? TrainTreatment::LeftOut
                                             : TrainTreatment::NotContracted;
}

}  // namespace fenwara::output
