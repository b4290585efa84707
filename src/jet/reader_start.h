#pragma once

namespace fenwara::jet {

// How the reader processes come to be.
enum class ReaderStart {
  // Forked, one per read, from the reader executable started once for the open database.
  Forked,
  // The reader executable started afresh for every read: what a stand-in reader that acts per
  // read, as tests use, needs.
  Afresh,
};

}  // namespace fenwara::jet
