/*
 * Builds the dialog in which the operator sets how number changes and other trains are treated and
 * picks the passenger categories. The constructor places the controls on a scrolling page,
 * connects them and then sets their starting state. Radio clicks are stored in m_chosen and the
 * buttons are redrawn from it, while the picked categories live only in the right-hand list until
 * OnOK copies them into the timetable. Selecting a category on the left adds it to the right or
 * takes it off again. Each showing centres the dialog over its owner.
 */
#include "ui/params_dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/run_texts.h"
#include "model/timetable.h"
#include "text/cp1252.h"
#include "ui/category_list.h"
#include "ui/category_list_box.h"
#include "ui/dialog_units.h"
#include "ui/message_boxes.h"
#include "ui/message_look.h"
#include "ui/qt_text.h"
#include "ui/screen_fit.h"
#include "ui/ui_texts.h"
#include "ui/window_decorations.h"

namespace fenwara::ui {
namespace {

using text::Cp1252FromUtf8;

// The UTF-8 constant passes through cp1252 on its way to a QString, so the dialog's texts should
// keep to characters that code page has.
QString Text(const char* utf8) {
  return QStringFromCp1252(Cp1252FromUtf8(utf8));
}

// Position and size in dialog units, relative to the page that holds the controls; ToPixels turns
// them into pixels.
struct Placement {
  int x;
  int y;
  int width;
  int height;
};

// Returns the control with its own type, so a caller can create, place and keep it in one
// expression.
template <typename Control>
Control* Place(Control* control, const CDialogUnits& units, Placement at) {
  control->setGeometry(units.ToPixels(at.x, at.y, at.width, at.height));
  return control;
}

// The id becomes the object name, by which the control can be found from outside the dialog. The
// parent widget owns the button, so the pointer returned is only for use.
QRadioButton* MakeRadio(QWidget* dialog, const CDialogUnits& units, const char* id,
                        const char* utf8, Placement at) {
  auto* radio = Place(new QRadioButton(Text(utf8), dialog), units, at);
  radio->setObjectName(QString::fromLatin1(id));
  // The buttons show the two stored modes, set by the dialog after every click, not Qt's own
  // one-of-a-group rule.
  radio->setAutoExclusive(false);
  return radio;
}

// Nothing needs the label afterwards, so no pointer is returned; its parent deletes it.
void MakeLabel(QWidget* dialog, const CDialogUnits& units, const char* utf8, Placement at) {
  Place(new QLabel(Text(utf8), dialog), units, at);
}

QGroupBox* MakeGroup(QWidget* dialog, const CDialogUnits& units, const char* utf8, Placement at) {
  return Place(new QGroupBox(Text(utf8), dialog), units, at);
}

// The list keeps its place and its bottom, 5 units below its group's frame, but starts no higher
// than the group's contents: Qt draws a group's title above its frame, not across it.
QListWidget* MakeList(QWidget* dialog, const CDialogUnits& units, const char* id, QGroupBox& group,
                      Placement at) {
  auto* list = new CCategoryListBox(dialog);
  // The contents rectangle depends on the style and font, which polishing applies; without it the
  // top computed below could be that of an unstyled group.
  group.ensurePolished();
  QRect place = units.ToPixels(at.x, at.y, at.width, at.height);
  // contentsRect is in the group's own coordinates, so the group's top is added to reach the
  // page's. With the group at 240 and its contents starting 18 lower, the limit is 258: a list
  // meant to start at 250 starts at 258 and, since setTop leaves the bottom edge alone, becomes 8
  // pixels shorter.
  const int contentsTop = group.geometry().top() + group.contentsRect().top();
  if (place.top() < contentsTop) {
    place.setTop(contentsTop);
  }
  list->setGeometry(place);
  list->setObjectName(QString::fromLatin1(id));
  // The selection handlers look at the first selected item only, which relies on there being at
  // most one.
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return list;
}

QPushButton* MakeButton(QWidget* dialog, const CDialogUnits& units, const char* id,
                        const char* utf8, Placement at) {
  auto* button = Place(new QPushButton(Text(utf8), dialog), units, at);
  button->setObjectName(QString::fromLatin1(id));
  return button;
}

}  // namespace

// The order of the steps matters: the font comes before the controls because the dialog units are
// built from it, and OnInitDialog dereferences the pointers that BuildControls fills in.
CParamsDialog::CParamsDialog(QWidget* owner, CTimetable& timetable)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_timetable(timetable) {
  setWindowTitle(Text(texts::kParamsDialogTitle));
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  BuildControls();
  OnInitDialog();
  AskForCloseBoxOnly(*this);
}

void CParamsDialog::BuildControls() {
  // One set of units serves both the page and its controls, so they keep the same scale.
  const CDialogUnits units(font());
  PlaceControls(*BuildScrollingPage(units), units);
  ConnectControls();
}

QWidget* CParamsDialog::BuildScrollingPage(const CDialogUnits& units) {
  // The controls sit on a page of the dialog's full size. Where the screen is smaller the dialog
  // shrinks to it and the page scrolls, following the keyboard focus, so every control stays
  // reachable; at its full size the page fills the dialog and nothing scrolls.
  auto* scroller = new QScrollArea(this);
  scroller->setObjectName(QStringLiteral("page_scroller"));
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);
  auto* page = new QWidget;
  // The size is fixed before FitToScreen runs, which takes the page's size as the dialog's full
  // size.
  page->setFixedSize(units.ToPixelsX(325), units.ToPixelsY(250));
  scroller->setWidget(page);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroller);
  m_scroller = scroller;
  FitToScreen();
  // The signal reports focus changes in the whole application, so widgets outside the page are
  // passed over; the new widget is null when no widget of the application has the focus. Passing
  // this as context ends the connection with the dialog.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now != nullptr && m_scroller->widget()->isAncestorOf(now)) {
      m_scroller->ensureWidgetVisible(now, 0, 0);
    }
  });
  return page;
}

