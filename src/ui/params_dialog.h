#pragma once

#include <QDialog>

#include "ports/run_operator.h"

class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QShowEvent;

namespace fenwara {
class CTimetable;
}

namespace fenwara::ui {

class CDialogUnits;

// Object names of the dialog's controls: their ids in the dialog template.
namespace params_controls {
inline constexpr char kIgnoreNumberChanges[] = "1201";
inline constexpr char kHandleNumberChanges[] = "1202";
inline constexpr char kCategories[] = "1203";
inline constexpr char kPassengerCategories[] = "1204";
inline constexpr char kIgnoreNonPassenger[] = "1205";
inline constexpr char kIncludeNonPassenger[] = "1206";
inline constexpr char kOk[] = "1";
inline constexpr char kCancel[] = "2";
}  // namespace params_controls

// The parameters of the generation: how train-number changes are treated, which categories
// are passenger-service categories, and whether trains of the other categories are left out.
class CParamsDialog : public QDialog {
 public:
  CParamsDialog(QWidget* owner, CTimetable& timetable);

  // What the operator chose; the categories are in the timetable once the dialog is accepted.
  const RunParameters& Chosen() const { return m_chosen; }

  // Writes the passenger categories into the timetable and ends the dialog, unless the choice
  // would leave the communication empty.
  void OnOK();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildScrollingPage(const CDialogUnits& units);
  void PlaceControls(QWidget& page, const CDialogUnits& units);
  void ConnectControls();
  void OnInitDialog();
  void FillCategoryList();
  void RefreshRadioButtons();
  void OnIgnoreNumberChanges();
  void OnHandleNumberChanges();
  void OnIgnoreNonPassenger();
  void OnIncludeNonPassenger();
  void OnCategorySelected();
  void OnPassengerCategorySelected();
  void RemovePassengerCategory(int row);
  void FitToScreen();
  void CentreOverOwner();

  CTimetable& m_timetable;
  RunParameters m_chosen;

  QRadioButton* m_ignoreNumberChanges = nullptr;
  QRadioButton* m_handleNumberChanges = nullptr;
  QListWidget* m_categories = nullptr;
  QListWidget* m_passengerCategories = nullptr;
  QRadioButton* m_ignoreNonPassenger = nullptr;
  QRadioButton* m_includeNonPassenger = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
  QScrollArea* m_scroller = nullptr;
};

}  // namespace fenwara::ui
