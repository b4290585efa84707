#pragma once

#include <QListWidget>
#include <string>
#include <string_view>

// A list widget kept sorted the way the platform's sorted list box sorts: letter case ignored
// over every code page 1252 letter, whatever the system locale. Each entry shows its text
// converted and keeps the original bytes.
namespace fenwara::ui {

// Returns the row the text was inserted at, after any entry that compares equal.
int AddSortedCategory(QListWidget& list, std::string_view cp1252Text);

// The first row whose whole text equals the text, letter case ignored; -1 when none does.
int FindCategoryIgnoringCase(const QListWidget& list, std::string_view cp1252Text);

std::string CategoryAt(const QListWidget& list, int row);

}  // namespace fenwara::ui
