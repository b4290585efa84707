#pragma once

// Turns fuzz input into the script of the four queries the extraction steps run, in their
// order: the communication period, the train headers, the contract parameters, the transits.
// The values mostly have the type each column expects and come from small pools (so that keys
// match across queries and trains reach the writers), mixed with extremes, wrong types, Nulls,
// texts of any length with NUL bytes and failures of the engine.

#include <cstddef>
#include <cstdint>
#include <deque>

#include "fuzz/rows/scripted_source.h"

namespace fenwara::fuzz {

std::deque<ScriptedQuery> DecodeRowScript(const std::uint8_t* data, std::size_t size);

}  // namespace fenwara::fuzz
