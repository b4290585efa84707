#include "output/relation_list.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(relations.RelationOf("C", "B / A"), "B / A / C");
  EXPECT_EQ(relations.RelationOf("A", "C / B"), "C / B / A");
}

}  // namespace
}  // namespace fenwara::output
