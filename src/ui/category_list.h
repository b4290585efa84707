#pragma once

#include <QListWidget>
#include <string>
#include <string_view>

// A list widget kept in Italian alphabetical order without regard to letter case (the order of
// text::CompareItalianCp1252), whatever the system locale. Each entry shows its text converted
// and keeps the original bytes.
namespace fenwara::ui {

// Returns the row the text was inserted at, after any entry that compares equal.
int AddSortedCategory(QListWidget& list, std::string_view cp1252Text);

// The first row whose whole text equals the text, letter case ignored; -1 when none does.
int FindCategoryIgnoringCase(const QListWidget& list, std::string_view cp1252Text);

std::string CategoryAt(const QListWidget& list, int row);

}  // namespace fenwara::ui
