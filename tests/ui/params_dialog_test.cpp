/*
 * Drives the parameters dialog with real clicks and keys, and checks its two category lists, its
 * radio buttons, the refusal box and what reaches the timetable. The fixture shows a main window
 * and fills a timetable; Open() then builds the dialog over it, and the helpers look up children
 * of the current dialog by object name. "1203" lists the categories present and "1204" the
 * passenger ones; "1201" and "1202" ignore or handle number changes, "1205" and "1206" leave out
 * or include other trains, "1" accepts and "2" cancels.
 */
#include "ui/params_dialog.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <ostream>
#include <string>

#include "modal_driver.h"
#include "model/timetable.h"
#include "support/category_trains.h"
#include "text/cp1252.h"
#include "ui/category_list.h"
#include "ui/category_list_box.h"
#include "ui/dialog_units.h"
#include "ui/main_window.h"

namespace fenwara::ui {
namespace {

using testing::AnswerMessageBox;
using testing::ClickChild;
using testing::CModalDriver;
using testing::SeenMessageBox;
using text::Cp1252FromUtf8;
using Texts = std::vector<std::string>;

class ParamsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.ShowAndWaitForExpose();
    // The names go in unsorted, so a sorted list in the dialog shows that the dialog orders them
    // itself. "Città" is converted because categories are held as Cp1252 bytes, while this source
    // is UTF-8.
    fenwara::testing::AddCategoryTrains(timetable,
                                        {"REG", "IC", "MRI", Cp1252FromUtf8("Città"), "EC"});
  }
  void TearDown() override { owner.CloseMainWindow(); }

  // The dialog over the fixture's timetable, or over the other one.
  CParamsDialog& Open() { return Open(timetable); }
  CParamsDialog& Open(CTimetable& shown) {
    // A second call in one test builds the new dialog first and then destroys the previous one, so
    // references from an earlier Open() or List() no longer hold.
    dialog = std::make_unique<CParamsDialog>(&owner, shown);
    testing::ShowExposed(*dialog);
    return *dialog;
  }

  // Needs an earlier Open() and an existing id: the result of findChild is dereferenced without a
  // null check. Checked() has the same precondition.
  QListWidget& List(const char* id) const {
    return *dialog->findChild<QListWidget*>(QString::fromLatin1(id));
  }
  bool Checked(const char* id) const {
    return dialog->findChild<QRadioButton*>(QString::fromLatin1(id))->isChecked();
  }
  // Returns the categories as CategoryAt gives them, in Cp1252 bytes and row order, so expected
  // values with accents go through Cp1252FromUtf8.
  std::vector<std::string> Entries(const char* id) const {
    std::vector<std::string> entries;
    for (int row = 0; row < List(id).count(); ++row) {
      entries.push_back(CategoryAt(List(id), row));
    }
    return entries;
  }
  // A real click on the entry with that text.
  void ClickEntry(const char* id, const std::string& category) {
    QListWidget& list = List(id);
    const int row = FindCategoryIgnoringCase(list, category);
    // A failed ASSERT leaves only this helper, not the calling test, which goes on without the
    // click.
    ASSERT_GE(row, 0) << category;
    // visualItemRect is in viewport coordinates, so the click must go to the viewport and not to
    // the list itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(row)).center());
  }

  // Members are destroyed in reverse order, so the dialog goes first, while the window and
  // timetables it was given still exist. Keep it declared last.
  CMainWindow owner{"Mivola"};
  CTimetable timetable;
  CTimetable other;  // for a test that needs other categories; outlives the dialog too
  std::unique_ptr<CParamsDialog> dialog;
};

