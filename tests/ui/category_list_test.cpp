#include "ui/category_list.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "text/cp1252.h"

namespace fenwara::ui {
namespace {

using text::Cp1252FromUtf8;

std::vector<std::string> Entries(const QListWidget& list) {
  std::vector<std::string> entries;
  for (int row = 0; row < list.count(); ++row) {
    entries.push_back(CategoryAt(list, row));
  }
  return entries;
}

std::vector<std::string> Cp1252(std::initializer_list<const char*> utf8) {
  std::vector<std::string> texts;
  for (const char* t : utf8) {
    texts.push_back(Cp1252FromUtf8(t));
  }
  return texts;
}

struct SortCase {
  std::vector<std::string> added;
  std::vector<std::string> expected;
};

// How the case reads in test names and failure messages.
void PrintTo(const SortCase& c, std::ostream* os) {
  *os << c.added.size() << " categories";
}

class CategoryOrderTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(CategoryOrderTest, EntriesTakeTheirPlaceIgnoringCaseByCodePageValue) {
  QListWidget list;
  for (const std::string& category : GetParam().added) {
    AddSortedCategory(list, category);
  }
  EXPECT_EQ(Entries(list), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CategoryOrderTest,
    ::testing::Values(
        SortCase{Cp1252({"R", "ic", "IR", "ES", "ex"}), Cp1252({"ES", "ex", "ic", "IR", "R"})},
        // Accented letters come after every unaccented one (their code page value), whatever
        // the system's language would say, and their capitals sort with them.
        SortCase{Cp1252({"Èx", "ex", "èa", "f"}), Cp1252({"ex", "f", "èa", "Èx"})},
        // Texts equal but for case keep the order they were added in.
        SortCase{Cp1252({"REG", "Reg", "reg"}), Cp1252({"REG", "Reg", "reg"})},
        SortCase{Cp1252({"Reg", "REG"}), Cp1252({"Reg", "REG"})},
        SortCase{Cp1252({"ab", "a", "A"}), Cp1252({"a", "A", "ab"})}, SortCase{{}, {}}));

TEST(CategoryListTest, EntriesShowConvertedTextAndKeepTheirBytes) {
  QListWidget list;
  const std::string category = Cp1252FromUtf8("Città");
  AddSortedCategory(list, category);
  EXPECT_EQ(list.item(0)->text(), QStringLiteral("Città"));
  EXPECT_EQ(CategoryAt(list, 0), category);
}

TEST(CategoryListTest, FindMatchesTheWholeTextIgnoringCaseOnly) {
  QListWidget list;
  for (const char* t : {"REG", "Città", "IC"}) {
    AddSortedCategory(list, Cp1252FromUtf8(t));
  }
  EXPECT_EQ(FindCategoryIgnoringCase(list, "reg"), 2);
  EXPECT_EQ(FindCategoryIgnoringCase(list, Cp1252FromUtf8("CITTÀ")), 0);
  EXPECT_EQ(FindCategoryIgnoringCase(list, Cp1252FromUtf8("citta")), -1);
  EXPECT_EQ(FindCategoryIgnoringCase(list, "RE"), -1);
  EXPECT_EQ(FindCategoryIgnoringCase(list, "REGX"), -1);
}

}  // namespace
}  // namespace fenwara::ui
