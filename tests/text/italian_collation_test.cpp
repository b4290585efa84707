#include "text/italian_collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text/cp1252.h"

namespace fenwara::text {
namespace {

std::vector<std::string> Cp1252(std::initializer_list<const char*> utf8) {
  std::vector<std::string> texts;
  for (const char* t : utf8) {
    texts.push_back(Cp1252FromUtf8(t));
  }
  return texts;
}

struct OrderCase {
  std::vector<std::string> read;
  std::vector<std::string> expected;
};

class ItalianOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ItalianOrderTest, StableSortGivesTheReadersOrder) {
  std::vector<std::string> texts = GetParam().read;
  std::stable_sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
    return CompareItalianCp1252(a, b) < 0;
  });
  EXPECT_EQ(texts, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ItalianOrderTest,
    ::testing::Values(
        // Accented capitals sort with their letter, punctuation does not count.
        OrderCase{Cp1252({"regionale", "Èxpress", "_Speciale", "Diretto"}),
                  Cp1252({"Diretto", "Èxpress", "regionale", "_Speciale"})},
        OrderCase{Cp1252({"Sz", "_Speciale", "Sp"}), Cp1252({"Sp", "_Speciale", "Sz"})},
        // The letters decide before any accent does.
        OrderCase{Cp1252({"èb", "ec", "ea"}), Cp1252({"ea", "èb", "ec"})},
        // Same letters: unaccented first, then acute before grave; case keeps the read order.
        OrderCase{Cp1252({"città", "Citta", "CITTÀ", "citta"}),
                  Cp1252({"Citta", "citta", "città", "CITTÀ"})},
        OrderCase{Cp1252({"perchè", "perché", "perche"}), Cp1252({"perche", "perché", "perchè"})},
        OrderCase{Cp1252({"Šibenik", "Sz", "Sibenik"}), Cp1252({"Sibenik", "Šibenik", "Sz"})},
        // Texts equal but for case keep the order they were read in.
        OrderCase{Cp1252({"REG", "reg", "Reg"}), Cp1252({"REG", "reg", "Reg"})},
        OrderCase{Cp1252({"reg", "IC", "REG"}), Cp1252({"IC", "reg", "REG"})},
        // Digits before letters, digit by digit; spaces do not count.
        OrderCase{Cp1252({"RA", "R2", "R10"}), Cp1252({"R10", "R2", "RA"})},
        OrderCase{Cp1252({"Regionale Veloce", "RegionaleA", "Regionale"}),
                  Cp1252({"Regionale", "RegionaleA", "Regionale Veloce"})},
        // Ligatures and the sharp s read as two letters.
        OrderCase{Cp1252({"Oz", "Œuvre", "Of"}), Cp1252({"Œuvre", "Of", "Oz"})},
        OrderCase{Cp1252({"Straße", "Strase", "Strasse"}), Cp1252({"Strase", "Straße", "Strasse"})},
        OrderCase{{}, {}}));

TEST(ItalianCollation, EqualOnlyForTextsThatDifferInCaseOrPunctuation) {
  EXPECT_EQ(CompareItalianCp1252("Treno", "TRENO"), 0);
  EXPECT_EQ(CompareItalianCp1252(Cp1252FromUtf8("CITTÀ"), Cp1252FromUtf8("città")), 0);
  EXPECT_EQ(CompareItalianCp1252("A-B", "a b"), 0);
  EXPECT_LT(CompareItalianCp1252("IC", "ICN"), 0);
  EXPECT_GT(CompareItalianCp1252("ICN", "IC"), 0);
  EXPECT_LT(CompareItalianCp1252("", "A"), 0);
  EXPECT_LT(CompareItalianCp1252("citta", Cp1252FromUtf8("città")), 0);
  EXPECT_GT(CompareItalianCp1252(Cp1252FromUtf8("Èxpress"), "Espresso"), 0);
}

}  // namespace
}  // namespace fenwara::text