TEST_F(ParamsDialogTest, OpensWithTheDefaultModesEveryCategorySortedAndNoPassengerCategory) {
  Open();
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Parametri Generazione Comunicazione Quorvex"));
  EXPECT_TRUE(Checked("1201"));
  EXPECT_FALSE(Checked("1202"));
  EXPECT_TRUE(Checked("1205"));
  EXPECT_FALSE(Checked("1206"));
  EXPECT_EQ(Entries("1203"), (Texts{Cp1252FromUtf8("Città"), "EC", "IC", "MRI", "REG"}));
  EXPECT_EQ(List("1203").item(0)->text(), QStringLiteral("Città"));
  EXPECT_TRUE(Entries("1204").empty());
  EXPECT_EQ(dialog->Chosen().numberChanges, NumberChanges::Ignored);
  EXPECT_EQ(dialog->Chosen().otherTrains, OtherTrains::LeftOut);
  // Centred on the owner, with two pixels of slack over x and y together, because halving odd
  // sizes rounds.
  EXPECT_LE((dialog->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(),
            2);
}

// The right list stays sorted whatever the click order: REG, then EC, gives EC, REG. The second
// click on REG takes it off again, while the left list keeps its five entries.
TEST_F(ParamsDialogTest, SelectingOnTheLeftTogglesTheCategoryOnTheRight) {
  Open();
  ClickEntry("1203", "REG");
  EXPECT_EQ(Entries("1204"), Texts{"REG"});
  ClickEntry("1203", "EC");
  EXPECT_EQ(Entries("1204"), (Texts{"EC", "REG"}));
  ClickEntry("1203", "REG");
  EXPECT_EQ(Entries("1204"), Texts{"EC"});
  EXPECT_EQ(Entries("1203").size(), 5U);
  EXPECT_EQ(List("1203").currentItem()->text(), QStringLiteral("REG"));
}

TEST_F(ParamsDialogTest, ArrowKeysToggleEveryCategoryTheSelectionPassesOver) {
  Open();
  ClickEntry("1203", Cp1252FromUtf8("Città"));
  QTest::keyClick(&List("1203"), Qt::Key_Down);
  QTest::keyClick(&List("1203"), Qt::Key_Down);
  EXPECT_EQ(Entries("1204"), (Texts{Cp1252FromUtf8("Città"), "EC", "IC"}));
  // Moving up from IC lands on EC and toggles it off. IC, the entry being left, is not touched, so
  // Città and IC remain.
  QTest::keyClick(&List("1203"), Qt::Key_Up);
  EXPECT_EQ(Entries("1204"), (Texts{Cp1252FromUtf8("Città"), "IC"}));
}

TEST_F(ParamsDialogTest, CategoriesDifferingOnlyInCaseCountAsOneEntry) {
  fenwara::testing::AddCategoryTrains(other, {"Reg", "REG"});
  Open(other);
  QListWidget& left = List("1203");
  // Clicks by row, because ClickEntry searches ignoring case and could not tell "Reg" from "REG".
  // Row 1 puts "REG" on the right; row 0 then finds it there as the same category and removes it.
  QTest::mouseClick(left.viewport(), Qt::LeftButton, {},
                    left.visualItemRect(left.item(1)).center());
  EXPECT_EQ(Entries("1204"), Texts{"REG"});
  QTest::mouseClick(left.viewport(), Qt::LeftButton, {},
                    left.visualItemRect(left.item(0)).center());
  EXPECT_TRUE(Entries("1204").empty());
}

TEST_F(ParamsDialogTest, SelectingOnTheRightRemovesThatEntryOnly) {
  Open();
  for (const char* category : {"REG", "EC", "IC", "MRI"}) {
    ClickEntry("1203", category);
  }
  // The right list now holds EC, IC, MRI and REG. Each click below must take away just the clicked
  // entry and leave the others in order.
  ClickEntry("1204", "EC");
  EXPECT_EQ(Entries("1204"), (Texts{"IC", "MRI", "REG"}));
  ClickEntry("1204", "MRI");
  EXPECT_EQ(Entries("1204"), (Texts{"IC", "REG"}));
  // The entry that became current is not selected: clicking it removes it.
  ClickEntry("1204", "REG");
  EXPECT_EQ(Entries("1204"), Texts{"IC"});
}

TEST_F(ParamsDialogTest, OkWritesTheRightListInItsSortedOrderKeepingTheBytes) {
  fenwara::testing::AddCategoryTrains(timetable, {Cp1252FromUtf8("Èxpress")});
  Open();
  for (const std::string& category : {std::string("REG"), Cp1252FromUtf8("Èxpress"),
                                      Cp1252FromUtf8("Città"), std::string("EC")}) {
    ClickEntry("1203", category);
  }
  ClickChild(*dialog, "1");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // "Èxpress" sorts with the letter E, between EC and REG. Plain byte order would put it last,
  // since È is 0xC8 in Cp1252, above every ASCII letter.
  EXPECT_EQ(timetable.PassengerCategories(),
            (Texts{Cp1252FromUtf8("Città"), "EC", Cp1252FromUtf8("Èxpress"), "REG"}));
  EXPECT_EQ(dialog->Chosen().otherTrains, OtherTrains::LeftOut);
}

TEST_F(ParamsDialogTest, OkWithNoCategoryWhileIgnoringNonPassengerTrainsIsRefused) {
  timetable.AddPassengerCategory("OLD");
  Open();
  SeenMessageBox seen;
  CModalDriver driver;
  // The step has to be queued before the click: the box is modal, so ClickChild does not return
  // until something has answered it.
  driver.Then(AnswerMessageBox(&seen));
  ClickChild(*dialog, "1");
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(seen.text,
            QStringLiteral("ATTENZIONE: è stato richiesto di IGNORARE le categorie non "
                           "contrattualizzate\n"
                           "ma non è stata selezionata neppure una categoria contrattualizzata.\n\n"
                           "Queste impostazioni sono inammissibili in quanto il risultato sarebbe\n"
                           "in ogni caso una comunicazione vuota !!!"));
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.caption, QStringLiteral("fenwara_ui_tests"));
  EXPECT_EQ(seen.owner, dialog.get());
  EXPECT_TRUE(dialog->isVisible());
  // The refused OK has already dropped "OLD" from the timetable, although the dialog stays open.
  // The next OK then writes IC alone.
  EXPECT_TRUE(timetable.PassengerCategories().empty());

  ClickEntry("1203", "IC");
  ClickChild(*dialog, "1");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(timetable.PassengerCategories(), Texts{"IC"});
}

