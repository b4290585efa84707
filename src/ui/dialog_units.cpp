#include "ui/dialog_units.h"

#include <QFontMetrics>

namespace fenwara::ui {
namespace {

// a * b / c rounded half away from zero, as the dialog manager scales.
int ScaleRounded(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  const long long rounded = product >= 0 ? (product + half) / c : (product - half) / c;
  return static_cast<int>(rounded);
}

int AverageCharWidth(const QFontMetrics& metrics) {
  // The average over the 52 Latin letters, rounded, as the dialog manager measures it.
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return (letters / 26 + 1) / 2;
}

}  // namespace

CDialogUnits::CDialogUnits(const QFont& dialogFont)
    : m_baseWidth(AverageCharWidth(QFontMetrics(dialogFont))),
      m_baseHeight(QFontMetrics(dialogFont).height()) {}

int CDialogUnits::ToPixelsX(int units) const {
  return ScaleRounded(units, m_baseWidth, 4);
}

int CDialogUnits::ToPixelsY(int units) const {
  return ScaleRounded(units, m_baseHeight, 8);
}

QRect CDialogUnits::ToPixels(int x, int y, int width, int height) const {
  return {ToPixelsX(x), ToPixelsY(y), ToPixelsX(width), ToPixelsY(height)};
}

}  // namespace fenwara::ui
