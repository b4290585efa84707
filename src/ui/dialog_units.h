#pragma once

#include <QFont>
#include <QRect>

namespace fenwara::ui {

// Dialog layouts are given in dialog units: a quarter of the dialog font's average character
// width horizontally, an eighth of its height vertically.
class CDialogUnits {
 public:
  explicit CDialogUnits(const QFont& dialogFont);

  int ToPixelsX(int units) const;
  int ToPixelsY(int units) const;
  QRect ToPixels(int x, int y, int width, int height) const;

  int BaseWidth() const { return m_baseWidth; }
  int BaseHeight() const { return m_baseHeight; }

 private:
  int m_baseWidth;
  int m_baseHeight;
};

}  // namespace fenwara::ui
