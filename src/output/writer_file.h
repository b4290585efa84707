#pragma once

#include <string>
#include <string_view>

#include "frame/export_frame.h"
#include "textfile/text_file.h"

namespace fenwara::output {

// The output file of one writer, under its fixed name in the output folder. Every failure is
// told to the operator once, in the writers' message box, before the call returns false.
class CWriterFile {
 public:
  CWriterFile(IExportFrame& frame, std::string_view folder, std::string_view fileName);

  const std::string& Path() const { return m_path; }

  bool Create();
  // Writes the record and its line end.
  bool WriteLine(std::string_view record);
  // Data still buffered reaches the file here, so a full disk may only show now; that is a
  // write failure like any other. After a failure already told, closing adds no message.
  bool Close();

 private:
  void TellWriteFailed();

  IExportFrame& m_frame;
  std::string m_path;
  textfile::COutputTextFile m_file;
  bool m_failureTold = false;
};

// The output folder, a slash and the file name.
std::string OutputFilePath(std::string_view folder, std::string_view fileName);

}  // namespace fenwara::output
