#pragma once

#include <functional>
#include <string>

#include "frame/left_out_rows.h"

namespace fenwara {

class CTimetable;

struct SourceReadResult {
  // 1 when the database was opened and closed again, 0 when either failed (after its message).
  int result = 0;
  // Every extraction step succeeded; false also when a step stopped on an empty result.
  bool complete = false;
  // The rows the steps that ran left out because a key has no match. The files are made
  // without them either way; only the batch converter tells them.
  LeftOutRows leftOut{};
  // The read ended after the train headers, on the word of the check it was given; nothing after
  // them was read, and complete is false.
  bool stoppedWithCategories = false;
};

// Called by the reading once the train headers are read whole and the period is one the files
// can be built on (the categories cannot change after that); false stops the read there.
using CategoriesCheck = std::function<bool(const CTimetable& timetable)>;

// The reading step as the run flow sees it.
class ISourceReading {
 public:
  virtual ~ISourceReading() = default;
  // An empty check lets every step run.
  virtual SourceReadResult ReadSourceDatabase(const std::string& path, CTimetable& timetable,
                                              const CategoriesCheck& categoriesCheck) = 0;
  // Releases the database engine and anything it still holds; called once at exit.
  virtual void ShutdownEngine() = 0;
};

// The generation step as the run flow sees it.
class ICommunicationGeneration {
 public:
  virtual ~ICommunicationGeneration() = default;
  // 1 when all eight files were written; 0 when the folder choice was cancelled or a writer
  // failed (after its message).
  virtual int GenerateCommunication(const CTimetable& timetable, int numberChangeMode,
                                    int nonPassengerMode) = 0;
};

}  // namespace fenwara
