#include "ui/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QWindow>
#include <system_error>

#include "ui/file_dialogs.h"
#include "ui/frame_layout.h"
#include "ui/message_boxes.h"
#include "ui/params_dialog.h"
#include "ui/progress_bar_style.h"
#include "ui/qt_text.h"
#include "ui/screen_fit.h"
#include "ui/window_decorations.h"
#include "ui/window_system.h"

// The pictures are compiled into a static library, whose resource registration the linker
// would otherwise drop.
static void RegisterProgramPictures() {
  Q_INIT_RESOURCE(fenwara);
}

namespace fenwara::ui {
namespace {

constexpr QColor kStripColour{0, 0, 192};
constexpr QColor kStripTextColour{255, 255, 255};
constexpr int kExposeWaitMilliseconds = 10000;
constexpr int kFramingWaitMilliseconds = 1000;

QImage LoadBackgroundPicture() {
  return QImage(QStringLiteral(":/fenwara/background.bmp"));
}

}  // namespace

CMainWindow::CMainWindow(std::string_view cp1252WindowName)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  RegisterProgramPictures();
  setWindowTitle(QStringFromCp1252(cp1252WindowName));
  setWindowIcon(QIcon(QStringLiteral(":/fenwara/fenwara.ico")));
  setCursor(Qt::ArrowCursor);
  // The paint covers every pixel, so nothing is erased before it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  const QRect outer = OuterRectangle();
  setFixedSize(outer.size());
  move(outer.topLeft());
  AskForCloseBoxOnly(*this);
  // The plain Windows look of the bar costs a small fraction of the default style's striped
  // one, and the bar is painted once for every percent of every step.
  m_barStyle = std::make_unique<CProgressBarStyle>();
  // The first text drawn loads the system's font list and the window's font, tens of
  // milliseconds; a thread of its own does it while the window opens and the database is read.
  // The font database is guarded by the toolkit, and what one thread loads serves them all.
  try {
    m_fontWarmUp = std::thread([font = font()] {
      static_cast<void>(QFontDatabase::families());
      static_cast<void>(QFontMetrics(font).horizontalAdvance(QStringLiteral("Aq")));
    });
  } catch (const std::system_error&) {
    // No thread: the first text loads the fonts itself.
  }
}

CMainWindow::~CMainWindow() {
  if (m_fontWarmUp.joinable()) {
    m_fontWarmUp.join();
  }
}

void CMainWindow::ShowAndWaitForExpose() {
  show();
  const QDeadlineTimer deadline(kExposeWaitMilliseconds);
  while (!windowHandle()->isExposed() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // On X a window manager frames the window a moment after mapping it, and on a busy machine
  // after the first expose; the outer rectangle can only be fitted once the frame is known.
  // Without a window manager no frame comes, and the wait ends at its bound.
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
    const QDeadlineTimer framing(kFramingWaitMilliseconds);
    while (frameGeometry().size() == geometry().size() && !framing.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    }
  }
  FitOuterRectangleToScreenCorner();
}

QRect CMainWindow::OuterRectangle() const {
  // The screen's corner at the window's full size; on a smaller screen (or at a large scale factor)
  // the screen's available area is the most there is. The picture keeps its size and is
  // cropped, the strip and the bar keep to the bottom of what remains.
  const QRect area = AvailableArea(*this);
  const QSize size = FittedSize(kMainWindowOuterSize, area);
  return {KeptInside(QPoint(0, 0), size, area), size};
}

void CMainWindow::FitOuterRectangleToScreenCorner() {
  // Where a window manager draws a frame, the fixed size is the outer rectangle and the client
  // area gets what remains.
  const QSize decorations = frameGeometry().size() - geometry().size();
  if (decorations.isEmpty()) {
    return;
  }
  const QRect outer = OuterRectangle();
  const QSize client = outer.size() - decorations;
  setFixedSize(client);
  move(outer.topLeft());
  // The window manager applies the new size in its own time; the first paints of the run go
  // to the screen at once and must find the window at its final size.
  const QDeadlineTimer deadline(kExposeWaitMilliseconds);
  while (!deadline.hasExpired() &&
         (frameGeometry() != outer || windowHandle()->geometry().size() != client ||
          !windowHandle()->isExposed())) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
  }
}

void CMainWindow::paintEvent(QPaintEvent*) {
  QPainter window(this);
  PaintBackground(window);
  if (m_statusToDraw) {
    DrawStatusStrip(window);
  }
}

void CMainWindow::PaintBackground(QPainter& window) {
  const QRect client = rect();
  // Composed once: the bar repaints a hundred times per step, and each of its paints needs
  // the picture behind it.
  if (m_background.size() != client.size()) {
    const QImage picture = LoadBackgroundPicture();
    m_background = QImage(client.size(), QImage::Format_RGB32);
    QPainter offscreen(&m_background);
    // A margin around the picture continues its top-left colour.
    offscreen.fillRect(client, picture.isNull() ? QColor(Qt::black) : picture.pixelColor(0, 0));
    offscreen.drawImage(PictureOrigin(client, picture.size()), picture);
  }
  window.drawImage(client.topLeft(), m_background);
}

