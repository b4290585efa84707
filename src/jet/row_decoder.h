#pragma once

#include <cstddef>
#include <vector>

#include "jet/reader_process.h"
#include "jet/row_snapshot.h"

namespace fenwara::jet {

// The next Row message of a reader, one value per column as the conversion hands values out:
// Yes/No as 1 or 0, a real that is not a number as Null (it was never a value), negative
// zero as zero. Texts point into the message and hold until the next call. False at the
// reader's End; a message out of place throws ReaderProcessError.
bool ReadRow(CReaderProcess& reader, std::size_t columns, std::vector<JetValueView>& row);

}  // namespace fenwara::jet
