#include "app/run_flow.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/scripted_operator.h"
#include "text/cp1252.h"

namespace fenwara {
namespace {

using testing::ScriptedOperator;

// A reading step that records its calls and fills the timetable with one category. A complete
// read asks the categories check after its train headers, as the real one does, and stops on a
// no; what the check answered is kept.
class FakeReading : public ISourceReading {
 public:
  explicit FakeReading(ScriptedOperator& frame, SourceReadResult result)
      : m_frame(frame), m_result(result) {}
  SourceReadResult ReadSourceDatabase(const std::string& path, CTimetable& timetable,
                                      const CategoriesCheck& categoriesCheck) override {
    m_frame.events.push_back("read:" + path);
    timetable.AddTrain({.number = 1,
                        .category = "Regionale",
                        .validFrom = {2019, 12, 15},
                        .validTo = {2020, 6, 13},
                        .vector = "1",
                        .originCode = "A",
                        .destinationCode = "B",
                        .originName = "A",
                        .destinationName = "B"});
    if (m_result.complete && categoriesCheck) {
      answers.push_back(categoriesCheck(timetable));
      if (!answers.back()) {
        m_frame.events.emplace_back("stopped");
        return {1, false, {}, true};
      }
    }
    return m_result;
  }
  void ShutdownEngine() override { m_frame.events.emplace_back("shutdown"); }

  std::vector<bool> answers;

 private:
  ScriptedOperator& m_frame;
  SourceReadResult m_result;
};

class FakeGeneration : public ICommunicationGeneration {
 public:
  FakeGeneration(ScriptedOperator& frame, int result) : m_frame(frame), m_result(result) {}
  int GenerateCommunication(const CTimetable& timetable, int numberChangeMode,
                            int nonPassengerMode) override {
    m_frame.events.push_back("generate:" + std::to_string(numberChangeMode) + "," +
                             std::to_string(nonPassengerMode) + "," +
                             std::to_string(timetable.PassengerCategories().size()));
    return m_result;
  }

 private:
  ScriptedOperator& m_frame;
  int m_result;
};

ParamsDialogResult ConfirmWithRegionale(CTimetable& timetable) {
  timetable.ClearPassengerCategories();
  timetable.AddPassengerCategory("Regionale");
  return {true, 1, 0};
}

const std::string kSourceNotChosen = text::Cp1252FromUtf8(
    "ATTENZIONE: non è stata selezionata la banca dati TAVIR da convertire\nnel formato "
    "Quorvex.\n\nNon è possibile completare l'elaborazione");
const std::string kSucceeded = text::Cp1252FromUtf8(
    "La generazione della comunicazione degli orari ferroviari\nnel formato Quorvex è terminata "
    "con successo.\n\nLa comunicazione può essere inviata all'Osservatorio Trasporti\ndella "
    "Regione Lendra");
const std::string kIncomplete = text::Cp1252FromUtf8(
    "La generazione della comunicazione degli orari ferroviari\nnel formato Quorvex è terminata, "
    "ma la lettura della banca dati TAVIR\nnon è stata completa.\n\nLa comunicazione è "
    "incompleta e non deve essere inviata\nall'Osservatorio Trasporti della Regione Lendra");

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

TEST_P(RunFlowBranches, StepsRunInTheirFixedOrderAndStopWhereTheyMust) {
  const RunCase& c = GetParam();
  ScriptedOperator frame;
  if (c.chooseSource) {
    frame.openFileAnswers.push_back("/data/orario.mdb");
  }
  if (c.confirmParams) {
    frame.paramsDialog = ConfirmWithRegionale;
  }
  FakeReading reading(frame, c.read);
  FakeGeneration generation(frame, c.generationResult);

  EXPECT_EQ(RunConversion(frame, reading, generation), c.outcome);
  EXPECT_EQ(frame.events, c.events);
  EXPECT_TRUE(frame.windowClosed);
}

const SourceReadResult kComplete{1, true};
const SourceReadResult kPartial{1, false};
const SourceReadResult kFailed{0, false};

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
                {"open", "repaint", "read:/data/orario.mdb", "close"}},
        RunCase{"ParamsCancelled",
                true,
                kComplete,
                false,
                1,
                RunOutcome::ParametersCancelled,
                {"open", "repaint", "read:/data/orario.mdb", "params", "close"}},
        RunCase{"GenerationFailed",
                true,
                kComplete,
                true,
                0,
                RunOutcome::GenerationNotCompleted,
                {"open", "repaint", "read:/data/orario.mdb", "params", "generate:1,0,1", "close"}},
        RunCase{"Success",
                true,
                kComplete,
                true,
                1,
                RunOutcome::Completed,
                {"open", "repaint", "read:/data/orario.mdb", "params", "generate:1,0,1", "message",
                 "close"}},
        RunCase{"IncompleteRead",
                true,
                kPartial,
                true,
                1,
                RunOutcome::CompletedFromIncompleteRead,
                {"open", "repaint", "read:/data/orario.mdb", "params", "generate:1,0,1", "message",
                 "close"}},
        RunCase{"IncompleteReadParamsCancelled",
                true,
                kPartial,
                false,
                1,
                RunOutcome::ParametersCancelledAfterIncompleteRead,
                {"open", "repaint", "read:/data/orario.mdb", "params", "close"}},
        RunCase{"IncompleteReadGenerationFailed",
                true,
                kPartial,
                true,
                0,
                RunOutcome::GenerationNotCompleted,
                {"open", "repaint", "read:/data/orario.mdb", "params", "generate:1,0,1", "close"}}),
    [](const ::testing::TestParamInfo<RunCase>& param) { return param.param.name; });