QRect CMainWindow::StatusStrip() const {
  const QFontMetrics metrics(font());
  return StatusStripRect(rect(), metrics.size(Qt::TextSingleLine, QStringLiteral("Aq")).height());
}

void CMainWindow::DrawStatusStrip(QPainter& window) {
  const QRect client = rect();
  const QFontMetrics metrics(font());
  const QRect strip = StatusStrip();
  window.fillRect(strip, kStripColour);
  window.setPen(kStripTextColour);
  window.setBackgroundMode(Qt::OpaqueMode);
  window.setBackground(kStripColour);
  const int x = StatusTextX(client, metrics.horizontalAdvance(*m_statusToDraw));
  window.drawText(x, strip.top() + kStripTextOffset + metrics.ascent(), *m_statusToDraw);
}

void CMainWindow::Serve() {
  ServeWindowSystem();
  m_sinceServed.start();
}

void CMainWindow::ShowStatusText(std::string_view text) {
  m_statusToDraw = QStringFromCp1252(text);
  // Only the strip changes: its place is the same for every text, and a text is always drawn
  // inside it.
  repaint(StatusStrip());
  m_statusToDraw.reset();
  Serve();
}

void CMainWindow::CreateProgressBar() {
  setCursor(Qt::WaitCursor);
  m_progressBar = std::make_unique<QProgressBar>(this);
  m_progressBar->setStyle(m_barStyle.get());
  // Drawn opaque, the bar saves the paint of the picture behind it at every position.
  m_progressBar->setAttribute(Qt::WA_OpaquePaintEvent, m_barStyle->CoversTheBar());
  m_progressBar->setTextVisible(false);
  m_progressBar->setRange(0, 100);
  m_progressBar->setValue(0);
  m_shownProgress = 0;
  m_progressBar->setGeometry(ProgressBarRect(rect()));
  m_progressBar->show();
  m_progressBar->repaint();
  Serve();
}

void CMainWindow::SetProgress(int percent) {
  // Called once per record: only a new position is worth a paint.
  if (!m_progressBar || percent == m_shownProgress) {
    return;
  }
  m_shownProgress = percent;
  // The bar itself paints at once only for large steps; one forced paint serves every step.
  m_progressBar->setUpdatesEnabled(false);
  m_progressBar->setValue(percent);
  m_progressBar->setUpdatesEnabled(true);
  m_progressBar->repaint();
  // A step sets a new position hundreds of times a second; the window system's events are
  // served at most every few milliseconds of them, still at once for the window manager.
  if (!m_sinceServed.isValid() || m_sinceServed.hasExpired(kServeEveryMilliseconds)) {
    Serve();
  }
}

void CMainWindow::DestroyProgressBar() {
  m_progressBar.reset();
  // The hourglass lasts as long as the step; the arrow returns with the next dialog.
  setCursor(Qt::ArrowCursor);
  Serve();
}

void CMainWindow::ShowMessageBox(std::string_view text, MessageIcon icon,
                                 std::string_view caption) {
  ShowModalMessage(this, text, icon, caption);
}

std::optional<std::string> CMainWindow::AskOpenFile(const FileDialogRequest& request) {
  if (m_fileDialogHook) {
    return m_fileDialogHook(FileDialogKind::Open, request);
  }
  return RunOpenFileDialog(this, request);
}

std::optional<std::string> CMainWindow::AskSaveFile(const FileDialogRequest& request) {
  if (m_fileDialogHook) {
    return m_fileDialogHook(FileDialogKind::Save, request);
  }
  return RunSaveFileDialog(this, request);
}

void CMainWindow::RepaintNow() {
  repaint();
  Serve();
}

void CMainWindow::closeEvent(QCloseEvent* event) {
  // The close box does nothing while the run is under way.
  if (m_runEnded) {
    event->accept();
  } else {
    event->ignore();
  }
}

void CMainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The window has no minimise box, and it is never hidden during the run. Some window
  // managers (openbox) offer the box all the same; the window then comes straight back.
  if (event->type() == QEvent::WindowStateChange && !m_runEnded &&
      windowState().testFlag(Qt::WindowMinimized)) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
  }
}

void CMainWindow::CloseMainWindow() {
  m_runEnded = true;
  close();
}

std::optional<std::string> CMainWindow::ChooseSource() {
  return AskOpenFile(SourceDialog());
}

void CMainWindow::Tell(const Notice& notice) {
  const MessageLook look = LookOf(notice.id);
  ShowMessageBox(notice.text, look.icon, look.caption);
}

std::optional<RunParameters> CMainWindow::ChooseParameters(CTimetable& timetable) {
  CParamsDialog dialog(this, timetable);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.Chosen();
}

std::optional<std::string> CMainWindow::ChooseOutputFolder() {
  const std::optional<std::string> chosen = AskSaveFile(OutputFolderDialog());
  if (!chosen) {
    return std::nullopt;
  }
  return FolderOfChosenPath(*chosen);
}

}  // namespace fenwara::ui
