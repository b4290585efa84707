#pragma once

#include <QIdentityProxyModel>

// The file dialogs' detail columns in Italian. Qt's file list writes sizes and dates in the
// system's locale, which on a machine set to English (or to none) shows "Dec" and "32 bytes";
// this model puts the Italian forms in their place and leaves everything else to Qt's list.
namespace fenwara::ui {

class CItalianFileDetails : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace fenwara::ui