TEST_F(ParamsDialogTest, AnEmptyListIsAcceptedWhenNonPassengerTrainsAreIncluded) {
  Open(other);  // no category at all
  EXPECT_EQ(List("1203").count(), 0);
  ClickChild(*dialog, "1206");
  ClickChild(*dialog, "1");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->Chosen().otherTrains, OtherTrains::Included);
  EXPECT_TRUE(other.PassengerCategories().empty());
}

struct RadioCase {
  std::vector<const char*> clicks;
  std::vector<const char*> checked;  // every other radio button is off
  // 1 when number changes are handled ("1202"), 0 when they are ignored ("1201").
  int numberChangeMode;
  // 1 when the other trains are left out ("1205"), 0 when they are included ("1206").
  int nonPassengerMode;
};

// How the case reads in test names and failure messages.
void PrintTo(const RadioCase& c, std::ostream* os) {
  *os << "clicks";
  for (const char* id : c.clicks) {
    *os << ' ' << id;
  }
}

class RadioRefreshTest : public ParamsDialogTest,
                         public ::testing::WithParamInterface<RadioCase> {};

// Plays the clicks in order, then compares all four buttons and both values of Chosen(). With
// 1202, 1206, 1201 the last click undoes the first and leaves the other pair alone, so 1201 and
// 1206 are on and both modes are 0.
TEST_P(RadioRefreshTest, ButtonsAlwaysShowTheTwoStoredModes) {
  Open();
  for (const char* id : GetParam().clicks) {
    ClickChild(*dialog, id);
  }
  for (const char* id : {"1201", "1202", "1205", "1206"}) {
    const auto& on = GetParam().checked;
    // Compared as text through string_view, since == on two const char* would compare addresses.
    const bool expected = std::find_if(on.begin(), on.end(), [&](const char* c) {
                            return std::string_view(c) == id;
                          }) != on.end();
    EXPECT_EQ(Checked(id), expected) << id;
  }
  EXPECT_EQ(dialog->Chosen().numberChanges == NumberChanges::Handled ? 1 : 0,
            GetParam().numberChangeMode);
  EXPECT_EQ(dialog->Chosen().otherTrains == OtherTrains::LeftOut ? 1 : 0,
            GetParam().nonPassengerMode);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, RadioRefreshTest,
    ::testing::Values(RadioCase{{"1202", "1205"}, {"1202", "1205"}, 1, 1},
                      RadioCase{{"1206"}, {"1201", "1206"}, 0, 0},
                      RadioCase{{"1202", "1206", "1201"}, {"1201", "1206"}, 0, 0},
                      // Clicking the button that is already on leaves it on.
                      RadioCase{{"1201", "1205", "1205"}, {"1201", "1205"}, 0, 1}),
    [](const ::testing::TestParamInfo<RadioCase>& testCase) {
      // Builds names such as Click_1202_1206_1201. GoogleTest wants them unique within the suite,
      // so two cases may not share the same clicks.
      std::string name = "Click";
      for (const char* id : testCase.param.clicks) {
        name += std::string("_") + id;
      }
      return name;
    });

TEST_F(ParamsDialogTest, CancelWritesNothing) {
  timetable.AddPassengerCategory("OLD");
  Open();
  ClickEntry("1203", "REG");
  ClickChild(*dialog, "2");
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(timetable.PassengerCategories(), Texts{"OLD"});

  // The same must hold when Escape closes a fresh dialog over the same timetable.
  Open();
  ClickEntry("1203", "IC");
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(timetable.PassengerCategories(), Texts{"OLD"});
}

