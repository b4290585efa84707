/*
 * Runs the whole conversion against fakes and compares what happened, in order, with a written
 * list. The scripted operator holds the events, and the fake reading and generation write into
 * that same list, so a dialog, a progress bar and a database read can be ordered against one
 * another. A table of cases covers the branches where a run can end; the single tests after it
 * look at message texts, the stop at the categories, the timetable's lifetime and escaping
 * exceptions.
 */
#include "app/run_flow.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/category_trains.h"
#include "support/scripted_operator.h"
#include "text/cp1252.h"

namespace fenwara {
namespace {

using testing::ScriptedOperator;

// A reading that records its calls and fills the timetable with one category. A complete read
// asks the categories check after its train headers, as the real one does, and stops on a no;
// what the check answered is kept. A read that is not opened fails at its opening.
class FakeReading : public ISourceReading {
 public:
  // The frame is held by reference and must outlive the reading; the tests declare it first.
  explicit FakeReading(ScriptedOperator& frame, SourceReadResult result)
      : m_frame(frame), m_result(std::move(result)) {}
  MaybeFailure Open(const std::string& path) override {
    m_frame.events.push_back("read:" + path);
    if (!m_result.opened) {
      return EngineFailure(FailureKind::OpenDatabase, "non si apre");
    }
    return std::nullopt;
  }
  StepsResult ReadSteps(CTimetable& timetable, const CategoriesCheck& categoriesCheck) override {
    // Filled before the check is asked, so the operator already sees "Regionale", and filled for
    // an incomplete read too, so that the parameters step has a category to work with.
    testing::AddCategoryTrains(timetable, {"Regionale"});
    StepsResult steps;
    // An incomplete read skips the question, as does an empty check, which could not be called.
    if (m_result.complete && categoriesCheck) {
      answers.push_back(categoriesCheck(timetable));
      // Stopping returns before the completeness and the left-out rows are copied into the result.
      if (!answers.back()) {
        m_frame.events.emplace_back("stopped");
        steps.stoppedWithCategories = true;
        return steps;
      }
    }
    steps.complete = m_result.complete;
    steps.leftOut = m_result.leftOut;
    return steps;
  }
  MaybeFailure Close() override { return std::nullopt; }
  // None of the expected lists contains "shutdown", so a RunConversion that shut the engine down
  // itself would fail the comparisons.
  void ShutdownEngine() override { m_frame.events.emplace_back("shutdown"); }

  std::vector<bool> answers;

 private:
  ScriptedOperator& m_frame;
  SourceReadResult m_result;
};

class FakeGeneration : public ICommunicationGeneration {
 public:
  // A result of 1 means success; with any other value Generate returns a write failure.
  FakeGeneration(ScriptedOperator& frame, int result) : m_frame(frame), m_result(result) {}
  MaybeFailure Generate(const std::string& folder, const CTimetable& timetable,
                        OtherTrains otherTrains) override {
    // For example "generate:/out,included,1": the folder, what becomes of the other trains, and
    // the number of passenger categories. That last figure shows whether the changes made in the
    // parameters step reached the writers.
    m_frame.events.push_back(
        "generate:" + folder + "," +
        std::string(otherTrains == OtherTrains::Included ? "included" : "left out") + "," +
        std::to_string(timetable.PassengerCategories().size()));
    if (m_result == 1) {
      return std::nullopt;
    }
    // The event is already recorded at this point, so a failed generation still shows in the list
    // as attempted.
    Failure failure;
    failure.kind = FailureKind::WriteFailed;
    failure.path = folder + "/RT_PROTO.TXT";
    return failure;
  }

