// The desktop program's whole run over one database, timed: the real main window offscreen,
// the real reading and generation, the file dialogs answered by the frame's hook, the
// parameters dialog and the final message answered as an operator would (include all trains).
//
//   fenwara-desktop-bench [--no-progress] DATABASE OUTPUT_FOLDER
//
// Prints the run's seconds. --no-progress replaces the status strip and the progress bar by
// nothing, so that the difference between the two runs is the cost of painting them.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/default_services.h"
#include "app/export_app.h"
#include "heap/huge_pages.h"
#include "ui/desktop_shell.h"
#include "ui/main_window.h"
#include "ui/params_dialog.h"

namespace {

using fenwara::ui::CMainWindow;

// The main window without its progress sink.
class CSilentFrame : public CMainWindow {
 public:
  using CMainWindow::CMainWindow;
  void ShowStage(std::string_view) override {}
  void ShowPosition(int) override {}
};

// Answers the active modal window, if there is one.
void AnswerActiveModal(bool& failed) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) {
    return;
  }
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    failed = failed || box->icon() != QMessageBox::Information;
    if (failed) {
      std::fprintf(stderr, "%s\n", box->text().toLocal8Bit().constData());
    }
    box->button(QMessageBox::Ok)->click();
    return;
  }
  namespace id = fenwara::ui::params_controls;
  auto* categories = modal->findChild<QListWidget*>(QString::fromLatin1(id::kCategories));
  auto* include = modal->findChild<QAbstractButton*>(QString::fromLatin1(id::kIncludeNonPassenger));
  auto* ok = modal->findChild<QAbstractButton*>(QString::fromLatin1(id::kOk));
  if (categories == nullptr || include == nullptr || ok == nullptr) {
    return;
  }
  include->click();
  ok->click();
}

// Answers each dialog as soon as its modal loop runs, as an operator who knows the answers
// would, so that the timing holds no wait of the benchmark's own; a slow poll is kept in case a
// dialog's showing was not seen.
class CModalAnswerer : public QObject {
 public:
  explicit CModalAnswerer(bool& failed) : m_failed(failed) {
    QApplication::instance()->installEventFilter(this);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { AnswerActiveModal(m_failed); });
    m_poll.start(5);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) != nullptr) {
      QTimer::singleShot(0, this, [this] { AnswerActiveModal(m_failed); });
    }
    return false;
  }

 private:
  bool& m_failed;
  QTimer m_poll;
};

}  // namespace

int main(int argc, char** argv) {
  fenwara::heap::UseHugePages();
  bool progress = true;
  int first = 1;
  if (argc > 1 && std::strcmp(argv[1], "--no-progress") == 0) {
    progress = false;
    first = 2;
  }
  if (argc - first != 2) {
    std::fprintf(stderr, "uso: fenwara-desktop-bench [--no-progress] DATABASE OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string database = std::filesystem::absolute(argv[first]).string();
  const std::filesystem::path output = std::filesystem::absolute(argv[first + 1]);

  int qtArgc = 1;
  char name[] = "fenwara";
  char* qtArgv[] = {name, nullptr};
  QApplication application(qtArgc, qtArgv);

  fenwara::ui::CDesktopShell shell([&](std::string_view windowName) {
    std::unique_ptr<CMainWindow> frame = progress ? std::make_unique<CMainWindow>(windowName)
                                                  : std::make_unique<CSilentFrame>(windowName);
    frame->SetFileDialogHook(
        [&](fenwara::ui::FileDialogKind kind, const fenwara::ui::FileDialogRequest&) {
          return kind == fenwara::ui::FileDialogKind::Open ? database
                                                           : (output / "RT_PROTO.TXT").string();
        });
    return frame;
  });
  fenwara::CExportApp app(shell, fenwara::MakeDefaultRunServices);
  bool failed = false;
  CModalAnswerer answerer(failed);

  const auto start = std::chrono::steady_clock::now();
  app.InitInstance();
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  app.ExitInstance();
  if (failed || app.Outcome() != fenwara::RunOutcome::Completed) {
    std::fprintf(stderr, "the desktop run did not complete\n");
    return 1;
  }
  std::printf("%.3f\n", seconds.count());
  return 0;
}
