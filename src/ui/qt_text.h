#pragma once

#include <QString>
#include <string>
#include <string_view>

// The core speaks code page 1252 bytes and native paths; the widgets speak QString.
namespace fenwara::ui {

QString QStringFromCp1252(std::string_view cp1252);
std::string Cp1252FromQString(const QString& text);

QString QStringFromNativePath(std::string_view path);
std::string NativePathFromQString(const QString& path);

}  // namespace fenwara::ui
