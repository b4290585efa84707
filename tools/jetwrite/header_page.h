#pragma once

#include "jet_format.h"
#include "little_endian.h"

// Page 0: the file signature, the version and the masked block with code page, sort order,
// no encryption key and an empty password.
namespace fenwara::jetwrite {

Bytes BuildHeaderPage(const JetFormat& format);

}  // namespace fenwara::jetwrite
