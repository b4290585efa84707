#pragma once

#include <string>

namespace fenwara::cli {

// Why a file could not be created or written, in Italian (UTF-8), from the errno the system
// gave; a general sentence with the number for any other errno, and for none (0).
std::string FileFailureReason(int error);

}  // namespace fenwara::cli
