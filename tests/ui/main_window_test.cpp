/*
 * Shows a real main window and compares what reaches the screen with what the font metrics, the
 * picture resource and the client size predict. The fixture builds a fresh window for each test
 * and derives the rows of the status strip from it; the parameterised suites reuse that fixture
 * for several client sizes and for message boxes. Checks on drawing work on an image grabbed from
 * the screen, so the painting must have arrived before the grab. Tests that open a modal dialog
 * queue their answer in a CModalDriver beforehand, because the opening call returns only once the
 * dialog is closed.
 */
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QTest>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "modal_driver.h"
#include "model/timetable.h"
#include "support/category_trains.h"
#include "text/cp1252.h"

namespace fenwara::ui {
namespace {

using testing::AnswerMessageBox;
using testing::CModalDriver;
using testing::ScreenPixels;
using testing::SeenMessageBox;
using testing::WaitUntilPaintsSettle;

const QColor kStripBlue(0, 0, 192);

// Loads the picture from the Qt resources, so the tests compare the screen with the same pixels
// the resource holds. A missing resource would give a null image, which the size check in
// ProgramPicturesHaveTheirFixedSizesAndColourDepths reports.
QImage Picture() {
  return QImage(QStringLiteral(":/fenwara/background.bmp"));
}

class ExportFrameTest : public ::testing::Test {
 protected:
  // The paints that follow showing must be over before a test draws: a repaint removes the status
  // strip, so a late one could wipe it between ShowStatusText and the grab.
  void SetUp() override {
    frame.ShowAndWaitForExpose();
    WaitUntilPaintsSettle(frame);
  }
  // Uses CloseMainWindow because the window refuses a plain close(). One test has already called
  // it by this point, so a second call must do no harm.
  void TearDown() override { frame.CloseMainWindow(); }

  // The strip expected for the window's font: "Aq" high plus 10, ending 21 rows above the
  // bottom of the client area.
  int StripHeight() const { return QFontMetrics(frame.font()).height() + 10; }
  // Rows count from 0, so a client 565 high has its strip end at row 543, with the 21 rows 544 to
  // 564 below it: one of background and 20 of progress bar.
  int StripBottomRow() const { return frame.height() - 22; }
  // Both ends are inclusive, hence the + 1: with a strip 27 high ending at row 543, the top row is
  // 517, and a loop from top to bottom visits 27 rows.
  int StripTopRow() const { return StripBottomRow() - StripHeight() + 1; }

  CMainWindow frame{text::Cp1252FromUtf8("Mivola")};
};

TEST_F(ExportFrameTest, OuterRectangleSitsInTheScreenCornerWithAFixedSizeAndOnlyACloseBox) {
  EXPECT_EQ(frame.frameGeometry(), QRect(0, 0, 750, 565));
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  EXPECT_EQ(frame.minimumSize(), frame.maximumSize());
  const Qt::WindowFlags flags = frame.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("Mivola"));
  EXPECT_TRUE(frame.windowIcon().availableSizes().contains(QSize(32, 32)));
}

TEST_F(ExportFrameTest, ProgramPicturesHaveTheirFixedSizesAndColourDepths) {
  const QImage picture = Picture();
  EXPECT_EQ(picture.size(), QSize(741, 538));
  EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
  EXPECT_LE(picture.colorCount(), 256);
  const QImage icon(QStringLiteral(":/fenwara/fenwara.ico"));
  EXPECT_EQ(icon.size(), QSize(32, 32));
}

struct PictureCase {
  QSize client;
  // Half the difference between client and picture size, truncated towards zero. For 750x565 that
  // is (750 - 741) / 2 = 4 and (565 - 538) / 2 = 13; for 740x537 the difference of -1 gives 0, and
  // for 739x536 the difference of -2 gives -1.
  QPoint origin;  // where the picture's (0,0) lands in the client area
};

// How the case reads in test names and failure messages.
void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.client.width() << "x" << c.client.height();
}

