/*
 * Writes a fixture to a scratch file, reads it through a new engine and reader, and hands back the
 * operator's screen, the timetable and the result together, so a test can check all three after
 * the engine is gone.
 */
#pragma once

// Runs the whole reading of a fixture database against a scripted operator.

#include <memory>
#include <string>

#include "app/run_flow.h"
#include "jet/test_files.h"
#include "model/timetable.h"
#include "source/source_reader.h"
#include "source/tavir_fixture.h"
#include "support/scripted_operator.h"

namespace fenwara::testing {

struct ReadOutcome {
  ScriptedOperator screen;
  std::unique_ptr<CTimetable> timetable = std::make_unique<CTimetable>();
  SourceReadResult result;
};

inline std::unique_ptr<ReadOutcome> ReadPath(const std::string& path,
                                             jet::EngineOptions options = TestEngineOptions(),
                                             const CategoriesCheck& categoriesCheck = {}) {
  // Created before the reader, which is given the screen, so the screen outlives it.
  auto outcome = std::make_unique<ReadOutcome>();
  jet::CJetEngine engine(std::move(options));
  CSourceReader reader(outcome->screen, engine);
  outcome->result = ReadSource(outcome->screen, reader, path, *outcome->timetable, categoriesCheck);
  reader.ShutdownEngine();
  return outcome;
}

inline std::unique_ptr<ReadOutcome> ReadFixture(const TavirFixture& fixture,
                                                jet::EngineOptions options = TestEngineOptions(),
                                                const CategoriesCheck& categoriesCheck = {}) {
  // Stays in scope until ReadPath has returned, so the directory object outlasts the read.
  ScratchDir dir;
  return ReadPath(fixture.Write(dir / "tavir.mdb").string(), std::move(options), categoriesCheck);
}

}  // namespace fenwara::testing