 private:
  ScriptedOperator& m_frame;
  int m_result;
};

// Stands in for an operator who confirms the parameters dialog. Clearing first leaves exactly one
// passenger category whatever was there before, which is the 1 at the end of the "generate:"
// event.
std::optional<RunParameters> ConfirmWithRegionale(CTimetable& timetable) {
  timetable.ClearPassengerCategories();
  timetable.AddPassengerCategory("Regionale");
  return RunParameters{NumberChanges::Handled, OtherTrains::Included};
}

// What the operator sees of each phase.
std::vector<std::string> Phases(std::initializer_list<std::vector<std::string>> phases) {
  // Joins the phases into one flat list, keeping their order: {"params"} followed by {"message",
  // "close"} gives "params", "message", "close".
  std::vector<std::string> events;
  for (const std::vector<std::string>& phase : phases) {
    events.insert(events.end(), phase.begin(), phase.end());
  }
  return events;
}
// The read lies between "bar+" and "bar-": the progress bar is up before the database is opened
// and gone before the parameters are asked for.
const std::vector<std::string> kChosenAndRead = {"open", "repaint", "bar+", "read:/data/orario.mdb",
                                                 "bar-"};
// The folder, the number-change notice, and the writers with their bar.
const std::vector<std::string> kGenerated = {
    "save", "repaint", "message", "bar+", "generate:/out,included,1", "bar-"};
// The second "message" is the error, shown while the bar is still up. After a success the bar goes
// first and the closing message follows, which is why that message is not part of kGenerated.
const std::vector<std::string> kGenerationFailed = {
    "save", "repaint", "message", "bar+", "generate:/out,included,1", "message", "bar-"};

// The expected texts are written in UTF-8 and converted, because the operator receives code page
// 1252 and the comparison is byte for byte.
const std::string kSourceNotChosen = text::Cp1252FromUtf8(
    "ATTENZIONE: non è stata selezionata la banca dati TAVIR da convertire\nnel formato "
    "Quorvex.\n\nNon è possibile completare l'elaborazione");
const std::string kSucceeded = text::Cp1252FromUtf8(
    "La generazione della comunicazione degli orari ferroviari\nnel formato Quorvex è terminata "
    "con successo.\n\nLa comunicazione può essere inviata all'Osservatorio Trasporti\ndella "
    "Regione Lendra");
// Must stay distinct from kSucceeded: it is what tells the operator not to send files made from a
// partial read.
const std::string kIncomplete = text::Cp1252FromUtf8(
    "La generazione della comunicazione degli orari ferroviari\nnel formato Quorvex è terminata, "
    "ma la lettura della banca dati TAVIR\nnon è stata completa.\n\nLa comunicazione è "
    "incompleta e non deve essere inviata\nall'Osservatorio Trasporti della Regione Lendra");

// One way through the run: what the operator and the fakes answer, then the outcome and the events
// that must result. A false chooseSource or confirmParams leaves that answer unscripted, which the
// run sees as a cancelled dialog.
struct RunCase {
  const char* name;
  bool chooseSource;
  SourceReadResult read;
  bool confirmParams;
  int generationResult;
  RunOutcome outcome;
  std::vector<std::string> events;
};

// How the case reads in test names and failure messages.
void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name;
}

class RunFlowBranches : public ::testing::TestWithParam<RunCase> {};

// Runs one row of the table. The window must be closed on every branch, so that check stands here
// and not in the rows.
TEST_P(RunFlowBranches, StepsRunInTheirFixedOrderAndStopWhereTheyMust) {
  const RunCase& c = GetParam();
  ScriptedOperator frame;
  if (c.chooseSource) {
    frame.sourceAnswers.push_back("/data/orario.mdb");
  }
  if (c.confirmParams) {
    frame.parameters = ConfirmWithRegionale;
  }
  // Scripted even for the cases that end earlier: a run that wrongly went on would find an answer
  // and betray itself with a "save" event.
  frame.folderAnswers.push_back("/out");
  FakeReading reading(frame, c.read);
  FakeGeneration generation(frame, c.generationResult);

  EXPECT_EQ(RunConversion(frame, reading, generation), c.outcome);
  EXPECT_EQ(frame.events, c.events);
  EXPECT_TRUE(frame.windowClosed);
}

// The two flags are opened and complete: kPartial opens but does not read everything, kFailed does
// not open at all.
const SourceReadResult kComplete{true, true};
const SourceReadResult kPartial{true, false};
const SourceReadResult kFailed{false, false};

// Cancelling the parameters gives the same events after a complete and an incomplete read, so only
// the outcome tells those two rows apart. A failed generation gives the same outcome for both. The
// row names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Run, RunFlowBranches,
    ::testing::Values(
        RunCase{"SourceCancelled",
                false,
                kComplete,
                true,
                1,
                RunOutcome::SourceNotChosen,
                {"open", "message", "close"}},
        RunCase{"ReadFailed",
                true,
                kFailed,
                true,
                1,
                RunOutcome::ReadFailed,
                {"open", "repaint", "bar+", "read:/data/orario.mdb", "message", "bar-", "close"}},
        RunCase{"ParamsCancelled", true, kComplete, false, 1, RunOutcome::ParametersCancelled,
                Phases({kChosenAndRead, {"params", "close"}})},
        RunCase{"GenerationFailed", true, kComplete, true, 0, RunOutcome::GenerationNotCompleted,
                Phases({kChosenAndRead, {"params"}, kGenerationFailed, {"close"}})},
        RunCase{"Success", true, kComplete, true, 1, RunOutcome::Completed,
                Phases({kChosenAndRead, {"params"}, kGenerated, {"message", "close"}})},
        RunCase{"IncompleteRead", true, kPartial, true, 1, RunOutcome::CompletedFromIncompleteRead,
                Phases({kChosenAndRead, {"params"}, kGenerated, {"message", "close"}})},
        RunCase{"IncompleteReadParamsCancelled", true, kPartial, false, 1,
                RunOutcome::ParametersCancelledAfterIncompleteRead,
                Phases({kChosenAndRead, {"params", "close"}})},
        RunCase{"IncompleteReadGenerationFailed", true, kPartial, true, 0,
                RunOutcome::GenerationNotCompleted,
                Phases({kChosenAndRead, {"params"}, kGenerationFailed, {"close"}})}),
    [](const ::testing::TestParamInfo<RunCase>& param) { return param.param.name; });