class BackgroundTest : public ExportFrameTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(BackgroundTest, PictureIsCentredWithTruncationAndMarginsTakeItsTopLeftColour) {
  const PictureCase& c = GetParam();
  // Replaces the fixed size of the window, minimum and maximum together, so the client area takes
  // the size of the case.
  frame.setFixedSize(c.client);
  const QImage picture = Picture();
  // Under a window manager the new size and its painting reach the screen a little later, later
  // still on a busy machine: wait for both, within a bound far above what they need.
  const QPoint probe = QPoint(120, 200) + c.origin;
  QImage screen;
  // At most 250 rounds of 20 ms, so about five seconds plus the grabs. Running out is not reported
  // here: the assertions after the loop then fail on the last image.
  for (int wait = 0; wait < 250; ++wait) {
    QTest::qWait(20);
    frame.RepaintNow();
    screen = ScreenPixels(frame);
    // The size is compared first, because an image of the old size could match at the probe by
    // chance while the picture still lies at its old origin.
    if (screen.size() == c.client &&
        screen.pixelColor(probe) == picture.pixelColor(probe - c.origin)) {
      break;
    }
  }
  // Fatal, since the pixel positions below are computed for exactly this client size.
  ASSERT_EQ(screen.size(), c.client);
  // The last two points test the cut edges: in the 739x536 case, with origin (-1,-1), (1,1) lands
  // on (0,0) and (739,536) on (738,535), the opposite corners of the window.
  for (const QPoint inside : {QPoint(120, 200), QPoint(600, 380), QPoint(1, 1), QPoint(739, 536)}) {
    const QPoint onScreen = inside + c.origin;
    if (frame.rect().contains(onScreen)) {
      EXPECT_EQ(screen.pixelColor(onScreen), picture.pixelColor(inside))
          << inside.x() << "," << inside.y();
    }
  }
  const QColor margin = picture.pixelColor(0, 0);
  // An origin of 0 or less means no margin on this axis. At 750 wide the picture covers columns 4
  // to 744, so columns 3 and 749 are read, on row 300, which is well within the picture's height.
  if (c.origin.x() > 0) {
    EXPECT_EQ(screen.pixelColor(c.origin.x() - 1, 300), margin);
    EXPECT_EQ(screen.pixelColor(c.client.width() - 1, 300), margin);
  }
  // The same for the rows: at 565 high the picture covers rows 13 to 550, and rows 12 and 564 are
  // read.
  if (c.origin.y() > 0) {
    EXPECT_EQ(screen.pixelColor(300, c.origin.y() - 1), margin);
    EXPECT_EQ(screen.pixelColor(300, c.client.height() - 1), margin);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ClientSizes, BackgroundTest,
    ::testing::Values(PictureCase{{750, 565}, {4, 13}},   // no decorations: margins all round
                      PictureCase{{741, 538}, {0, 0}},    // exact fit
                      PictureCase{{740, 537}, {0, 0}},    // one pixel less: cut at the far edges
                      PictureCase{{739, 536}, {-1, -1}},  // two less: one pixel cut on each side
                      PictureCase{{800, 600}, {29, 31}}),
    [](const ::testing::TestParamInfo<PictureCase>& testCase) {
      // Test names may hold only letters, digits and underscores, which "750x565" satisfies; the
      // sizes must also differ from case to case.
      return std::to_string(testCase.param.client.width()) + "x" +
             std::to_string(testCase.param.client.height());
    });

TEST_F(ExportFrameTest, StatusStripFollowsTheFontAndLeavesOneBackgroundRowAboveTheBar) {
  frame.CreateProgressBar();
  frame.ShowStatusText(text::Cp1252FromUtf8("Estrazione intestazione treni"));
  const QImage screen = ScreenPixels(frame);
  const int left = 1;
  for (int y = StripTopRow(); y <= StripBottomRow(); ++y) {
    EXPECT_EQ(screen.pixelColor(left, y), kStripBlue) << "row " << y;
    EXPECT_EQ(screen.pixelColor(frame.width() - 1, y), kStripBlue) << "row " << y;
  }
  EXPECT_NE(screen.pixelColor(left, StripTopRow() - 1), kStripBlue);
  // The single row between strip and bar: 544 in a client 565 high, with the bar starting at 545.
  const int gapRow = frame.height() - 21;
  const QImage picture = Picture();
  // The picture's origin for a 750x565 client, as in the first case of ClientSizes. Screen pixel
  // (101, 544) is therefore compared with picture pixel (97, 531).
  const QPoint origin(4, 13);
  EXPECT_EQ(screen.pixelColor(left + 100, gapRow),
            picture.pixelColor(QPoint(left + 100, gapRow) - origin));
  EXPECT_EQ(frame.ProgressBar()->geometry().top(), gapRow + 1);
}

// The columns of the strip that carry text pixels: white, or blended towards white at the
// glyphs' smoothed edges.
std::pair<int, int> WhiteTextSpan(const QImage& screen, int top, int bottom) {
  // Starting values that any hit replaces. Without a text pixel the result is {width, -1}, so
  // callers recognise an empty span by last being below first, or by -1.
  int first = screen.width();
  int last = -1;
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      // Red tells text from strip: the strip's blue has red 0 and white has 255. A smoothed edge
      // pixel counts once it is more than about 38 percent white, as 96 / 255 is 0.376.
      if (screen.pixelColor(x, y).red() > 96) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return {first, last};
}

TEST_F(ExportFrameTest, StatusTextIsCentredWhiteAndConvertedFromTheCodePage) {
  // The code page holds the final è as one byte, whereas the QString measured below holds it as a
  // character; the window has to convert between the two for the widths to agree.
  const std::string title = text::Cp1252FromUtf8("Generazione RT_PERIOD.TXT è");
  frame.ShowStatusText(title);
  const QImage screen = ScreenPixels(frame);
  const auto [first, last] = WhiteTextSpan(screen, StripTopRow(), StripBottomRow());
  // Stops here if no text was found, when the span would be {width, -1}.
  ASSERT_GE(last, first);
  const QFontMetrics metrics(frame.font());
  const int expectedX =
      (frame.width() - metrics.horizontalAdvance(QStringLiteral("Generazione RT_PERIOD.TXT è"))) /
      2;
  // The few pixels of tolerance allow for the blank space a glyph leaves at the sides of its
  // advance width, and for smoothed edges too faint to be counted.
  EXPECT_NEAR(first, expectedX, 3);
  EXPECT_NEAR(frame.width() - 1 - last, expectedX, 4);
  // No text above the strip's top padding of 5 rows.
  EXPECT_GT(WhiteTextSpan(screen, StripTopRow() + 5, StripBottomRow()).second, 0);
  EXPECT_EQ(WhiteTextSpan(screen, StripTopRow(), StripTopRow() + 2).second, -1);
}

TEST_F(ExportFrameTest, StatusTextWiderThanTheWindowStartsAtTheLeftEdge) {
  // Far wider than the window: even at 5 pixels a letter, 400 letters need 2000 pixels.
  frame.ShowStatusText(std::string(400, 'W'));
  const QImage screen = ScreenPixels(frame);
  const auto [first, last] = WhiteTextSpan(screen, StripTopRow(), StripBottomRow());
  EXPECT_LE(first, 2);
  EXPECT_GE(last, frame.width() - 3);
}

TEST_F(ExportFrameTest, StripIsGoneAfterTheNextRepaint) {
  frame.ShowStatusText("Estrazione orari transito treni");
  // Proves that the strip was there, so that its absence below can be put down to the repaint.
  ASSERT_EQ(ScreenPixels(frame).pixelColor(1, StripTopRow()), kStripBlue);
  frame.RepaintNow();
  const QImage screen = ScreenPixels(frame);
  for (int y = StripTopRow(); y <= StripBottomRow(); ++y) {
    EXPECT_NE(screen.pixelColor(1, y), kStripBlue) << "row " << y;
  }
}

TEST_F(ExportFrameTest, ALaterShorterTextLeavesTheWindowAsItsOnlyTextWould) {
  frame.CreateProgressBar();
  frame.SetProgress(30);
  frame.ShowStatusText("Estrazione date inizio e fine periodo comunicazione");
  frame.ShowStatusText("Generazione RT_PROTO.TXT");
  const QImage shown = ScreenPixels(frame);
  // The strip runs from edge to edge, and nothing of the longer text is left beside the shorter.
  for (const int x : {1, frame.width() - 2}) {
    EXPECT_EQ(shown.pixelColor(x, StripTopRow()), kStripBlue) << "column " << x;
    EXPECT_EQ(shown.pixelColor(x, StripBottomRow()), kStripBlue) << "column " << x;
  }
  frame.RepaintNow();  // the whole window again, the strip gone
  frame.ShowStatusText("Generazione RT_PROTO.TXT");
  // Compares the whole window, bar included. The position stays at 30 throughout, so any
  // difference comes from what the longer text left behind.
  EXPECT_EQ(shown, ScreenPixels(frame));
}

TEST_F(ExportFrameTest, ProgressBarSpansTheBottomRowsWithTheWaitCursorUntilDestroyed) {
  frame.CreateProgressBar();
  const QProgressBar* bar = frame.ProgressBar();
  ASSERT_NE(bar, nullptr);
  // In a client 565 high the bar covers rows 545 to 564, directly below the background row under
  // the strip.
  EXPECT_EQ(bar->geometry(), QRect(0, frame.height() - 20, frame.width(), 20));
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 100);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(frame.cursor().shape(), Qt::WaitCursor);
  frame.SetProgress(57);
  EXPECT_EQ(bar->value(), 57);
  // The pointer taken above is not used after this call; the accessor is asked again instead.
  frame.DestroyProgressBar();
  EXPECT_EQ(frame.ProgressBar(), nullptr);
  EXPECT_EQ(frame.cursor().shape(), Qt::ArrowCursor);
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
    }
    // False passes the event on to the widget. True would swallow the paint, and the bar would
    // never be drawn.
    return false;
  }
};

