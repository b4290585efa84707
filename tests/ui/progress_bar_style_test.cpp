#include "ui/progress_bar_style.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QProgressBar>
#include <QStyleFactory>
#include <memory>

namespace fenwara::ui {
namespace {

// Two bars side by side: one drawn by the plain Windows style, one by the style that keeps its
// groove.
class ProgressBarStyleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    windows.reset(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_NE(windows, nullptr);
    for (QProgressBar* bar : {&plain, &kept}) {
      bar->setTextVisible(false);
      bar->setRange(0, 100);
      bar->resize(632, 20);
    }
    plain.setStyle(windows.get());
    kept.setStyle(&style);
  }

  // Each bar at the position, drawn afresh.
  void ExpectSamePixelsAt(int percent, const char* when) {
    plain.setValue(percent);
    kept.setValue(percent);
    const QImage expected = plain.grab().toImage();
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(kept.grab().toImage(), expected) << when << ", at " << percent << "%";
  }

  std::unique_ptr<QStyle> windows;
  CProgressBarStyle style;
  QProgressBar plain;
  QProgressBar kept;
};

TEST_F(ProgressBarStyleTest, EveryPositionLooksAsThePlainWindowsStyleDrawsIt) {
  for (int percent = 0; percent <= 100; ++percent) {
    ExpectSamePixelsAt(percent, "632 x 20");
  }
}

TEST_F(ProgressBarStyleTest, AnotherSizePaletteStateOrDirectionIsDrawnAfresh) {
  ExpectSamePixelsAt(40, "632 x 20");
  plain.resize(300, 26);
  kept.resize(300, 26);
  ExpectSamePixelsAt(40, "300 x 26");
  QPalette palette = plain.palette();
  palette.setColor(QPalette::Window, Qt::darkCyan);
  palette.setColor(QPalette::Dark, Qt::red);
  palette.setColor(QPalette::Light, Qt::yellow);
  plain.setPalette(palette);
  kept.setPalette(palette);
  ExpectSamePixelsAt(40, "another palette");
  plain.setEnabled(false);
  kept.setEnabled(false);
  ExpectSamePixelsAt(70, "disabled");
  plain.setOrientation(Qt::Vertical);
  kept.setOrientation(Qt::Vertical);
  ExpectSamePixelsAt(70, "upright");
  plain.setInvertedAppearance(true);
  kept.setInvertedAppearance(true);
  ExpectSamePixelsAt(70, "upright, inverted");
}

TEST_F(ProgressBarStyleTest, TheBarCoversEveryPixelOfItsRectangleAtEveryPosition) {
  // Painted over a transparent picture, nothing shows through: the bar is opaque, and what lies
  // behind it need not be painted first.
  for (const int percent : {0, 1, 50, 99, 100}) {
    kept.setValue(percent);
    QImage picture(kept.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    kept.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        ASSERT_EQ(qAlpha(picture.pixel(x, y)), 255) << x << "," << y << " at " << percent << "%";
      }
    }
  }
}

}  // namespace
}  // namespace fenwara::ui
