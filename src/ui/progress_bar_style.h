#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace fenwara::ui {

// The plain Windows look of the progress bar, pixel for pixel, at a fraction of its cost: the
// groove (a shaded frame drawn line by line, the same at every position) is drawn once and then
// copied at every paint. The bar is painted once for every percent of every step.
class CProgressBarStyle : public QProxyStyle {
 public:
  // Takes the Windows style; null when the toolkit lacks it, and then draws as the application's.
  CProgressBarStyle();

  // Whether the bar it draws covers every pixel of its rectangle, at every position: then what
  // lies behind the bar need not be painted first.
  bool CoversTheBar() const { return m_windowsLook; }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;

 private:
  bool m_windowsLook = false;
  mutable QPixmap m_groove;
  mutable qint64 m_groovePalette = 0;
};

}  // namespace fenwara::ui
