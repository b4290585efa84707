#include "ui/category_list.h"

#include "text/cp1252.h"
#include "text/italian_collation.h"
#include "ui/qt_text.h"

namespace fenwara::ui {
namespace {

constexpr int kBytesRole = Qt::UserRole;

}  // namespace

std::string CategoryAt(const QListWidget& list, int row) {
  const QListWidgetItem* entry = list.item(row);
  if (entry == nullptr) {
    return {};
  }
  return entry->data(kBytesRole).toByteArray().toStdString();
}

int AddSortedCategory(QListWidget& list, std::string_view cp1252Text) {
  // The same order as the batch converter's category list, so the place is found here rather
  // than by Qt's sorting.
  int row = 0;
  while (row < list.count() && text::CompareItalianCp1252(CategoryAt(list, row), cp1252Text) <= 0) {
    ++row;
  }
  auto* entry = new QListWidgetItem(QStringFromCp1252(cp1252Text));
  entry->setData(kBytesRole,
                 QByteArray(cp1252Text.data(), static_cast<qsizetype>(cp1252Text.size())));
  list.insertItem(row, entry);
  return row;
}

int FindCategoryIgnoringCase(const QListWidget& list, std::string_view cp1252Text) {
  for (int row = 0; row < list.count(); ++row) {
    if (text::EqualIgnoringCaseCp1252(CategoryAt(list, row), cp1252Text)) {
      return row;
    }
  }
  return -1;
}

}  // namespace fenwara::ui
