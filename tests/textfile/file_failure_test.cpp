// Failed files keep the system's reason, on real files: a folder that takes no file, names that
// are no file, and a full disk.
#include "textfile/file_failure.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "textfile/staged_files.h"
#include "textfile/text_file.h"

namespace fenwara::textfile {
namespace {

namespace fs = std::filesystem;

class FileFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fenwara-failure-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    TakeLastFailure();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(m_folder, fs::perms::owner_all, ignored);
    fs::remove_all(m_folder, ignored);
  }

  fs::path m_folder;
};

// A folder made to refuse the file RT_PROTO.TXT in a given way.
struct RefusalCase {
  const char* name;
  // Makes the refusal in the test's folder and returns the folder the file is to go to.
  std::function<fs::path(const fs::path&)> prepare;
  int error;
  bool refusedOnlyToOthersThanRoot;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusalTest : public FileFailureTest, public ::testing::WithParamInterface<RefusalCase> {};

// What creating RT_PROTO.TXT in the folder kept, written in place and staged.
struct Kept {
  std::optional<FileFailure> plain;
  std::optional<FileFailure> plainTakenTwice;
  std::optional<FileFailure> staged;
  int stagedDescriptor = 0;
};

Kept CreateIn(const fs::path& folder) {
  Kept kept;
  COutputTextFile plain;
  plain.Create((folder / "RT_PROTO.TXT").string());
  kept.plain = TakeLastFailure();
  kept.plainTakenTwice = TakeLastFailure();
  CStagedFiles staging(folder.string());
  kept.stagedDescriptor = staging.Create("RT_PROTO.TXT");
  kept.staged = TakeLastFailure();
  return kept;
}

// As the user nobody, in a child process: root may write in any folder. Only the errors come
// back; the paths are those of the folder, as every other case shows.
std::optional<Kept> CreateInAsNobody(const fs::path& folder) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    return std::nullopt;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    int errors[2] = {-1, -1};
    if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
      const Kept kept = CreateIn(folder);
      errors[0] = kept.plain ? kept.plain->error : 0;
      errors[1] = kept.staged ? kept.staged->error : 0;
    }
    const ssize_t ignored = ::write(pipeEnds[1], errors, sizeof errors);
    static_cast<void>(ignored);
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  int errors[2] = {-1, -1};
  const bool read = child > 0 && ::read(pipeEnds[0], errors, sizeof errors) == sizeof errors;
  ::close(pipeEnds[0]);
  if (child > 0) {
    ::waitpid(child, nullptr, 0);
  }
  if (!read || errors[0] < 0) {
    return std::nullopt;
  }
  const std::string path = (folder / "RT_PROTO.TXT").string();
  Kept kept;
  kept.plain = FileFailure{errors[0], path};
  kept.staged = FileFailure{errors[1], path};
  kept.stagedDescriptor = -1;
  return kept;
}

// The same errno reaches the caller whether the file is written in place or staged.
TEST_P(RefusalTest, CreateFailsKeepingTheSystemsReasonAndThePath) {
  const fs::path folder = GetParam().prepare(m_folder);
  const std::string path = (folder / "RT_PROTO.TXT").string();
  std::optional<Kept> kept;
  if (GetParam().refusedOnlyToOthersThanRoot && ::geteuid() == 0) {
    kept = CreateInAsNobody(folder);
    if (!kept) {
      GTEST_SKIP() << "could not become the user nobody";
    }
  } else {
    kept = CreateIn(folder);
    EXPECT_EQ(kept->plainTakenTwice, std::nullopt) << "a failure is taken once";
  }
  ASSERT_TRUE(kept->plain.has_value());
  EXPECT_EQ(kept->plain->error, GetParam().error) << std::strerror(kept->plain->error);
  EXPECT_EQ(kept->plain->path, path);
  EXPECT_EQ(kept->stagedDescriptor, -1);
  ASSERT_TRUE(kept->staged.has_value());
  EXPECT_EQ(kept->staged->error, GetParam().error) << std::strerror(kept->staged->error);
  EXPECT_EQ(kept->staged->path, path);
}

// The file's own record of its first failure, beside the one kept for the caller.
TEST_F(FileFailureTest, TheFileKeepsItsFirstFailure) {
  fs::create_directory(m_folder / "RT_CALEN.TXT");
  COutputTextFile file;
  EXPECT_FALSE(file.Create((m_folder / "RT_CALEN.TXT").string()));
  ASSERT_TRUE(file.Failure().has_value());
  EXPECT_EQ(file.Failure()->error, EISDIR);
  EXPECT_EQ(file.Failure()->path, (m_folder / "RT_CALEN.TXT").string());
  ASSERT_TRUE(file.Create((m_folder / "RT_HDORA.TXT").string()));
  EXPECT_EQ(file.Failure(), std::nullopt) << "a new file starts without a failure";
  EXPECT_TRUE(file.Close());
}

// Searchable by everyone (the user nobody included), writable by no one but root.
fs::path ReadOnlyFolder(const fs::path& folder) {
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  return folder;
}

fs::path FolderThatIsAFile(const fs::path& folder) {
  std::ofstream(folder / "uscita") << "x";
  return folder / "uscita";
}

fs::path NameThatIsAFolder(const fs::path& folder) {
  fs::create_directory(folder / "RT_PROTO.TXT");
  return folder;
}

fs::path MissingFolder(const fs::path& folder) {
  return folder / "manca";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    ::testing::Values(RefusalCase{"ReadOnlyFolder", ReadOnlyFolder, EACCES, true},
                      RefusalCase{"FolderThatIsAFile", FolderThatIsAFile, ENOTDIR, false},
                      RefusalCase{"NameThatIsAFolder", NameThatIsAFolder, EISDIR, false},
                      RefusalCase{"MissingFolder", MissingFolder, ENOENT, false}),
    [](const ::testing::TestParamInfo<RefusalCase>& testCase) {
      return std::string(testCase.param.name);
    });

// A full disk refuses the bytes when the buffer goes out: at the write that fills it, or at the
// close that flushes what is left; an adopted file names no path unless told one.
TEST_F(FileFailureTest, AFullDiskKeepsNoSpaceLeftAtTheWriteOrTheClose) {
  if (::access("/dev/full", W_OK) != 0) {
    GTEST_SKIP() << "no /dev/full";
  }
  {
    COutputTextFile file(4);
    ASSERT_TRUE(file.Create("/dev/full"));
    EXPECT_FALSE(file.Write("0163RT_PROTO\n"));
    ASSERT_TRUE(file.Failure().has_value());
    EXPECT_EQ(file.Failure()->error, ENOSPC);
    EXPECT_EQ(file.Failure()->path, "/dev/full");
    EXPECT_FALSE(file.Close());
    const std::optional<FileFailure> kept = TakeLastFailure();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->error, ENOSPC);
  }
  for (const std::string& named : {std::string(), std::string("RT_PERIOD.TXT")}) {
    COutputTextFile file;
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    file.Adopt(fd, named);
    EXPECT_TRUE(file.Write("0163\n"));
    EXPECT_FALSE(file.Close());
    const std::optional<FileFailure> kept = TakeLastFailure();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->error, ENOSPC);
    EXPECT_EQ(kept->path, named);
  }
}

}  // namespace
}  // namespace fenwara::textfile
