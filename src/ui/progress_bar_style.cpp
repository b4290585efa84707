#include "ui/progress_bar_style.h"

#include <QDataStream>
#include <QIODevice>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace fenwara::ui {
namespace {

// A bar's palette as its colours are looked up: the palette's identity and its colour group.
qint64 PaletteKey(const QStyleOption& option) {
  return option.palette.cacheKey() ^ (qint64{option.palette.currentColorGroup()} << 56);
}

// Far more than a bar of 0 to 100 needs; a bar of a wider range draws its positions afresh
// once this many are kept.
constexpr std::size_t kMostBarsKept = 128;

}  // namespace

CProgressBarStyle::CProgressBarStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))),
      m_windowsLook(baseStyle()->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) ==
                    0) {}

QPixmap CProgressBarStyle::Drawn(ControlElement element, const QStyleOption& option,
                                 const QPainter& painter, const QWidget* widget) const {
  const qreal ratio = painter.device()->devicePixelRatio();
  QPixmap picture(option.rect.size() * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter onPicture(&picture);
  onPicture.setRenderHints(painter.renderHints());
  if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(&option)) {
    QStyleOptionProgressBar atOrigin = *bar;
    atOrigin.rect.moveTopLeft(QPoint(0, 0));
    QProxyStyle::drawControl(element, &atOrigin, &onPicture, widget);
  } else {
    QStyleOption atOrigin = option;
    atOrigin.rect.moveTopLeft(QPoint(0, 0));
    QProxyStyle::drawControl(element, &atOrigin, &onPicture, widget);
  }
  return picture;
}

bool CProgressBarStyle::SameLookAsKept(const QStyleOptionProgressBar& bar, qreal ratio) const {
  // Everything the drawing depends on but the position.
  QByteArray look;
  QDataStream out(&look, QIODevice::WriteOnly);
  out << bar.rect.size() << ratio << PaletteKey(bar) << static_cast<int>(bar.state)
      << static_cast<int>(bar.direction) << bar.minimum << bar.maximum << bar.invertedAppearance
      << bar.bottomToTop;
  if (look == m_barLook && m_bars.size() < kMostBarsKept) {
    return true;
  }
  m_bars.clear();
  m_barLook = look;
  return false;
}

void CProgressBarStyle::drawControl(ControlElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  if (option->rect.isEmpty()) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  const qreal ratio = painter->device()->devicePixelRatio();
  if (element == CE_ProgressBar) {
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    // A bar that shows its text (which changes with the position, in the bar's font) is drawn
    // afresh every time.
    if (bar == nullptr || bar->textVisible) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    if (!SameLookAsKept(*bar, ratio) || !m_bars.contains(bar->progress)) {
      m_bars[bar->progress] = Drawn(element, *option, *painter, widget);
    }
    painter->drawPixmap(option->rect.topLeft(), m_bars[bar->progress]);
    return;
  }
  if (element == CE_ProgressBarGroove) {
    const qint64 palette = PaletteKey(*option);
    if (m_groove.isNull() || m_groove.deviceIndependentSize() != option->rect.size() ||
        m_groove.devicePixelRatio() != ratio || m_groovePalette != palette) {
      m_groove = Drawn(element, *option, *painter, widget);
      m_groovePalette = palette;
    }
    painter->drawPixmap(option->rect.topLeft(), m_groove);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace fenwara::ui
