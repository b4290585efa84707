/*
 * Pins down the two file dialog requests of a run, one to open the source database and one to
 * choose the output folder, and how a chosen path becomes that folder. The requests are plain
 * values, so no window is needed.
 */
#include "ui/run_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace fenwara::ui {
namespace {

TEST(RunDialogs, TheSourceIsAnExistingJetDatabaseWithNoNameProposed) {
  const FileDialogRequest request = SourceDialog();
  EXPECT_EQ(request.title, "Selezione del Database TAVIR di origine");
  EXPECT_EQ(request.filter, "Database JET (*.mdb; *.mde)|*.mdb; *.mde|Tutti i files (*.*)|*.*||");
  EXPECT_EQ(request.flags, 0x201804u);
  EXPECT_EQ(request.defaultExtension, "");
  EXPECT_EQ(request.initialFileName, "");
  EXPECT_FALSE(request.promptOnOverwrite);
  EXPECT_FALSE(request.promptOnCreate);
}

TEST(RunDialogs, TheOutputFolderIsPointedAtThroughRtProtoInASaveDialog) {
  const FileDialogRequest request = OutputFolderDialog();
  EXPECT_EQ(request.title, "Cartella di generazione della comunicazione Quorvex");
  EXPECT_EQ(request.initialFileName, "RT_PROTO");
  EXPECT_EQ(request.defaultExtension, "TXT");
  EXPECT_EQ(request.filter, "File di testo (*.txt)|*.txt|Tutti i files (*.*)|*.*||");
  // Both prompts are expected twice, as flag bits here and as the booleans below.
  EXPECT_EQ(request.flags, kOfnHideReadOnly | kOfnPathMustExist | kOfnLongNames |
                               kOfnOverwritePrompt | kOfnCreatePrompt);
  EXPECT_TRUE(request.promptOnOverwrite);
  EXPECT_TRUE(request.promptOnCreate);
}

TEST(RunDialogs, TheFolderIsEverythingBeforeTheChosenPathsLastSlash) {
  // The cut is at the last slash and the file name is ignored, so X.TXT gives the same folder as
  // RT_PROTO.TXT. A path without a slash comes back whole.
  const std::pair<std::string, std::string> cases[] = {
      {"/tmp/out/RT_PROTO.TXT", "/tmp/out"},
      {"/tmp/out/X.TXT", "/tmp/out"},
      {"/RT_PROTO.TXT", ""},  // the root: files go to "/RT_PROTO.TXT" and so on
      {"RT_PROTO.TXT", "RT_PROTO.TXT"},
      {"/a/b/", "/a/b"},
  };
  for (const auto& [path, folder] : cases) {
    EXPECT_EQ(FolderOfChosenPath(path), folder) << path;
  }
}

}  // namespace
}  // namespace fenwara::ui