// The desktop program is asked nothing new once the categories are known: the default answer
// goes on, and the run shows the same texts in the same order as a run never asked.
TEST(RunFlow, AnOperatorThatKeepsTheDefaultGoesOnPastTheCategories) {
  ScriptedOperator frame;
  frame.sourceAnswers.push_back("/data/orario.mdb");
  frame.folderAnswers.push_back("/out");
  frame.parameters = ConfirmWithRegionale;
  FakeReading reading(frame, kComplete);
  FakeGeneration generation(frame, 1);
  EXPECT_EQ(RunConversion(frame, reading, generation), RunOutcome::Completed);
  // Exactly one entry: the check was asked once, and the operator's default answer was yes.
  EXPECT_EQ(reading.answers, std::vector<bool>{true});
  EXPECT_EQ(frame.events, Phases({kChosenAndRead, {"params"}, kGenerated, {"message", "close"}}));
  // The first message is the number-change notice, so the final one is at index 1; the assertion
  // keeps that index in range.
  ASSERT_EQ(frame.messages.size(), 2u);
  EXPECT_EQ(frame.messages[1].text, kSucceeded);
}

// An operator that answers once the categories are known (the batch converter's listing, or a
// category it refuses) ends the run there: no dialog, no files, no message of the run's own.
class CategoriesAnsweringOperator : public ScriptedOperator {
 public:
  // Records the categories it is shown, then refuses. The names are joined without a separator,
  // which is enough for the single one the fake reading adds.
  bool GoOnWithCategories(const CTimetable& timetable) override {
    std::string seen = "categories:";
    for (const std::string& category : timetable.Categories()) {
      seen += category;
    }
    events.push_back(seen);
    return false;
  }
};

TEST(RunFlow, AnOperatorThatStopsAtTheCategoriesEndsTheRunWithoutParametersOrFiles) {
  CategoriesAnsweringOperator frame;
  frame.sourceAnswers.push_back("/data/orario.mdb");
  // The folder and the parameters are scripted although they must not be used: "save" and "params"
  // are then missing because the run stopped, not for want of an answer.
  frame.folderAnswers.push_back("/out");
  frame.parameters = ConfirmWithRegionale;
  FakeReading reading(frame, kComplete);
  FakeGeneration generation(frame, 1);
  EXPECT_EQ(RunConversion(frame, reading, generation), RunOutcome::StoppedWithCategories);
  // "bar-" comes after "stopped": the progress bar is taken down on this early way out too, before
  // the window closes.
  EXPECT_EQ(frame.events,
            (std::vector<std::string>{"open", "repaint", "bar+", "read:/data/orario.mdb",
                                      "categories:Regionale", "stopped", "bar-", "close"}));
  EXPECT_TRUE(frame.messages.empty());
}

TEST(RunFlow, CancelledSourceShowsTheThreePieceError) {
  // No source is scripted, which counts as cancelling the open dialog.
  ScriptedOperator frame;
  FakeReading reading(frame, kComplete);
  FakeGeneration generation(frame, 1);
  RunConversion(frame, reading, generation);
  ASSERT_EQ(frame.messages.size(), 1u);
  EXPECT_EQ(frame.messages[0].text, kSourceNotChosen);
  EXPECT_EQ(frame.messages[0].icon, MessageIcon::Error);
  EXPECT_EQ(frame.messages[0].caption, "");  // the application title
}

