#pragma once

#include <QPixmap>
#include <QProxyStyle>
#include <QSize>
#include <map>

class QStyleOptionProgressBar;

namespace fenwara::ui {

// The plain Windows look of the progress bar, pixel for pixel, at a fraction of its cost. The
// bar is painted at once for every percent of every step, and the bars of a run differ only in
// their position: each position is drawn once and then copied at every paint, and the groove (a
// shaded frame drawn line by line, the same at every position) is drawn once for all of them.
class CProgressBarStyle : public QProxyStyle {
 public:
  // Takes the Windows style; without it (the toolkit may lack it) draws as the application's.
  CProgressBarStyle();

  // Whether the bar it draws covers every pixel of its rectangle, at every position: then what
  // lies behind the bar need not be painted first.
  bool CoversTheBar() const { return m_windowsLook; }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;

 private:
  // What the base style draws for the element, on a transparent picture of the option's size
  // and the painter's pixel density: copied over the background, it leaves the same pixels as
  // drawing it there.
  QPixmap Drawn(ControlElement element, const QStyleOption& option, const QPainter& painter,
                const QWidget* widget) const;
  // What a picture drawn for an option is good for: its size, pixel density and palette.
  struct PictureKey {
    QSize size;
    qreal ratio = 0;
    qint64 palette = 0;
    friend bool operator==(const PictureKey&, const PictureKey&) = default;
  };
  // Everything a bar's drawing depends on but its position (a bar without its text).
  struct BarLook {
    PictureKey picture;
    int state = 0;
    int direction = 0;
    int minimum = 0;
    int maximum = 0;
    bool inverted = false;
    bool bottomToTop = false;
    friend bool operator==(const BarLook&, const BarLook&) = default;
  };
  static PictureKey KeyOf(const QStyleOption& option, qreal ratio);

  bool m_windowsLook = false;
  mutable QPixmap m_groove;
  mutable PictureKey m_grooveKey;
  // The bars drawn, by position, all of one look.
  mutable std::map<int, QPixmap> m_bars;
  mutable BarLook m_barLook;
};

}  // namespace fenwara::ui