// Created in the template's order, which is also the order of the keyboard focus.
void CParamsDialog::PlaceControls(QWidget& page, const CDialogUnits& units) {
  namespace id = params_controls;
  // The page, not the dialog itself, is the parent of the controls, so they scroll with it and
  // their coordinates start at its corner.
  QWidget* const dialog = &page;
  // The group boxes are siblings of the controls they frame, not their parents. Each is created
  // before those controls, which therefore lie above it and receive the mouse clicks.
  MakeGroup(dialog, units, texts::kNumberChangesGroup, {5, 5, 315, 110});
  m_ignoreNumberChanges = MakeRadio(dialog, units, id::kIgnoreNumberChanges,
                                    texts::kIgnoreNumberChanges, {15, 20, 140, 10});
  MakeLabel(dialog, units, texts::kIgnoreNumberChangesLine1, {27, 30, 250, 8});
  MakeLabel(dialog, units, texts::kIgnoreNumberChangesLine2, {27, 40, 250, 8});
  MakeLabel(dialog, units, texts::kIgnoreNumberChangesLine3, {27, 50, 250, 8});
  m_handleNumberChanges = MakeRadio(dialog, units, id::kHandleNumberChanges,
                                    texts::kHandleNumberChanges, {15, 70, 140, 10});
  MakeLabel(dialog, units, texts::kHandleNumberChangesLine1, {27, 80, 250, 8});
  MakeLabel(dialog, units, texts::kHandleNumberChangesLine2, {27, 90, 250, 8});
  MakeLabel(dialog, units, texts::kHandleNumberChangesLine3, {27, 100, 250, 8});
  QGroupBox* present = MakeGroup(dialog, units, texts::kPresentCategoriesGroup, {5, 120, 155, 70});
  m_categories = MakeList(dialog, units, id::kCategories, *present, {10, 130, 145, 65});
  QGroupBox* passenger =
      MakeGroup(dialog, units, texts::kPassengerCategoriesGroup, {165, 120, 155, 70});
  m_passengerCategories =
      MakeList(dialog, units, id::kPassengerCategories, *passenger, {170, 130, 145, 65});
  MakeGroup(dialog, units, texts::kOtherTrainsGroup, {5, 195, 315, 30});
  m_ignoreNonPassenger = MakeRadio(dialog, units, id::kIgnoreNonPassenger,
                                   texts::kIgnoreOtherTrains, {15, 210, 130, 10});
  m_includeNonPassenger = MakeRadio(dialog, units, id::kIncludeNonPassenger,
                                    texts::kIncludeOtherTrains, {175, 210, 130, 10});
  m_ok = MakeButton(dialog, units, id::kOk, texts::kOkButton, {110, 230, 50, 14});
  // Enter presses this button unless another push button has the focus.
  m_ok->setDefault(true);
  m_cancel = MakeButton(dialog, units, id::kCancel, texts::kCancelButton, {170, 230, 50, 14});
}

