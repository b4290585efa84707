#pragma once

class QCoreApplication;

namespace fenwara::ui {

// Installs Qt's own Italian texts (dialog buttons, file dialog labels and prompts).
// Returns false when the translation file is not installed; the dialogs then speak English.
bool InstallItalianTranslations(QCoreApplication& application);

}  // namespace fenwara::ui
