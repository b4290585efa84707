/*
 * Carries text between the core's byte strings and QString, by way of UTF-8 one way and UTF-16 the
 * other, while paths follow Qt's file name encoding.
 */
#include "ui/qt_text.h"

#include <QFile>

#include "text/cp1252.h"

namespace fenwara::ui {

QString QStringFromCp1252(std::string_view cp1252) {
  const std::string utf8 = text::Utf8FromCp1252(cp1252);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string Cp1252FromQString(const QString& text) {
  // The view borrows the buffer of `text`, so it must not outlive this call.
  const std::u16string_view utf16(reinterpret_cast<const char16_t*>(text.utf16()),
                                  static_cast<std::size_t>(text.size()));
  return text::Cp1252FromUtf16(utf16);
}

QString QStringFromNativePath(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string NativePathFromQString(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace fenwara::ui
