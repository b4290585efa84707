#include "app/export_app.h"

#include "app/run_texts.h"

namespace fenwara {

CExportApp::CExportApp(IApplicationShell& shell, RunServicesFactory makeServices)
    : m_shell(shell), m_makeServices(std::move(makeServices)) {}

bool CExportApp::InitInstance() {
  IOperator* frame = m_shell.CreateMainWindow("Mivola");
  if (frame == nullptr) {
    // A run without a window has nowhere to show its steps: the message was shown, the
    // program ends.
    return true;
  }
  m_shell.ShowMainWindow();
  m_shell.SetMainWindowTitle(texts::MainWindowTitle());
  m_services = m_makeServices(*frame);
  m_outcome = RunConversion(*frame, *m_services.reading, *m_services.generation);
  return true;
}

int CExportApp::ExitInstance() {
  if (m_services.reading) {
    m_services.reading->ShutdownEngine();
  }
  m_services = {};
  return 0;
}

}  // namespace fenwara
