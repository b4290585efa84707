#include "ui/file_details_model.h"

#include <QFileSystemModel>
#include <QLocale>

namespace fenwara::ui {
namespace {

// The columns of Qt's file list.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

}  // namespace

QVariant CItalianFileDetails::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (role != Qt::DisplayRole || files == nullptr ||
      (index.column() != kSizeColumn && index.column() != kDateColumn)) {
    return QIdentityProxyModel::data(index, role);
  }
  const QModelIndex file = mapToSource(index);
  const QLocale italian(QLocale::Italian, QLocale::Italy);
  if (index.column() == kSizeColumn) {
    // Folders show no size, as in Qt's own list.
    return files->isDir(file) ? QString() : italian.formattedDataSize(files->size(file));
  }
  return italian.toString(files->lastModified(file), QLocale::ShortFormat);
}

}  // namespace fenwara::ui
