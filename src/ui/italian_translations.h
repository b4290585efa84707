#pragma once

class QCoreApplication;

namespace fenwara::ui {

// Makes Italian the toolkit's language whatever the user's settings: Italian number and date
// forms, Qt's own Italian texts (dialog buttons, file dialog labels and prompts) and ours for
// the few that Qt's catalogue lacks. Returns false when Qt's translation file is not
// installed; the dialogs then speak English.
bool InstallItalianTranslations(QCoreApplication& application);

}  // namespace fenwara::ui
