/*
 * Carries one output file from creation to its final state, turning each failed file operation
 * into a Failure that names the final path. Create has to succeed before lines are written, and
 * Finish ends the sequence. The write methods and Close report only success or failure, while
 * m_failure holds the details for Finish to return.
 */
#include "output/writer_file.h"

#include "textfile/file_failure.h"

namespace fenwara::output {

std::string OutputFilePath(std::string_view folder, std::string_view fileName) {
  std::string path(folder);
  path.push_back('/');
  path.append(fileName);
  return path;
}

CWriterFile::CWriterFile(std::string_view folder, std::string_view fileName,
                         textfile::CStagedFiles* staging)
    : m_folder(folder),
      m_fileName(fileName),
      m_path(OutputFilePath(folder, fileName)),
      m_staging(staging) {}

bool CWriterFile::Create() {
  // Without a shared staging the file makes its own. m_ownStaging stays null in the shared case,
  // which is how Close knows that the commit is not its to make.
  if (m_staging == nullptr) {
    m_ownStaging = std::make_unique<textfile::CStagedFiles>(m_folder);
    m_staging = m_ownStaging.get();
  }
  const int fd = m_staging->Create(m_fileName);
  if (fd >= 0) {
    m_file.Adopt(fd);
    return true;
  }
  Fail(FailureKind::CannotCreate);
  return false;
}

bool CWriterFile::WriteLine(std::string_view record) {
  if (m_file.Write(record) && m_file.Write("\n")) {
    return true;
  }
  Fail(FailureKind::WriteFailed);
  return false;
}

bool CWriterFile::WriteLines(std::string_view lines) {
  if (m_file.WriteWithLineEnds(lines)) {
    return true;
  }
  Fail(FailureKind::WriteFailed);
  return false;
}

bool CWriterFile::Close() {
  if (!m_file.Close() || (m_ownStaging && m_ownStaging->Commit())) {
    Fail(FailureKind::WriteFailed);
    return false;
  }
  return true;
}

MaybeFailure CWriterFile::Finish() {
  // A file that has already failed is not closed here, so its own staging is not committed from
  // here either.
  if (!m_failure) {
    Close();
  }
  return m_failure;
}

void CWriterFile::Fail(FailureKind kind) {
  // Later failures are dropped, so the one returned is the first cause and not a consequence of
  // it.
  if (m_failure) {
    return;
  }
  m_failure = FileFailureAt(kind, m_path);
}

Failure FileFailureAt(FailureKind kind, std::string path) {
  Failure failure;
  failure.kind = kind;
  failure.path = std::move(path);
  // The file layer keeps the system's reason for the failure it just met.
  if (const std::optional<textfile::FileFailure> cause = textfile::TakeLastFailure()) {
    failure.systemError = cause->error;
  }
  return failure;
}

}  // namespace fenwara::output