void CParamsDialog::ConnectControls() {
  // clicked is not emitted by setChecked, so the handlers can refresh the buttons without calling
  // themselves again.
  connect(m_ignoreNumberChanges, &QRadioButton::clicked, this, [this] { OnIgnoreNumberChanges(); });
  connect(m_handleNumberChanges, &QRadioButton::clicked, this, [this] { OnHandleNumberChanges(); });
  connect(m_ignoreNonPassenger, &QRadioButton::clicked, this, [this] { OnIgnoreNonPassenger(); });
  connect(m_includeNonPassenger, &QRadioButton::clicked, this, [this] { OnIncludeNonPassenger(); });
  // This signal also comes when a selection is cleared, which is why both list handlers first
  // check for an empty selection.
  connect(m_categories, &QListWidget::itemSelectionChanged, this, [this] { OnCategorySelected(); });
  connect(m_passengerCategories, &QListWidget::itemSelectionChanged, this,
          [this] { OnPassengerCategorySelected(); });
  connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets the buttons directly and leaves m_chosen alone. The checks here must therefore agree with
// the defaults of RunParameters, because OK pressed without any click returns those defaults.
void CParamsDialog::OnInitDialog() {
  m_ignoreNumberChanges->setChecked(true);
  m_handleNumberChanges->setChecked(false);
  m_ignoreNonPassenger->setChecked(true);
  m_includeNonPassenger->setChecked(false);
  FillCategoryList();
  m_ignoreNumberChanges->setFocus();
}

void CParamsDialog::FillCategoryList() {
  // Keeps changes made while filling from reaching OnCategorySelected, which would alter the
  // passenger list. That list is not filled here: it starts empty, whatever passenger categories
  // the timetable already holds.
  const QSignalBlocker quiet(m_categories);
  m_categories->clear();
  for (const std::string& category : m_timetable.Categories()) {
    AddSortedCategory(*m_categories, category);
  }
}

void CParamsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOverOwner();
}

// Needs m_scroller and its page in place. The frame is taken off the available area first, so that
// the framed dialog fits: an area of 1024 by 768 with a frame of 16 by 39 leaves 1008 by 729. An
// empty area is passed on unchanged, as there is nothing to subtract from.
void CParamsDialog::FitToScreen() {
  const QSize full = m_scroller->widget()->size();
  const QRect area = AvailableArea(parentWidget() != nullptr ? *parentWidget() : *this);
  const QSize frame = FrameAround(*this);
  setFixedSize(FittedSize(
      full, area.isEmpty() ? area : area.adjusted(0, 0, -frame.width(), -frame.height())));
}

void CParamsDialog::CentreOverOwner() {
  const QWidget* owner = parentWidget();
  if (owner == nullptr) {
    return;
  }
  QSize outer = frameGeometry().size();
  QPoint clientOffset;
  // Equal sizes mean the dialog has no frame yet. If the owner's frame adds 16 by 39, a dialog of
  // 500 by 400 is centred as 516 by 439.
  if (outer == size()) {
    // Not framed yet: a window manager will frame it as it framed the owner, around the
    // position given here.
    outer += owner->frameGeometry().size() - owner->geometry().size();
    clientOffset = owner->geometry().topLeft() - owner->frameGeometry().topLeft();
  }
  // Over the owner, but never past the screen's available area.
  const QPoint corner =
      KeptInside(owner->frameGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2),
                 outer, AvailableArea(*owner));
  move(corner + clientOffset);
}

