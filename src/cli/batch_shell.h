#pragma once

#include "app/export_app.h"

namespace fenwara::cli {

// Start-up without a screen: the "main window" is the batch operator itself.
class CBatchShell : public IApplicationShell {
 public:
  explicit CBatchShell(IOperator& frame) : m_frame(frame) {}
  IOperator* CreateMainWindow(std::string_view) override { return &m_frame; }
  void ShowMainWindow() override {}
  void SetMainWindowTitle(std::string_view) override {}

 private:
  IOperator& m_frame;
};

}  // namespace fenwara::cli
