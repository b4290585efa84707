#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ports/failure.h"
#include "textfile/staged_files.h"
#include "textfile/text_file.h"

namespace fenwara::output {

// The output file of one writer, under its fixed name in the output folder. The first failure is
// kept, with the path and the system's reason, for the writer to return.
//
// The file is written under a temporary name. With a staging shared by the writers of a
// communication it is put in place with the others when all are complete; alone, it is put in
// place when it closes whole. Either way a failure leaves what stood at its name untouched.
class CWriterFile {
 public:
  CWriterFile(std::string_view folder, std::string_view fileName,
              textfile::CStagedFiles* staging = nullptr);

  const std::string& Path() const { return m_path; }

  bool Create();
  // Writes the record and its line end.
  bool WriteLine(std::string_view record);
  // Writes records, each followed by its CR LF already, as WriteLine would write them one by one.
  bool WriteLines(std::string_view lines);
  // Whether that many bytes can be written without the buffer going to the file, and so
  // without a write that could fail.
  bool TakesWithoutWriting(std::size_t bytes) const { return m_file.RoomBeforeFlush() > bytes; }
  // Data still buffered reaches the file here, so a full disk may only show now; that is a
  // write failure like any other. After a failure, closing keeps the first one.
  bool Close();
  // Closes the file and returns its first failure; nothing when it was written whole.
  MaybeFailure Finish();
  const MaybeFailure& FirstFailure() const { return m_failure; }

 private:
  void Fail(FailureKind kind);

  std::string m_folder;
  std::string m_fileName;
  std::string m_path;
  textfile::CStagedFiles* m_staging;
  std::unique_ptr<textfile::CStagedFiles> m_ownStaging;
  textfile::COutputTextFile m_file;
  MaybeFailure m_failure;
};

// A file operation's failure on the path, with the reason the system gave for the one just met.
Failure FileFailureAt(FailureKind kind, std::string path);

// The output folder, a slash and the file name.
std::string OutputFilePath(std::string_view folder, std::string_view fileName);

}  // namespace fenwara::output