// The desktop program is asked nothing new once the categories are known: the default answer
// goes on, and the run shows the same texts in the same order as a run never asked.
TEST(RunFlow, AnOperatorThatKeepsTheDefaultGoesOnPastTheCategories) {
  ScriptedOperator frame;
  frame.openFileAnswers.push_back("/data/orario.mdb");
  frame.paramsDialog = ConfirmWithRegionale;
  FakeReading reading(frame, kComplete);
  FakeGeneration generation(frame, 1);
  EXPECT_EQ(RunConversion(frame, reading, generation), RunOutcome::Completed);
  EXPECT_EQ(reading.answers, std::vector<bool>{true});
  EXPECT_EQ(frame.events,
            (std::vector<std::string>{"open", "repaint", "read:/data/orario.mdb", "params",
                                      "generate:1,0,1", "message", "close"}));
  ASSERT_EQ(frame.messages.size(), 1u);
  EXPECT_EQ(frame.messages[0].text, kSucceeded);
}

// An operator that answers once the categories are known (the batch converter's listing, or a
// category it refuses) ends the run there: no dialog, no files, no message of the run's own.
class CategoriesAnsweringOperator : public ScriptedOperator {
 public:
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
  frame.openFileAnswers.push_back("/data/orario.mdb");
  frame.paramsDialog = ConfirmWithRegionale;
  FakeReading reading(frame, kComplete);
  FakeGeneration generation(frame, 1);
  EXPECT_EQ(RunConversion(frame, reading, generation), RunOutcome::StoppedWithCategories);
  EXPECT_EQ(frame.events, (std::vector<std::string>{"open", "repaint", "read:/data/orario.mdb",
                                                    "categories:Regionale", "stopped", "close"}));
  EXPECT_TRUE(frame.messages.empty());
}

