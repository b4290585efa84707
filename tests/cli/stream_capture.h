/*
 * Gives code that writes to a C stream a temporary file to write into, then hands back what was
 * written as one string.
 */
#pragma once

#include <cstdio>
#include <string>

namespace fenwara::testing {

// A temporary FILE* whose contents a test reads back.
class StreamCapture {
 public:
  StreamCapture() : m_file(std::tmpfile()) {}
  ~StreamCapture() { std::fclose(m_file); }
  StreamCapture(const StreamCapture&) = delete;
  StreamCapture& operator=(const StreamCapture&) = delete;

  std::FILE* get() const { return m_file; }
  std::string Text() const {
    // Flushed and rewound to read from the start; reading ends at the file's end, so later writes
    // append.
    std::fflush(m_file);
    std::rewind(m_file);
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0) {
      text.append(buffer, n);
    }
    return text;
  }

 private:
  std::FILE* m_file;
};

}  // namespace fenwara::testing
