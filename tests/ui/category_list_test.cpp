/*
 * Checks that a list widget filled one category at a time keeps Italian order, and that categories
 * survive between their code page 1252 bytes and the Unicode text on screen. The tests write names
 * in UTF-8, convert them, add them with AddSortedCategory and read back either the bytes through
 * CategoryAt or the text of the items. The order is compared with hand-written lists and with Qt's
 * own collator.
 */
#include "ui/category_list.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <ostream>
#include <vector>

#include "text/cp1252.h"

namespace fenwara::ui {
namespace {

using text::Cp1252FromUtf8;

// Reads the stored bytes from top to bottom, not the displayed text.
std::vector<std::string> Entries(const QListWidget& list) {
  std::vector<std::string> entries;
  for (int row = 0; row < list.count(); ++row) {
    entries.push_back(CategoryAt(list, row));
  }
  return entries;
}

// Converts the literals because the list takes code page 1252: "à" is two bytes in UTF-8 but the
// single byte E0 there.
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

TEST_P(CategoryOrderTest, EntriesTakeTheirPlaceInItalianOrderIgnoringCase) {
  QListWidget list;
  for (const std::string& category : GetParam().added) {
    AddSortedCategory(list, category);
  }
  EXPECT_EQ(Entries(list), GetParam().expected);
}

// In the first case plain byte order would give ES, IR, R, ex, ic, with all capitals first;
// ignoring case puts "ex" right after "ES" and "ic" before "IR".
INSTANTIATE_TEST_SUITE_P(
    Orders, CategoryOrderTest,
    ::testing::Values(SortCase{Cp1252({"R", "ic", "IR", "ES", "ex"}),
                               Cp1252({"ES", "ex", "ic", "IR", "R"})},
                      // Accented letters sort with their base letter, after it when all else is
                      // equal, whatever the system's language; punctuation does not count.
                      SortCase{Cp1252({"Èx", "ex", "èa", "f"}), Cp1252({"èa", "ex", "Èx", "f"})},
                      SortCase{Cp1252({"regionale", "Èxpress", "_Speciale", "Diretto"}),
                               Cp1252({"Diretto", "Èxpress", "regionale", "_Speciale"})},
                      // Texts equal but for case keep the order they were added in.
                      SortCase{Cp1252({"REG", "Reg", "reg"}), Cp1252({"REG", "Reg", "reg"})},
                      SortCase{Cp1252({"Reg", "REG"}), Cp1252({"Reg", "REG"})},
                      SortCase{Cp1252({"ab", "a", "A"}), Cp1252({"a", "A", "ab"})},
                      SortCase{{}, {}}));

// The list agrees with the toolkit's own Italian collation (ICU's, letter case and punctuation
// ignored) wherever that collation tells two texts apart.
TEST(CategoryListTest, OrderAgreesWithTheItalianCollatorOfTheToolkit) {
  // The names must exist in code page 1252, since they pass through it on their way into the list.
  // Several differ only in an accent, and R2 and R10 show that digits compare one by one: R10
  // comes first because 1 is below 2.
  const QStringList names = {QStringLiteral("Regionale"), QStringLiteral("Èxpress"),
                             QStringLiteral("_Speciale"), QStringLiteral("Diretto"),
                             QStringLiteral("Espresso"),  QStringLiteral("città"),
                             QStringLiteral("Citta"),     QStringLiteral("Intercity Notte"),
                             QStringLiteral("InterCity"), QStringLiteral("Alta Velocità"),
                             QStringLiteral("Altamura"),  QStringLiteral("R2"),
                             QStringLiteral("R10"),       QStringLiteral("RV"),
                             QStringLiteral("Merci"),     QStringLiteral("perché"),
                             QStringLiteral("perchè"),    QStringLiteral("perche"),
                             QStringLiteral("Ölzug"),     QStringLiteral("Oz"),
                             QStringLiteral("Ñandú"),     QStringLiteral("naso"),
                             QStringLiteral("Šibenik"),   QStringLiteral("Sibenik"),
                             QStringLiteral("Zürich"),    QStringLiteral("Ça"),
                             QStringLiteral("cb"),        QStringLiteral("Übung"),
                             QStringLiteral("ubz"),       QStringLiteral("Éa"),
                             QStringLiteral("ê")};
  QListWidget list;
  for (const QString& name : names) {
    AddSortedCategory(list, Cp1252FromUtf8(name.toStdString()));
  }
  // The locale is given explicitly, so the expected order does not depend on the machine's
  // language.
  QCollator italian{QLocale(QLocale::Italian, QLocale::Italy)};
  italian.setCaseSensitivity(Qt::CaseInsensitive);
  italian.setIgnorePunctuation(true);
  QStringList expected = names;
  // The sort must be stable: names the collator finds equal then stay in the order they were
  // added, as they do in the list.
  std::stable_sort(expected.begin(), expected.end(),
                   [&](const QString& a, const QString& b) { return italian.compare(a, b) < 0; });
  QStringList shown;
  for (int row = 0; row < list.count(); ++row) {
    shown << list.item(row)->text();
  }
  EXPECT_EQ(shown, expected);
}

TEST(CategoryListTest, EntriesShowConvertedTextAndKeepTheirBytes) {
  QListWidget list;
  const std::string category = Cp1252FromUtf8("Città");
  AddSortedCategory(list, category);
  EXPECT_EQ(list.item(0)->text(), QStringLiteral("Città"));
  EXPECT_EQ(CategoryAt(list, 0), category);
}

// Sorting leaves "Città" in row 0, "IC" in row 1 and "REG" in row 2, so the result is a row in the
// list and not the order of adding. Case is ignored for accented letters too, but unlike a mere
// difference in case, a missing accent is no match: "citta" gives -1. So do a prefix such as "RE"
// and a longer text such as "REGX".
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
