#include "output/writer_file.h"

#include "output/output_texts.h"

namespace fenwara::output {

std::string OutputFilePath(std::string_view folder, std::string_view fileName) {
  std::string path(folder);
  path.push_back('/');
  path.append(fileName);
  return path;
}

CWriterFile::CWriterFile(IExportFrame& frame, std::string_view folder, std::string_view fileName,
                         textfile::CStagedFiles* staging)
    : m_frame(frame),
      m_folder(folder),
      m_fileName(fileName),
      m_path(OutputFilePath(folder, fileName)),
      m_staging(staging) {}

bool CWriterFile::Create() {
  if (m_staging == nullptr) {
    m_ownStaging = std::make_unique<textfile::CStagedFiles>(m_folder);
    m_staging = m_ownStaging.get();
  }
  const int fd = m_staging->Create(m_fileName);
  if (fd >= 0) {
    m_file.Adopt(fd);
    return true;
  }
  m_failureTold = true;
  m_frame.ShowMessageBox(texts::CannotCreate(m_path), MessageIcon::Warning, kWritersCaption);
  return false;
}

bool CWriterFile::WriteLine(std::string_view record) {
  if (m_file.Write(record) && m_file.Write("\n")) {
    return true;
  }
  TellWriteFailed();
  return false;
}

bool CWriterFile::WriteLines(std::string_view lines) {
  if (m_file.WriteWithLineEnds(lines)) {
    return true;
  }
  TellWriteFailed();
  return false;
}

bool CWriterFile::Close() {
  if (!m_file.Close() || (m_ownStaging && m_ownStaging->Commit())) {
    TellWriteFailed();
    return false;
  }
  return true;
}

void CWriterFile::TellWriteFailed() {
  if (m_failureTold) {
    return;
  }
  m_failureTold = true;
  m_frame.ShowMessageBox(texts::WriteFailed(m_path), MessageIcon::Warning, kWritersCaption);
}

}  // namespace fenwara::output