TEST_F(ExportFrameTest, ProgressReachesTheScreenAtOnceAndOnlyWhenThePositionChanges) {
  frame.CreateProgressBar();
  QProgressBar* bar = frame.ProgressBar();
  const QPoint middle(frame.width() / 2, frame.height() - 10);
  // The colour of the unfilled bar, taken at half its width and height, to compare with the filled
  // one later.
  const QColor empty = ScreenPixels(frame).pixelColor(middle);

  PaintCounter counter;
  // Installed after the first grab, so paints from creating the bar are not counted.
  bar->installEventFilter(&counter);
  for (int i = 0; i < 1000; ++i) {
    // The bar already stands at 0, so none of these calls changes the position and none may paint.
    frame.SetProgress(0);
  }
  EXPECT_EQ(counter.paints, 0);
  for (int i = 0; i < 1000; ++i) {
    // The first call moves the bar from 0 to 100 and paints once; the other 999 find it there
    // already.
    frame.SetProgress(100);
  }
  EXPECT_EQ(counter.paints, 1);
  // No event loop ran: the new position is on the screen already.
  EXPECT_NE(ScreenPixels(frame).pixelColor(middle), empty);
  bar->removeEventFilter(&counter);
}

// Counts the events it is sent, as a window waiting for its expose or ping.
class EventCounter : public QObject {
 public:
  int events = 0;
  // Takes the posted User events for itself and leaves others to QObject, so the count holds
  // exactly what the test posted.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) {
      ++events;
      return true;
    }
    return QObject::event(event);
  }
};

