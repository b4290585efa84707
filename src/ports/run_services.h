#pragma once

#include <functional>
#include <string>

#include "ports/failure.h"
#include "ports/left_out_rows.h"
#include "ports/run_operator.h"

namespace fenwara {

class CTimetable;

// Called once the train headers are read whole and the period is one the files can be built
// on (the categories cannot change after that); false stops the read there.
using CategoriesCheck = std::function<bool(const CTimetable& timetable)>;

struct StepsResult {
  // The step that failed, and why; the steps after it did not run.
  MaybeFailure failure;
  // Every step succeeded; false also when a step stopped on an empty result or the period read
  // is no period.
  bool complete = false;
  // The rows the steps that ran left out because a key has no match.
  LeftOutRows leftOut{};
  // The read ended after the train headers on the check's word; nothing after them was read.
  bool stoppedWithCategories = false;
};

// The reading of the source database as the run flow drives it: open, the steps, close. Its
// stages are shown through the progress it was made with.
class ISourceReading {
 public:
  virtual ~ISourceReading() = default;
  virtual MaybeFailure Open(const std::string& path) = 0;
  // The four steps in their order, stopping at the first that fails. An empty check lets every
  // step run.
  virtual StepsResult ReadSteps(CTimetable& timetable, const CategoriesCheck& categoriesCheck) = 0;
  // Also stops what the steps left unread.
  virtual MaybeFailure Close() = 0;
  // Releases the database engine and anything it still holds; called once at exit.
  virtual void ShutdownEngine() = 0;
};

// The writing of the communication's files into a folder: all of them replace the folder's
// files together, once all are complete, or none does. Its stages are shown through the
// progress it was made with.
class ICommunicationGeneration {
 public:
  virtual ~ICommunicationGeneration() = default;
  virtual MaybeFailure Generate(const std::string& folder, const CTimetable& timetable,
                                OtherTrains otherTrains) = 0;
};

}  // namespace fenwara
