#include "ui/params_dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "model/timetable.h"
#include "text/cp1252.h"
#include "ui/category_list.h"
#include "ui/category_list_box.h"
#include "ui/dialog_units.h"
#include "ui/message_boxes.h"
#include "ui/qt_text.h"
#include "ui/screen_fit.h"
#include "ui/window_decorations.h"

namespace fenwara::ui {
namespace {

using text::Cp1252FromUtf8;

QString Text(const char* utf8) {
  return QStringFromCp1252(Cp1252FromUtf8(utf8));
}

struct Placement {
  int x;
  int y;
  int width;
  int height;
};

template <typename Control>
Control* Place(Control* control, const CDialogUnits& units, Placement at) {
  control->setGeometry(units.ToPixels(at.x, at.y, at.width, at.height));
  return control;
}

QRadioButton* MakeRadio(QWidget* dialog, const CDialogUnits& units, const char* id,
                        const char* utf8, Placement at) {
  auto* radio = Place(new QRadioButton(Text(utf8), dialog), units, at);
  radio->setObjectName(QString::fromLatin1(id));
  // The buttons show the two stored modes, set by the dialog after every click, not Qt's own
  // one-of-a-group rule.
  radio->setAutoExclusive(false);
  return radio;
}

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
  group.ensurePolished();
  QRect place = units.ToPixels(at.x, at.y, at.width, at.height);
  const int contentsTop = group.geometry().top() + group.contentsRect().top();
  if (place.top() < contentsTop) {
    place.setTop(contentsTop);
  }
  list->setGeometry(place);
  list->setObjectName(QString::fromLatin1(id));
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

CParamsDialog::CParamsDialog(QWidget* owner, CTimetable& timetable)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_timetable(timetable) {
  setWindowTitle(Text("Parametri Generazione Comunicazione Quorvex"));
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  BuildControls();
  OnInitDialog();
  AskForCloseBoxOnly(*this);
}

void CParamsDialog::BuildControls() {
  namespace id = params_controls;
  const CDialogUnits units(font());
  // The controls sit on a page of the design's size. Where the screen is smaller the dialog
  // shrinks to it and the page scrolls, following the keyboard focus, so every control stays
  // reachable; at the design's size the page fills the dialog and nothing scrolls.
  auto* scroller = new QScrollArea(this);
  scroller->setObjectName(QStringLiteral("page_scroller"));
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);
  auto* page = new QWidget;
  page->setFixedSize(units.ToPixelsX(325), units.ToPixelsY(250));
  scroller->setWidget(page);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroller);
  m_scroller = scroller;
  FitToScreen();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now != nullptr && m_scroller->widget()->isAncestorOf(now)) {
      m_scroller->ensureWidgetVisible(now, 0, 0);
    }
  });

  // Created in the template's order, which is also the order of the keyboard focus.
  QWidget* const dialog = page;
  MakeGroup(dialog, units, "Modalità gestione Cambi Numero Treno", {5, 5, 315, 110});
  m_ignoreNumberChanges = MakeRadio(dialog, units, id::kIgnoreNumberChanges,
                                    "Ignoro i cambi numero", {15, 20, 140, 10});
  MakeLabel(dialog, units, "Questa modalità esporta i treni tal quali sono descritti in TAVIR,",
            {27, 30, 250, 8});
  MakeLabel(dialog, units, "ignorando del tutto le informazioni relativa al Cambio Numero.",
            {27, 40, 250, 8});
  MakeLabel(dialog, units,
            "Il treno viene comunque identificato dal primo Numero Treno (come in TAVIR).",
            {27, 50, 250, 8});
  m_handleNumberChanges = MakeRadio(dialog, units, id::kHandleNumberChanges,
                                    "Gestisco i cambi numero", {15, 70, 140, 10});
  MakeLabel(dialog, units,
            "Questa modalità spezza i treni descritti in TAVIR in modo tale da rispecchiare",
            {27, 80, 250, 8});
  MakeLabel(dialog, units, "fedelmente le informazioni relative al Cambio Numero.",
            {27, 90, 250, 8});
  MakeLabel(dialog, units,
            "Ovviamente non sarà più consultabile il treno nella sua interezza originale.",
            {27, 100, 250, 8});
  QGroupBox* present = MakeGroup(dialog, units, "Lista Categorie presenti", {5, 120, 155, 70});
  m_categories = MakeList(dialog, units, id::kCategories, *present, {10, 130, 145, 65});
  QGroupBox* passenger =
      MakeGroup(dialog, units, "Categorie con servizio Passeggeri", {165, 120, 155, 70});
  m_passengerCategories =
      MakeList(dialog, units, id::kPassengerCategories, *passenger, {170, 130, 145, 65});
  MakeGroup(dialog, units, "Modalità gestione Treni non Passeggeri", {5, 195, 315, 30});
  m_ignoreNonPassenger = MakeRadio(dialog, units, id::kIgnoreNonPassenger,
                                   "Ignoro i treni non Passeggeri", {15, 210, 130, 10});
  m_includeNonPassenger = MakeRadio(dialog, units, id::kIncludeNonPassenger,
                                    "Includo i treni non Passeggeri", {175, 210, 130, 10});
  m_ok = MakeButton(dialog, units, id::kOk, "OK", {110, 230, 50, 14});
  m_ok->setDefault(true);
  m_cancel = MakeButton(dialog, units, id::kCancel, "Annulla", {170, 230, 50, 14});

  connect(m_ignoreNumberChanges, &QRadioButton::clicked, this, [this] { OnIgnoreNumberChanges(); });
  connect(m_handleNumberChanges, &QRadioButton::clicked, this, [this] { OnHandleNumberChanges(); });
  connect(m_ignoreNonPassenger, &QRadioButton::clicked, this, [this] { OnIgnoreNonPassenger(); });
  connect(m_includeNonPassenger, &QRadioButton::clicked, this, [this] { OnIncludeNonPassenger(); });
  connect(m_categories, &QListWidget::itemSelectionChanged, this, [this] { OnCategorySelected(); });
  connect(m_passengerCategories, &QListWidget::itemSelectionChanged, this,
          [this] { OnPassengerCategorySelected(); });
  connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CParamsDialog::OnInitDialog() {
  m_ignoreNumberChanges->setChecked(true);
  m_handleNumberChanges->setChecked(false);
  m_ignoreNonPassenger->setChecked(true);
  m_includeNonPassenger->setChecked(false);
  FillCategoryList();
  m_ignoreNumberChanges->setFocus();
}