TEST_F(ExportFrameTest, EventsWaitingDuringALongStepAreServedAtItsNextProgressStepAfterAWhile) {
  frame.CreateProgressBar();
  frame.ShowStatusText("Estrazione orari transito treni");
  frame.SetProgress(0);
  EventCounter window;
  // A posted event waits in the queue until something processes events, so the count shows when
  // the window does so. The queue takes ownership of the event, which must therefore be on the
  // heap.
  QCoreApplication::postEvent(&window, new QEvent(QEvent::User));
  // Records at the same position do not stop the step.
  for (int i = 0; i < 100; ++i) {
    frame.SetProgress(0);
  }
  EXPECT_EQ(window.events, 0);
  // Goes 5 ms past the interval, so that from here on time no longer holds the events back.
  std::this_thread::sleep_for(std::chrono::milliseconds(kServeEveryMilliseconds + 5));
  // Even with the interval over, a step that leaves the position unchanged does not serve events;
  // the move to 1 below does.
  frame.SetProgress(0);
  EXPECT_EQ(window.events, 0);
  frame.SetProgress(1);
  EXPECT_EQ(window.events, 1);
  // Each stage's title serves them as well.
  QCoreApplication::postEvent(&window, new QEvent(QEvent::User));
  // No sleep comes before this call, unlike before the progress step that served the first event.
  frame.ShowStatusText("Generazione RT_PROTO.TXT");
  EXPECT_EQ(window.events, 2);
}

TEST_F(ExportFrameTest, CloseBoxDoesNothingUntilTheRunEnds) {
  // close() returns false when the window ignores the close event, which is how the close box is
  // kept from ending a run.
  EXPECT_FALSE(frame.close());
  EXPECT_TRUE(frame.isVisible());
  frame.CloseMainWindow();
  EXPECT_FALSE(frame.isVisible());
}

struct BoxCase {
  MessageIcon icon;
  const char* caption;  // UTF-8; empty for the application title
  QMessageBox::Icon expectedIcon;
  const char* expectedCaption;
};

// How the case reads in test names and failure messages.
void PrintTo(const BoxCase& c, std::ostream* os) {
  *os << "icon " << static_cast<int>(c.icon) << ", caption \"" << c.expectedCaption << '"';
}

