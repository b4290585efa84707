#include "ui/italian_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace fenwara::ui {
namespace {

// Texts the file dialogs show that Qt 6.4's Italian catalogue lacks (its file type names
// moved to a class the catalogue does not know yet).
struct MissingText {
  const char* context;
  const char* source;
  const char* italian;  // UTF-8
};

constexpr MissingText kMissingTexts[] = {
    {"QAbstractFileIconProvider", "Folder", "Cartella"},
    {"QAbstractFileIconProvider", "File", "File"},
    {"QAbstractFileIconProvider", "%1 File", "File %1"},
    {"QAbstractFileIconProvider", "Drive", "Unità"},
    {"QAbstractFileIconProvider", "Alias", "Alias"},
    {"QAbstractFileIconProvider", "Shortcut", "Collegamento"},
    {"QAbstractFileIconProvider", "Unknown", "Sconosciuto"},
    {"QFileSystemModel",
     "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters "
     "or no punctuation marks.",
     "<b>Il nome \"%1\" non può essere usato.</b><p>Prova un altro nome, più corto o senza "
     "segni di punteggiatura."},
};

class CMissingItalianTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char*, int) const override {
    if (context == nullptr || sourceText == nullptr) {
      return {};
    }
    for (const MissingText& text : kMissingTexts) {
      if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, sourceText) == 0) {
        return QString::fromUtf8(text.italian);
      }
    }
    return {};
  }

  bool isEmpty() const override { return false; }
};

}  // namespace

bool InstallItalianTranslations(QCoreApplication& application) {
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_it"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  // Installed last, so asked first; it answers only for its own few texts.
  return QCoreApplication::installTranslator(translator) &&
         QCoreApplication::installTranslator(new CMissingItalianTexts(&application));
}

}  // namespace fenwara::ui
