#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "jet/reader_process.h"

namespace fenwara::jet {

// The reader executable started once and asked to fork a process per request: a read then
// costs a fork of a small process instead of starting the executable and loading its libraries
// again, while each request still runs in a process of its own that a damaged file can crash
// or hang alone. Shared by the threads of the engine; each request is taken under a lock.
class CReaderServer : public std::enable_shared_from_this<CReaderServer> {
 public:
  explicit CReaderServer(std::filesystem::path executable);
  ~CReaderServer();
  CReaderServer(const CReaderServer&) = delete;
  CReaderServer& operator=(const CReaderServer&) = delete;

  // A reader process answering the request (the words after the program's name); throws
  // ReaderProcessError (CannotStart) when the server cannot be started or cannot fork it.
  std::unique_ptr<CReaderProcess> Start(const std::vector<std::string>& words,
                                        const ReaderLimits& limits);

 private:
  void StartServer();
  void EndServer();
  pid_t Fork(const std::vector<std::string>& words, int answerFd);
  void Release(pid_t pid);

  std::filesystem::path m_executable;
  std::mutex m_lock;
  pid_t m_server = -1;
  int m_control = -1;
};

}  // namespace fenwara::jet
