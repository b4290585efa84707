#pragma once

namespace fenwara::fuzz {

// Frees every libmdb table definition and handle the reader left open, in that order.
void ReleaseLeftoverMdbObjects();

}  // namespace fenwara::fuzz
