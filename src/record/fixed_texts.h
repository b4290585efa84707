#pragma once

#include <string_view>

// The texts the communication writes the same in every run, where more than one file or both
// the writers and the check need them.
namespace fenwara::record {

// The one cadence of the communication, to which every calendar and period record refers.
inline constexpr std::string_view kCadenceCode = "UNICA";

// The region labels of RT_DTORA_TULMA.TXT: a transit inside the contracted section, or outside.
inline constexpr std::string_view kInsideContractLabel = "Lendra";
inline constexpr std::string_view kOutsideContractLabel = "--xxx--";

// The CONTRATTO cell of the summary sheet: a contracted train, or not.
inline constexpr std::string_view kContractedCell = "Regione Lendra";
inline constexpr std::string_view kNotContractedCell = "N.C.";

}  // namespace fenwara::record
