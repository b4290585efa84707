#include "ui/progress_bar_style.h"

#include <QPaintDevice>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace fenwara::ui {

CProgressBarStyle::CProgressBarStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))),
      m_windowsLook(baseStyle()->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) ==
                    0) {}

void CProgressBarStyle::drawControl(ControlElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  if (element != CE_ProgressBarGroove || option->rect.isEmpty()) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  const qreal ratio = painter->device()->devicePixelRatio();
  const qint64 palette =
      option->palette.cacheKey() ^ (qint64{option->palette.currentColorGroup()} << 56);
  if (m_groove.isNull() || m_groove.deviceIndependentSize() != option->rect.size() ||
      m_groove.devicePixelRatio() != ratio || m_groovePalette != palette) {
    // What the base style draws, on a transparent picture of the same pixel density: copied
    // over the background, it leaves the same pixels as drawing it there.
    m_groove = QPixmap(option->rect.size() * ratio);
    m_groove.setDevicePixelRatio(ratio);
    m_groove.fill(Qt::transparent);
    QPainter groove(&m_groove);
    groove.setRenderHints(painter->renderHints());
    QStyleOption atOrigin = *option;
    atOrigin.rect.moveTopLeft(QPoint(0, 0));
    baseStyle()->drawControl(element, &atOrigin, &groove, widget);
    m_groovePalette = palette;
  }
  painter->drawPixmap(option->rect.topLeft(), m_groove);
}

}  // namespace fenwara::ui
