/*
 * Combines the data in place with the RC4 keystream for the key, so a second call with the same
 * key restores the input. The key must not be empty, because its size is a divisor.
 */
#include "rc4.h"

#include <array>
#include <utility>

namespace fenwara::jetwrite {

void Rc4Apply(std::span<const std::uint8_t> key, std::span<std::uint8_t> data) {
  std::array<std::uint8_t, 256> state{};
  for (std::size_t i = 0; i < state.size(); ++i) {
    state[i] = static_cast<std::uint8_t>(i);
  }
  std::size_t j = 0;
  for (std::size_t i = 0; i < state.size(); ++i) {
    j = (j + state[i] + key[i % key.size()]) % 256;
    std::swap(state[i], state[j]);
  }
  std::size_t a = 0;
  std::size_t b = 0;
  for (std::uint8_t& byte : data) {
    a = (a + 1) % 256;
    b = (b + state[a]) % 256;
    std::swap(state[a], state[b]);
    byte ^= state[(state[a] + state[b]) % 256];
  }
}

}  // namespace fenwara::jetwrite
