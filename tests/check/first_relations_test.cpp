/*
 * Exercises CFirstRelations through one sequence of RelationOf calls per test; the order of calls
 * matters, since an answer depends on the pairs asked for before it.
 */
#include "check/first_relations.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace fenwara::check {
namespace {

TEST(FirstRelations, GivesTheOrientationMetFirst) {
  CFirstRelations relations(10);
  EXPECT_EQ(relations.RelationOf("A", "B"), std::optional<std::string>("A / B"));
  EXPECT_EQ(relations.RelationOf("B", "A"), std::optional<std::string>("A / B"));
  // Sharing B with the first pair is not enough: C and B form a relation of their own.
  EXPECT_EQ(relations.RelationOf("C", "B"), std::optional<std::string>("C / B"));
  EXPECT_FALSE(relations.Overflowed());
}

// Once full, a relation kept keeps its orientation; one not kept has none.
TEST(FirstRelations, PastItsMostANewRelationHasNoKnownOrientation) {
  CFirstRelations relations(2);
  EXPECT_EQ(relations.RelationOf("A", "B"), std::optional<std::string>("A / B"));
  EXPECT_EQ(relations.RelationOf("C", "D"), std::optional<std::string>("C / D"));
  EXPECT_EQ(relations.RelationOf("E", "F"), std::nullopt);
  EXPECT_TRUE(relations.Overflowed());
  // E / F was not kept, so asking in reverse finds nothing to match either.
  EXPECT_EQ(relations.RelationOf("F", "E"), std::nullopt);
  EXPECT_EQ(relations.RelationOf("D", "C"), std::optional<std::string>("C / D"));
}

}  // namespace
}  // namespace fenwara::check