class MessageBoxTest : public ExportFrameTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxTest, BoxIsOwnedByTheWindowWithOneOkButtonAndItsIconAndCaption) {
  const BoxCase& c = GetParam();
  SeenMessageBox seen;
  CModalDriver driver;
  // Queued before the box opens, since ShowMessageBox blocks in its own event loop, where the
  // driver's timer runs the step.
  driver.Then(AnswerMessageBox(&seen));
  frame.ShowMessageBox(text::Cp1252FromUtf8("Impossibile creare\n\n/tmp/città/RT_HDORA.TXT"),
                       c.icon, text::Cp1252FromUtf8(c.caption));
  // The remaining checks read what the step recorded, so they mean nothing unless it ran.
  ASSERT_TRUE(seen.seen);
  EXPECT_EQ(seen.text, QStringLiteral("Impossibile creare\n\n/tmp/città/RT_HDORA.TXT"));
  EXPECT_EQ(seen.icon, c.expectedIcon);
  EXPECT_EQ(seen.caption, QString::fromUtf8(c.expectedCaption));
  EXPECT_EQ(seen.owner, &frame);
  EXPECT_EQ(seen.buttonCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Icons, MessageBoxTest,
    ::testing::Values(
        // The application title is the program file's base name: here the test program's.
        BoxCase{MessageIcon::Error, "", QMessageBox::Critical, "fenwara_ui_tests"},
        BoxCase{MessageIcon::Information, "", QMessageBox::Information, "fenwara_ui_tests"},
        BoxCase{MessageIcon::Warning, "Esportazione comunicazione Quorvex", QMessageBox::Warning,
                "Esportazione comunicazione Quorvex"}),
    [](const ::testing::TestParamInfo<BoxCase>& testCase) {
      switch (testCase.param.icon) {
        case MessageIcon::Error:
          return std::string("Error");
        case MessageIcon::Information:
          return std::string("Information");
        case MessageIcon::Warning:
          return std::string("Warning");
      }
      return std::string("Unknown");
    });

TEST_F(ExportFrameTest, FileDialogHookAnswersInsteadOfTheDialogs) {
  std::vector<std::pair<FileDialogKind, std::string>> asked;
  frame.SetFileDialogHook([&](FileDialogKind kind, const FileDialogRequest& request) {
    asked.emplace_back(kind, request.title);
    // One answer is a path and the other is none, so the test shows that both kinds of result come
    // back to the caller unchanged.
    return kind == FileDialogKind::Open ? std::optional<std::string>("/data/orario.mdb")
                                        : std::nullopt;
  });
  FileDialogRequest open;
  open.title = "apri";
  FileDialogRequest save;
  save.title = "salva";
  EXPECT_EQ(frame.AskOpenFile(open), std::optional<std::string>("/data/orario.mdb"));
  EXPECT_EQ(frame.AskSaveFile(save), std::nullopt);
  // Fatal, because the entries are indexed next.
  ASSERT_EQ(asked.size(), 2U);
  EXPECT_EQ(asked[0], std::make_pair(FileDialogKind::Open, std::string("apri")));
  EXPECT_EQ(asked[1], std::make_pair(FileDialogKind::Save, std::string("salva")));
}

TEST_F(ExportFrameTest, ParametersDialogRunsModallyOverTheWindowAndReportsTheModes) {
  CTimetable timetable;
  fenwara::testing::AddCategoryTrains(timetable, {"REG", "IC"});
  bool centred = false;
  CModalDriver driver;
  driver.Then([&](QWidget& dialog) {
    // A window manager frames and places the dialog after it is shown: its final place is
    // awaited, not its first.
    centred = QTest::qWaitFor(
        [&] {
          // The centres may differ by 2 pixels in total, horizontally and vertically together,
          // since halving odd sizes rounds.
          return (dialog.frameGeometry().center() - frame.frameGeometry().center())
                     .manhattanLength() <= 2;
        },
        5000);
    // Children are found by object names that are numbers written as text. These two clicks lead
    // to the Handled and Included results checked below, and "1" closes the dialog with a result.
    testing::ClickChild(dialog, "1202");
    testing::ClickChild(dialog, "1206");
    testing::ClickChild(dialog, "1");
  });
  const std::optional<RunParameters> result = frame.ChooseParameters(timetable);
  EXPECT_TRUE(centred);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->numberChanges, NumberChanges::Handled);
  EXPECT_EQ(result->otherTrains, OtherTrains::Included);

  // The first driver is still alive but has no steps left, so it ignores this second dialog while
  // its time limit lasts.
  CModalDriver cancel;
  cancel.Then([](QWidget& dialog) { testing::ClickChild(dialog, "2"); });
  // Closing through "2" gives an empty optional, so the caller can tell it from any choice of
  // modes.
  EXPECT_FALSE(frame.ChooseParameters(timetable));
}

}  // namespace
}  // namespace fenwara::ui
