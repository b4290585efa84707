#include "ui/progress_bar_style.h"

#include <QPaintDevice>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace fenwara::ui {
namespace {

// Draws the element as the base style does, with the option moved to the picture's origin.
template <typename Option>
void DrawAtOrigin(const QProxyStyle& style, QStyle::ControlElement element, const Option& option,
                  QPainter& onPicture, const QWidget* widget) {
  Option atOrigin = option;
  atOrigin.rect.moveTopLeft(QPoint(0, 0));
  style.QProxyStyle::drawControl(element, &atOrigin, &onPicture, widget);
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
    DrawAtOrigin(*this, element, *bar, onPicture, widget);
  } else {
    DrawAtOrigin(*this, element, option, onPicture, widget);
  }
  return picture;
}

CProgressBarStyle::PictureKey CProgressBarStyle::KeyOf(const QStyleOption& option, qreal ratio) {
  // The palette as its colours are looked up: its identity and its colour group.
  return {option.rect.size(), ratio,
          option.palette.cacheKey() ^ (qint64{option.palette.currentColorGroup()} << 56)};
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
    const BarLook look{KeyOf(*bar, ratio),
                       static_cast<int>(bar->state),
                       static_cast<int>(bar->direction),
                       bar->minimum,
                       bar->maximum,
                       bar->invertedAppearance,
                       bar->bottomToTop};
    if (look != m_barLook || m_bars.size() >= kMostBarsKept) {
      m_bars.clear();
      m_barLook = look;
    }
    if (!m_bars.contains(bar->progress)) {
      m_bars[bar->progress] = Drawn(element, *option, *painter, widget);
    }
    painter->drawPixmap(option->rect.topLeft(), m_bars[bar->progress]);
    return;
  }
  if (element == CE_ProgressBarGroove) {
    const PictureKey key = KeyOf(*option, ratio);
    if (m_groove.isNull() || key != m_grooveKey) {
      m_groove = Drawn(element, *option, *painter, widget);
      m_grooveKey = key;
    }
    painter->drawPixmap(option->rect.topLeft(), m_groove);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace fenwara::ui