// Rows the read left out because a key has no match change no message: the desktop program
// leaves them out silently.
TEST(RunFlow, FinalMessageTellsACompleteReadFromAnIncompleteOne) {
  const LeftOutRows leftOut = {{LeftOutCause::TrainCategory, "2302", "XX"},
                               {LeftOutCause::TransitStation, "2301", "ZZ"}};
  // Each completeness is tried with and without left-out rows, four reads in all, and the expected
  // message depends on the completeness alone.
  for (const SourceReadResult& read :
       {SourceReadResult{true, true}, SourceReadResult{true, false},
        SourceReadResult{true, true, leftOut}, SourceReadResult{true, false, leftOut}}) {
    const bool complete = read.complete;
    ScriptedOperator frame;
    frame.sourceAnswers.push_back("/data/orario.mdb");
    frame.folderAnswers.push_back("/out");
    frame.parameters = ConfirmWithRegionale;
    FakeReading reading(frame, read);
    FakeGeneration generation(frame, 1);
    RunConversion(frame, reading, generation);
    ASSERT_EQ(frame.messages.size(), 2u);  // the number-change notice first
    EXPECT_EQ(frame.messages[1].text, complete ? kSucceeded : kIncomplete);
    EXPECT_EQ(frame.messages[1].icon, complete ? MessageIcon::Information : MessageIcon::Warning);
    EXPECT_EQ(frame.messages[1].caption, "");
  }
}

// The timetable must outlive the main window: an operator that reads it while the window
// closes would read freed memory otherwise (the sanitizer build catches that).
class TimetableWatchingOperator : public ScriptedOperator {
 public:
  // Points at the run's own timetable, without owning it, from the parameters step until the
  // window closes.
  CTimetable* seen = nullptr;
  std::size_t categoriesAtClose = 0;
  std::optional<RunParameters> ChooseParameters(CTimetable& timetable) override {
    seen = &timetable;
    return ConfirmWithRegionale(timetable);
  }
  void Finish() override {
    ScriptedOperator::Finish();
    // If the parameters step was never reached this stays 0, and the test, which expects 1, fails
    // instead of passing for the wrong reason.
    categoriesAtClose = seen != nullptr ? seen->Categories().size() : 0;
  }
};

TEST(RunFlow, TimetableIsStillAliveWhenTheWindowCloses) {
  TimetableWatchingOperator frame;
  frame.sourceAnswers.push_back("/data/orario.mdb");
  FakeReading reading(frame, kComplete);
  FakeGeneration generation(frame, 1);
  RunConversion(frame, reading, generation);
  // The one category is the "Regionale" added by the fake reading; confirming the parameters
  // changes only the passenger categories.
  EXPECT_EQ(frame.categoriesAtClose, 1u);
}

// Whatever a step lets escape, not only a lack of memory, ends the run with a message of the
// run's own (never the exception's text, never the program's abort) and the window closed.
class ThrowingReading : public ISourceReading {
 public:
  // Takes a function rather than an exception object, so that a test can throw a value of any
  // type.
  explicit ThrowingReading(std::function<void()> fail) : m_fail(std::move(fail)) {}
  MaybeFailure Open(const std::string&) override {
    m_fail();
    return std::nullopt;
  }
  StepsResult ReadSteps(CTimetable&, const CategoriesCheck&) override { return {}; }
  MaybeFailure Close() override { return std::nullopt; }
  void ShutdownEngine() override {}

 private:
  std::function<void()> m_fail;
};

TEST(RunFlow, AnUnexpectedExceptionEndsTheRunWithItsMessage) {
  const std::string expected = text::Cp1252FromUtf8(
      "Errore imprevisto: l'elaborazione è stata interrotta.\n\nLa comunicazione non è stata "
      "generata o è incompleta\ne non deve essere inviata all'Osservatorio Trasporti della "
      "Regione Lendra");
  // The last one throws a plain int, which a handler for std::exception alone would let through.
  const std::vector<std::function<void()>> failures = {
      [] { throw std::runtime_error("something English"); },
      [] { throw std::out_of_range("index"); },
      [] { throw 42; },
  };
  for (const auto& failure : failures) {
    ScriptedOperator frame;
    frame.sourceAnswers.push_back("/data/orario.mdb");
    ThrowingReading reading(failure);
    FakeGeneration generation(frame, 1);
    EXPECT_EQ(RunConversion(frame, reading, generation), RunOutcome::Failed);
    // Exactly one message: the run's own text, with nothing of "something English" or "index"
    // shown beside it.
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0].text, expected);
    EXPECT_EQ(frame.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(frame.windowClosed);
  }
}

}  // namespace
}  // namespace fenwara