// Rewrites all four buttons from m_chosen. As they are not exclusive, clicking a checked button
// unchecks it and leaves its partner as it was; this call checks it again, so exactly one of each
// pair stays on.
void CParamsDialog::RefreshRadioButtons() {
  const bool handled = m_chosen.numberChanges == NumberChanges::Handled;
  const bool leftOut = m_chosen.otherTrains == OtherTrains::LeftOut;
  m_ignoreNumberChanges->setChecked(!handled);
  m_handleNumberChanges->setChecked(handled);
  m_ignoreNonPassenger->setChecked(leftOut);
  m_includeNonPassenger->setChecked(!leftOut);
}

// The choice is stored before the refresh, which reads it; the other three radio handlers follow
// the same order.
void CParamsDialog::OnIgnoreNumberChanges() {
  m_chosen.numberChanges = NumberChanges::Ignored;
  RefreshRadioButtons();
}

void CParamsDialog::OnHandleNumberChanges() {
  m_chosen.numberChanges = NumberChanges::Handled;
  RefreshRadioButtons();
}

void CParamsDialog::OnIgnoreNonPassenger() {
  m_chosen.otherTrains = OtherTrains::LeftOut;
  RefreshRadioButtons();
}

void CParamsDialog::OnIncludeNonPassenger() {
  m_chosen.otherTrains = OtherTrains::Included;
  RefreshRadioButtons();
}

// Works as a switch. With "ic" already in the passenger list, selecting "IC" removes that row, as
// case is ignored; with no match, the category is added in its sorted place.
void CParamsDialog::OnCategorySelected() {
  const QList<QListWidgetItem*> selected = m_categories->selectedItems();
  if (selected.isEmpty()) {
    return;
  }
  const std::string category = CategoryAt(*m_categories, m_categories->row(selected.constFirst()));
  const int chosenRow = FindCategoryIgnoringCase(*m_passengerCategories, category);
  if (chosenRow >= 0) {
    RemovePassengerCategory(chosenRow);
  } else {
    AddSortedCategory(*m_passengerCategories, category);
  }
}

// Selecting a row in this list is itself the command to remove it.
void CParamsDialog::OnPassengerCategorySelected() {
  const QList<QListWidgetItem*> selected = m_passengerCategories->selectedItems();
  if (!selected.isEmpty()) {
    RemovePassengerCategory(m_passengerCategories->row(selected.constFirst()));
  }
}

void CParamsDialog::RemovePassengerCategory(int row) {
  // The row that becomes current after the removal must not count as a new selection.
  const QSignalBlocker quiet(m_passengerCategories);
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete m_passengerCategories->takeItem(row);
  // A row left selected would give no selection change when clicked, and that click could not
  // remove it.
  m_passengerCategories->clearSelection();
}

void CParamsDialog::OnOK() {
  // Emptied first, so the timetable ends up with just the rows of the list and nothing from an
  // earlier OK or from before the dialog.
  m_timetable.ClearPassengerCategories();
  for (int row = 0; row < m_passengerCategories->count(); ++row) {
    m_timetable.AddPassengerCategory(CategoryAt(*m_passengerCategories, row));
  }
  // With no passenger category and the other trains left out, no train would remain. An empty list
  // is accepted when the other trains are included.
  if (m_timetable.PassengerCategories().empty() && m_chosen.otherTrains == OtherTrains::LeftOut) {
    const Notice refusal = fenwara::texts::PassengerChoiceRejected();
    ShowModalMessage(this, refusal.text, LookOf(refusal.id).icon);
    // Returning without accept keeps the dialog open, so the operator can change the choice and
    // press OK again.
    return;
  }
  accept();
}

}  // namespace fenwara::ui