void CParamsDialog::FillCategoryList() {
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

void CParamsDialog::FitToScreen() {
  const QSize design = m_scroller->widget()->size();
  const QRect area = AvailableArea(parentWidget() != nullptr ? *parentWidget() : *this);
  const QSize frame = FrameAround(*this);
  setFixedSize(FittedSize(
      design, area.isEmpty() ? area : area.adjusted(0, 0, -frame.width(), -frame.height())));
}

void CParamsDialog::CentreOverOwner() {
  const QWidget* owner = parentWidget();
  if (owner == nullptr) {
    return;
  }
  QSize outer = frameGeometry().size();
  QPoint clientOffset;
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

void CParamsDialog::RefreshRadioButtons() {
  m_ignoreNumberChanges->setChecked(m_numberChangeMode != 1);
  m_handleNumberChanges->setChecked(m_numberChangeMode == 1);
  m_ignoreNonPassenger->setChecked(m_nonPassengerMode == 1);
  m_includeNonPassenger->setChecked(m_nonPassengerMode != 1);
}

void CParamsDialog::OnIgnoreNumberChanges() {
  m_numberChangeMode = 0;
  RefreshRadioButtons();
}

void CParamsDialog::OnHandleNumberChanges() {
  m_numberChangeMode = 1;
  RefreshRadioButtons();
}

void CParamsDialog::OnIgnoreNonPassenger() {
  m_nonPassengerMode = 1;
  RefreshRadioButtons();
}

void CParamsDialog::OnIncludeNonPassenger() {
  m_nonPassengerMode = 0;
  RefreshRadioButtons();
}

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

void CParamsDialog::OnPassengerCategorySelected() {
  const QList<QListWidgetItem*> selected = m_passengerCategories->selectedItems();
  if (!selected.isEmpty()) {
    RemovePassengerCategory(m_passengerCategories->row(selected.constFirst()));
  }
}

void CParamsDialog::RemovePassengerCategory(int row) {
  // The row that becomes current after the removal must not count as a new selection.
  const QSignalBlocker quiet(m_passengerCategories);
  delete m_passengerCategories->takeItem(row);
  m_passengerCategories->clearSelection();
}

void CParamsDialog::OnOK() {
  m_timetable.ClearPassengerCategories();
  for (int row = 0; row < m_passengerCategories->count(); ++row) {
    m_timetable.AddPassengerCategory(CategoryAt(*m_passengerCategories, row));
  }
  if (m_timetable.PassengerCategories().empty() && m_nonPassengerMode == 1) {
    ShowModalMessage(this,
                     Cp1252FromUtf8("ATTENZIONE: è stato richiesto di IGNORARE le categorie non "
                                    "contrattualizzate\n"
                                    "ma non è stata selezionata neppure una categoria "
                                    "contrattualizzata.\n\n"
                                    "Queste impostazioni sono inammissibili in quanto il risultato "
                                    "sarebbe\n"
                                    "in ogni caso una comunicazione vuota !!!"),
                     MessageIcon::Error);
    return;
  }
  accept();
}

}  // namespace fenwara::ui
