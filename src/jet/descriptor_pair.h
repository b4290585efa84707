#pragma once

#include <unistd.h>

namespace fenwara::jet {

// The two ends of a new pipe or socket pair, each closed at the end of its scope unless taken:
// every way out of starting a reader, a throw included, leaves no descriptor behind.
class CDescriptorPair {
 public:
  CDescriptorPair() = default;
  ~CDescriptorPair() {
    Close(0);
    Close(1);
  }
  CDescriptorPair(const CDescriptorPair&) = delete;
  CDescriptorPair& operator=(const CDescriptorPair&) = delete;

  // For pipe2 and socketpair to fill.
  int* Ends() { return m_ends; }
  int operator[](int end) const { return m_ends[end]; }
  // The end, now the caller's to close.
  int Take(int end) {
    const int fd = m_ends[end];
    m_ends[end] = -1;
    return fd;
  }
  void Close(int end) {
    if (m_ends[end] >= 0) {
      ::close(m_ends[end]);
      m_ends[end] = -1;
    }
  }

 private:
  int m_ends[2] = {-1, -1};
};

}  // namespace fenwara::jet
