#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "app/run_flow.h"

namespace fenwara {

// The platform's start-up services: the main window and its title.
class IApplicationShell {
 public:
  virtual ~IApplicationShell() = default;
  // Creates the main window hidden. On failure it shows "Errore creazione finestra principale"
  // itself and returns nothing.
  virtual IOperator* CreateMainWindow(std::string_view windowName) = 0;
  virtual void ShowMainWindow() = 0;
  virtual void SetMainWindowTitle(std::string_view title) = 0;
};

// The reading and the generation of one run, made once the main window exists.
struct RunServices {
  std::unique_ptr<ISourceReading> reading;
  std::unique_ptr<ICommunicationGeneration> generation;
};
using RunServicesFactory = std::function<RunServices(IOperator& frame)>;

// The application object: start-up, the one run, shut-down.
class CExportApp {
 public:
  CExportApp(IApplicationShell& shell, RunServicesFactory makeServices);

  // Creates and shows the main window and performs the whole run; always returns true.
  bool InitInstance();
  // Shuts the database engine down; the exit code is always 0.
  int ExitInstance();

  // How the run ended, for a caller that reports it (nothing when no run took place).
  std::optional<RunOutcome> Outcome() const { return m_outcome; }

 private:
  IApplicationShell& m_shell;
  RunServicesFactory m_makeServices;
  RunServices m_services;
  std::optional<RunOutcome> m_outcome;
};

}  // namespace fenwara
