#pragma once

#include <optional>
#include <string>

#include "ports/left_out_rows.h"
#include "ports/notice.h"
#include "ports/progress.h"

namespace fenwara {

class CTimetable;

// How the other trains' numbers changing along the route are written.
enum class NumberChanges { Ignored, Handled };
// Whether trains outside the passenger-service categories are written.
enum class OtherTrains { Included, LeftOut };

struct RunParameters {
  NumberChanges numberChanges = NumberChanges::Ignored;
  OtherTrains otherTrains = OtherTrains::LeftOut;

  bool operator==(const RunParameters&) const = default;
};

// Everything the run asks of the person it runs for, in that person's terms. The desktop
// program answers with its window and dialogs, the batch converter from its command line, the
// tests from a script. Texts are code page 1252 bytes, paths native paths.
class IOperator : public IProgress {
 public:
  // The database to read; nothing when the operator gave up choosing.
  virtual std::optional<std::string> ChooseSource() = 0;
  // The window drawn again whole before the call returns, after a dialog closed over it.
  virtual void Redraw() = 0;
  // The progress bar of a long phase appears, and goes once the phase and its message are over.
  virtual void StartProgress() = 0;
  virtual void EndProgress() = 0;
  // Shows the message and returns once the operator has seen it.
  virtual void Tell(const Notice& notice) = 0;
  // Once the train headers are read whole, the period before them being one the files can be
  // built on: the categories are known, the contracts and transits (most of the read) are
  // still to come. Whether the run goes on; when not, it ends with nothing more read or written.
  virtual bool GoOnWithCategories(const CTimetable& /*timetable*/) { return true; }
  // The rows the read left out because a key of theirs has no match; whether the run goes on.
  virtual bool GoOnAfterLeftOut(const LeftOutRows& /*rows*/) { return true; }
  // Whether the run goes on to the parameters and the files after a read that was not complete
  // (a step failed, or the period read is no period).
  virtual bool GoOnAfterIncompleteRead() { return true; }
  // The passenger-service categories (put into the timetable) and the treatment of the other
  // trains; nothing when the operator cancelled.
  virtual std::optional<RunParameters> ChooseParameters(CTimetable& timetable) = 0;
  // The folder the files go to; nothing when the operator cancelled.
  virtual std::optional<std::string> ChooseOutputFolder() = 0;
  // The run is over: the window closes before the call returns.
  virtual void Finish() = 0;
};

}  // namespace fenwara