TEST(RunFlow, SourceDialogAsksForAJetDatabaseWithEmptyName) {
  ScriptedOperator frame;
  FakeReading reading(frame, kComplete);
  FakeGeneration generation(frame, 1);
  RunConversion(frame, reading, generation);
  ASSERT_EQ(frame.openRequests.size(), 1u);
  const FileDialogRequest& request = frame.openRequests[0];
  EXPECT_EQ(request.title, "Selezione del Database TAVIR di origine");
  EXPECT_EQ(request.filter, "Database JET (*.mdb; *.mde)|*.mdb; *.mde|Tutti i files (*.*)|*.*||");
  EXPECT_EQ(request.flags, 0x201804u);
  EXPECT_EQ(request.defaultExtension, "");
  EXPECT_EQ(request.initialFileName, "");
}

TEST(RunFlow, CancelledSourceShowsTheThreePieceError) {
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
  for (const SourceReadResult& read :
       {SourceReadResult{1, true}, SourceReadResult{1, false}, SourceReadResult{1, true, leftOut},
        SourceReadResult{1, false, leftOut}}) {
    const bool complete = read.complete;
    ScriptedOperator frame;
    frame.openFileAnswers.push_back("/data/orario.mdb");
    frame.paramsDialog = ConfirmWithRegionale;
    FakeReading reading(frame, read);
    FakeGeneration generation(frame, 1);
    RunConversion(frame, reading, generation);
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0].text, complete ? kSucceeded : kIncomplete);
    EXPECT_EQ(frame.messages[0].icon, complete ? MessageIcon::Information : MessageIcon::Warning);
    EXPECT_EQ(frame.messages[0].caption, "");
  }
}

// The timetable must outlive the main window: an operator that reads it while the window
// closes would read freed memory otherwise (the sanitizer build catches that).
class TimetableWatchingOperator : public ScriptedOperator {
 public:
  CTimetable* seen = nullptr;
  std::size_t categoriesAtClose = 0;
  ParamsDialogResult RunParamsDialog(CTimetable& timetable) override {
    seen = &timetable;
    return ConfirmWithRegionale(timetable);
  }
  void CloseMainWindow() override {
    ScriptedOperator::CloseMainWindow();
    categoriesAtClose = seen != nullptr ? seen->Categories().size() : 0;
  }
};

TEST(RunFlow, TimetableIsStillAliveWhenTheWindowCloses) {
  TimetableWatchingOperator frame;
  frame.openFileAnswers.push_back("/data/orario.mdb");
  FakeReading reading(frame, kComplete);
  FakeGeneration generation(frame, 1);
  RunConversion(frame, reading, generation);
  EXPECT_EQ(frame.categoriesAtClose, 1u);
}

// Whatever a step lets escape, not only a lack of memory, ends the run with a message of the
// run's own (never the exception's text, never the program's abort) and the window closed.
class ThrowingReading : public ISourceReading {
 public:
  explicit ThrowingReading(std::function<void()> fail) : m_fail(std::move(fail)) {}
  SourceReadResult ReadSourceDatabase(const std::string&, CTimetable&,
                                      const CategoriesCheck&) override {
    m_fail();
    return {};
  }
  void ShutdownEngine() override {}

 private:
  std::function<void()> m_fail;
};

TEST(RunFlow, AnUnexpectedExceptionEndsTheRunWithItsMessage) {
  const std::string expected = text::Cp1252FromUtf8(
      "Errore imprevisto: l'elaborazione è stata interrotta.\n\nLa comunicazione non è stata "
      "generata o è incompleta\ne non deve essere inviata all'Osservatorio Trasporti della "
      "Regione Lendra");
  const std::vector<std::function<void()>> failures = {
      [] { throw std::runtime_error("something English"); },
      [] { throw std::out_of_range("index"); },
      [] { throw 42; },
  };
  for (const auto& failure : failures) {
    ScriptedOperator frame;
    frame.openFileAnswers.push_back("/data/orario.mdb");
    ThrowingReading reading(failure);
    FakeGeneration generation(frame, 1);
    EXPECT_EQ(RunConversion(frame, reading, generation), RunOutcome::Failed);
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0].text, expected);
    EXPECT_EQ(frame.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(frame.windowClosed);
  }
}

}  // namespace
}  // namespace fenwara