// The layout checks also run at other scale factors (see CMakeLists.txt).
class ParamsDialogLayoutTest : public ParamsDialogTest {};

QGroupBox& GroupTitled(QWidget& dialog, const char* utf8) {
  for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
    if (group->title() == QString::fromUtf8(utf8)) {
      return *group;
    }
  }
  // Records the failure and still returns some group, since the caller needs a reference. This
  // relies on the dialog having at least one group box.
  ADD_FAILURE() << "no group " << utf8;
  return *dialog.findChild<QGroupBox*>();
}

// Each list starts below its group's title and frame line, keeps its designed left edge and
// width, and reaches 5 units below the group's bottom, down to the third group.
TEST_F(ParamsDialogLayoutTest, ListsStartBelowTheirGroupTitlesAndReachBelowTheFrames) {
  Open();
  const CDialogUnits units(dialog->font());
  struct Case {
    const char* list;
    const char* group;
    int x;
  };
  for (const Case& c : {Case{"1203", "Lista Categorie presenti", 10},
                        Case{"1204", "Categorie con servizio Passeggeri", 170}}) {
    const QRect list = List(c.list).geometry();
    QGroupBox& group = GroupTitled(*dialog, c.group);
    // Filled in by hand because QGroupBox::initStyleOption is protected. The style needs the
    // title, alignment and subcontrols to place the label and frame as it draws them.
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.textAlignment = group.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    // The style answers in the group's own coordinates; adding pos() moves the rectangle into its
    // parent's, to compare with the list's geometry.
    const QRect label =
        group.style()
            ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group)
            .translated(group.pos());
    const QRect frame =
        group.style()
            ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &group)
            .translated(group.pos());
    EXPECT_GT(list.top(), label.bottom()) << c.list;
    EXPECT_GT(list.top(), frame.top()) << c.list;
    // QRect::bottom() is top + height - 1, hence the + 1: a list at 100 with height 50 has
    // bottom() 149 but ends at 150.
    EXPECT_EQ(list.bottom() + 1, units.ToPixelsY(130 + 65)) << c.list;
    EXPECT_GT(list.bottom(), group.geometry().bottom()) << c.list;
    EXPECT_EQ(list.left(), units.ToPixelsX(c.x)) << c.list;
    // In dialog units the lists span 10 to 155 and 170 to 315, which leaves 15 between them.
    EXPECT_EQ(list.width(), units.ToPixelsX(145)) << c.list;
  }
}

// An empty list that has the focus shows a dotted mark one entry high at its top; without the
// focus it shows none.
TEST_F(ParamsDialogLayoutTest, AnEmptyListWithTheFocusShowsTheFocusMark) {
  Open(other);  // no category at all
  dialog->activateWindow();
  // A widget has the focus only while its window is active, so without this wait the hasFocus()
  // check below could fail.
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  auto& list = dynamic_cast<CCategoryListBox&>(List("1204"));
  ASSERT_EQ(list.count(), 0);
  ASSERT_FALSE(list.hasFocus());
  const QImage unfocused = list.viewport()->grab().toImage();
  list.setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(list.hasFocus());
  const QImage focused = list.viewport()->grab().toImage();
  // Both pictures are read at the same coordinates below, so their sizes must agree.
  ASSERT_EQ(focused.size(), unfocused.size());

  const qreal ratio = focused.devicePixelRatio();
  const QRect mark = list.EmptyFocusRect();
  int changed = 0;
  int changedOffTheMark = 0;
  for (int y = 0; y < focused.height(); ++y) {
    for (int x = 0; x < focused.width(); ++x) {
      if (focused.pixel(x, y) == unfocused.pixel(x, y)) {
        continue;
      }
      ++changed;
      // The grab is in device pixels and the mark in the widget's logical ones: at a ratio of 2,
      // pixel 101 belongs to logical 50.
      const QPoint at(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
      // One pixel of margin on each side absorbs the rounding at fractional ratios.
      changedOffTheMark += mark.adjusted(-1, -1, 1, 1).contains(at) ? 0 : 1;
    }
  }
  // The mark is dotted, so only part of its outline changes. For a mark 200 wide, at least 101
  // pixels must differ.
  EXPECT_GT(changed, mark.width() / 2);
  EXPECT_EQ(changedOffTheMark, 0);
}

}  // namespace
}  // namespace fenwara::ui
