/*
 * Checks that the relation between two stations is written as one text whichever way a train runs.
 * The list remembers its earlier answers, so the order of the RelationOf calls within a test
 * matters and each test starts with its own list. A list built with a most answers with an empty
 * optional for a relation it could not keep.
 */
#include "output/relation_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace fenwara::output {
namespace {

TEST(RelationList, KeepsTheOrientationOfTheFirstTrainBetweenTwoStations) {
  CRelationList relations;
  EXPECT_EQ(relations.RelationOf("ALFA", "BETA"), "ALFA / BETA");
  EXPECT_EQ(relations.RelationOf("BETA", "ALFA"), "ALFA / BETA");
  EXPECT_EQ(relations.RelationOf("BETA", "GAMMA"), "BETA / GAMMA");
  EXPECT_EQ(relations.RelationOf("GAMMA", "BETA"), "BETA / GAMMA");
  EXPECT_EQ(relations.RelationOf("ALFA", "BETA"), "ALFA / BETA");
}

TEST(RelationList, ComparesNamesExactly) {
  CRelationList relations;
  EXPECT_EQ(relations.RelationOf("Alfa", "Beta"), "Alfa / Beta");
  EXPECT_EQ(relations.RelationOf("BETA", "ALFA"), "BETA / ALFA");
}

TEST(RelationList, WhenBothOrientationsAreKnownTheEarlierWins) {
  CRelationList relations;
  // Names holding " / " make both candidate texts known.
  EXPECT_EQ(relations.RelationOf("B / A", "C"), "B / A / C");
  EXPECT_EQ(relations.RelationOf("C / B", "A"), "C / B / A");
  // Both C / B / A and B / A / C are known by now; the second was met first, so it wins over the
  // order asked for.
  EXPECT_EQ(relations.RelationOf("C", "B / A"), "B / A / C");
  EXPECT_EQ(relations.RelationOf("A", "C / B"), "C / B / A");
}

TEST(RelationList, GivenAMostGivesTheOrientationMetFirst) {
  CRelationList relations(10);
  EXPECT_EQ(relations.RelationOf("A", "B"), std::optional<std::string>("A / B"));
  EXPECT_EQ(relations.RelationOf("B", "A"), std::optional<std::string>("A / B"));
  EXPECT_EQ(relations.RelationOf("C", "B"), std::optional<std::string>("C / B"));
  EXPECT_FALSE(relations.Overflowed());
}

// Once full, a relation kept keeps its orientation; one not kept has none.
TEST(RelationList, PastItsMostANewRelationHasNoKnownOrientation) {
  CRelationList relations(2);
  EXPECT_EQ(relations.RelationOf("A", "B"), std::optional<std::string>("A / B"));
  EXPECT_EQ(relations.RelationOf("C", "D"), std::optional<std::string>("C / D"));
  // The third relation exceeds the most of 2, so it is not kept; asking for it reversed gives
  // nothing either.
  EXPECT_EQ(relations.RelationOf("E", "F"), std::nullopt);
  EXPECT_TRUE(relations.Overflowed());
  EXPECT_EQ(relations.RelationOf("F", "E"), std::nullopt);
  EXPECT_EQ(relations.RelationOf("D", "C"), std::optional<std::string>("C / D"));
}

}  // namespace
}  // namespace fenwara::output
