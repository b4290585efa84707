// The whole desktop run: the shell, the main window and the real reading and generation.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/default_services.h"
#include "cli/batch_main.h"
#include "jetwrite/jet_write.h"
#include "jetwrite/tavir_generator.h"
#include "modal_driver.h"
#include "ui/desktop_services.h"
#include "ui/desktop_shell.h"
#include "ui/main_window.h"

namespace fenwara::ui {
namespace {

using testing::AnswerMessageBox;
using testing::ClickChild;
using testing::CModalDriver;
using testing::SeenMessageBox;

// A name listed here must exist and be non-empty in the desktop run's folder and have the same
// bytes in the batch run's folder. A file the converter writes but this list lacks is not
// compared.
constexpr const char* kOutputFiles[] = {"RT_PROTO.TXT",  "RT_CADEN.TXT",       "RT_CALEN.TXT",
                                        "RT_HDORA.TXT",  "RT_DTORA.TXT",       "RT_DTORA_TULMA.TXT",
                                        "RT_PERIOD.TXT", "FoglioRiepilogo.TXT"};

// The generator fills a description, and WriteJetFile then turns it into orario.mdb in the given
// folder. The returned path serves twice: as the answer to the open dialog and as the batch
// converter's input.
std::filesystem::path WriteTavirDatabase(const std::filesystem::path& folder) {
  jetwrite::TavirOptions options;
  options.trains = 25;
  options.period_days = 40;
  jetwrite::DescriptionSink description;
  jetwrite::GenerateTavir(options, description);
  const std::filesystem::path database = folder / "orario.mdb";
  jetwrite::WriteJetFile(description.Description(), database);
  return database;
}

TEST(DesktopRunTest, WholeConversionFromAJetFileThroughTheDesktopWindow) {
  QTemporaryDir work;
  ASSERT_TRUE(work.isValid());
  const std::filesystem::path root(work.path().toStdString());
  const std::filesystem::path database = WriteTavirDatabase(root);
  const std::filesystem::path output = root / "comunicazione";
  std::filesystem::create_directory(output);

  // Declared before the shell because the hook keeps a reference to it: locals are destroyed in
  // reverse order, so the shell and its window go first.
  std::vector<FileDialogRequest> asked;
  CDesktopShell shell([&](std::string_view windowName) {
    auto frame = std::make_unique<CMainWindow>(windowName);
    // Stands in for both file dialogs. An Open request gets the database and the other request a
    // file inside the output folder, which is where the outputs are looked for afterwards.
    frame->SetFileDialogHook([&](FileDialogKind kind, const FileDialogRequest& request) {
      asked.push_back(request);
      return kind == FileDialogKind::Open ? database.string() : (output / "RT_PROTO.TXT").string();
    });
    return frame;
  });
  jet::EngineOptions engine;
  engine.readerPath = FENWARA_JET_READER_PATH;
  CExportApp app(shell, MakeDesktopRunServices(engine));

  int categoriesShown = 0;
  std::string firstCategory;
  SeenMessageBox success;
  // InitInstance blocks in the modal windows, so their answers must be queued before it is called.
  // Real reading comes before the first step and real generation before the second.
  CModalDriver driver(std::chrono::seconds(120));
  driver
      .Then([&](QWidget& dialog) {
        auto* categories = dialog.findChild<QListWidget*>(QStringLiteral("1203"));
        categoriesShown = categories->count();
        // Kept so that the batch run below can ask for the same category by name.
        firstCategory = categories->item(0)->text().toStdString();
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the list widget itself.
        QTest::mouseClick(categories->viewport(), Qt::LeftButton, {},
                          categories->visualItemRect(categories->item(0)).center());
        ClickChild(dialog, "1206");
        ClickChild(dialog, "1");
      })
      .Then(AnswerMessageBox(&success));

  EXPECT_TRUE(app.InitInstance());
  EXPECT_EQ(app.ExitInstance(), 0);

  EXPECT_EQ(app.Outcome(), RunOutcome::Completed);
  // Fatal, because the next lines index both requests.
  ASSERT_EQ(asked.size(), 2U);
  EXPECT_EQ(asked[0].title, "Selezione del Database TAVIR di origine");
  EXPECT_EQ(asked[1].title, "Cartella di generazione della comunicazione Quorvex");
  EXPECT_GT(categoriesShown, 1);
  EXPECT_EQ(success.icon, QMessageBox::Information);
  EXPECT_EQ(success.caption, QStringLiteral("fenwara_ui_tests"));
  EXPECT_EQ(success.text,
            QStringLiteral("La generazione della comunicazione degli orari ferroviari\n"
                           "nel formato Quorvex è terminata con successo.\n\n"
                           "La comunicazione può essere inviata all'Osservatorio "
                           "Trasporti\ndella Regione Lendra"));
  EXPECT_EQ(success.owner, shell.MainWindow());
  for (const char* name : kOutputFiles) {
    EXPECT_TRUE(std::filesystem::exists(output / name)) << name;
    EXPECT_GT(std::filesystem::file_size(output / name), 0U) << name;
  }
  // The run hides the window but the shell still holds it, so it can be asked here.
  EXPECT_FALSE(shell.MainWindow()->isVisible());

  // The batch converter, given the same database and the same choices, writes the same bytes.
  const std::filesystem::path batchOutput = root / "batch";
  // A folder of its own keeps the batch run from writing over the files it is compared with.
  std::filesystem::create_directory(batchOutput);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const int status = cli::RunBatchConverter({"-q", "-o", batchOutput.string(), "-p", firstCategory,
                                             "--include-non-passenger", database.string()},
                                            MakeRunServices(engine), out, err, false, true);
  std::fclose(out);
  std::fclose(err);
  EXPECT_EQ(status, 0);
  // Binary mode keeps line ends as they are on disk. A file that can't be opened reads as an empty
  // string, which can't equal a desktop file already found to be non-empty.
  const auto bytesOf = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  };
  for (const char* name : kOutputFiles) {
    EXPECT_EQ(bytesOf(batchOutput / name), bytesOf(output / name)) << name;
  }

  // What both wrote passes the communication check.
  std::FILE* report = std::tmpfile();
  // Only the desktop folder is checked; the byte comparison above carries the result over to the
  // batch folder.
  EXPECT_EQ(cli::RunBatchConverter({"--check", output.string()}, MakeRunServices(engine), report,
                                   report, false, true),
            0);
  std::fclose(report);
}

}  // namespace
}  // namespace fenwara::ui
