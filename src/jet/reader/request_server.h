#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace fenwara::jet::reader {

// Runs one request with its answer going to the given descriptor; returns the exit status.
using RequestRunner = std::function<int(const std::vector<std::string_view>& words, int outputFd)>;

// Serves the engine's requests over the control socket until the engine closes it. Each request
// runs in a process forked afresh from this one, so a damaged file can crash or hang only that
// process, while the program and its libraries are loaded once for the whole read.
//
// The socket carries datagrams, each a kind byte and its payload:
//   'R' words...  the request's words, each ended by a NUL byte, with the descriptor its answer
//                 goes to; the reply is the forked process's id, a 32-bit integer, or -1;
//   'D' pid       the engine is done with that process: it is killed if it still runs and
//                 reaped; the reply is the single byte 'D'.
// A process stays unreaped until the engine says so, so its id cannot pass to another process
// while the engine may still signal it.
int ServeRequests(int controlFd, const RequestRunner& run);

}  // namespace fenwara::jet::reader
