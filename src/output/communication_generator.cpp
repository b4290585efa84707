/*
 * Runs the writers against one staging area and puts their files in place only when none of them
 * failed. Generate owns that area for the length of the call and lends it to the writers through
 * m_staging. RunWriters hands back the first failure, and only an empty answer leads on to Commit.
 */
#include "output/communication_generator.h"

#include <utility>

#include "output/writer_file.h"
#include "textfile/staged_files.h"

namespace fenwara {

CCommunicationGenerator::CCommunicationGenerator(IProgress& progress, DateSource today)
    : m_progress(progress), m_today(std::move(today)) {}

MaybeFailure CCommunicationGenerator::Generate(const std::string& folder,
                                               const CTimetable& timetable,
                                               OtherTrains otherTrains) {
  textfile::CStagedFiles staging(folder);
  // Clears m_staging on every way out, exceptions included. It is declared after staging and so
  // destroyed before it, which keeps the member from pointing at a destroyed object.
  struct StagingInUse {
    textfile::CStagedFiles*& in;
    ~StagingInUse() { in = nullptr; }
  } inUse{m_staging};
  m_staging = &staging;
  if (MaybeFailure failure = RunWriters(folder, timetable, otherTrains)) {
    return failure;
  }
  // Commit answers with a text only when it fails, and that text goes into the WriteFailed
  // failure.
  if (const std::optional<std::string> failed = staging.Commit()) {
    return output::FileFailureAt(FailureKind::WriteFailed, *failed);
  }
  return std::nullopt;
}

MaybeFailure CCommunicationGenerator::RunWriters(const std::string& folder,
                                                 const CTimetable& timetable,
                                                 OtherTrains otherTrains) {
  MaybeFailure failure = WriteRtProto(folder, timetable);
  // A MaybeFailure that holds something is a failure, so once one is set each later step is
  // skipped and it is returned unchanged.
  if (!failure)
    failure = WriteRtCaden(folder);
  if (!failure)
    failure = WriteRtCalen(folder, timetable);
  if (!failure)
    failure = WriteRtHdora(folder, timetable, otherTrains);
  if (!failure)
    failure = WriteRtDtora(folder, timetable, otherTrains);
  if (!failure)
    failure = WriteRtDtoraTulma(folder, timetable, otherTrains);
  if (!failure)
    failure = WriteRtPeriod(folder, timetable, otherTrains);
  if (!failure)
    failure = WriteFoglioRiepilogo(folder, timetable, otherTrains);
  return failure;
}

}  // namespace fenwara
