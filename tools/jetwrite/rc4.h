#pragma once

#include <cstdint>
#include <span>

// The stream cipher with which Jet masks part of its header page.
namespace fenwara::jetwrite {

void Rc4Apply(std::span<const std::uint8_t> key, std::span<std::uint8_t> data);

}  // namespace fenwara::jetwrite
