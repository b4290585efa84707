#include "check/text_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace fenwara::check {
namespace {

TEST(TextPool, KeepsEachTextOnceAndNoMoreThanItsMost) {
  CTextPool pool(2);
  const std::uint32_t forward = pool.Intern("MONTE ALTO / Valle");
  EXPECT_EQ(pool.Intern("MONTE ALTO / Valle"), forward);
  const std::uint32_t backward = pool.Intern("Valle / MONTE ALTO");
  EXPECT_NE(backward, forward);
  EXPECT_EQ(pool.Intern("Collina / Valle"), CTextPool::kNone);
  // Full, it still finds the texts it keeps.
  EXPECT_EQ(pool.Intern("Valle / MONTE ALTO"), backward);
  EXPECT_EQ(pool.Size(), 2U);
  EXPECT_EQ(pool.At(forward), "MONTE ALTO / Valle");
  EXPECT_EQ(pool.At(backward), "Valle / MONTE ALTO");
}

// Short texts live inside their string objects: what the pool hands out must outlast its
// growth.
TEST(TextPool, ItsTextsStayReadableAsItGrows) {
  CTextPool pool(100000);
  for (std::uint32_t i = 0; i < 100000; ++i) {
    ASSERT_EQ(pool.Intern(std::to_string(i)), i);
  }
  std::uint32_t wrong = 0;
  for (std::uint32_t i = 0; i < 100000; ++i) {
    wrong += pool.At(i) == std::to_string(i) ? 0U : 1U;
  }
  EXPECT_EQ(wrong, 0U);
}

}  // namespace
}  // namespace fenwara::check
