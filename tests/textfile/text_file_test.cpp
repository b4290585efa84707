/*
 * Runs COutputTextFile against real files and compares the bytes that reach the disk. Write turns
 * a line feed into CR LF, while WriteWithLineEnds passes its text unchanged, and both go through
 * one buffer whose size the constructor takes. The tests vary that size because a block may end
 * inside a line or between two writes. Failures are provoked with paths that cannot be created and
 * with /dev/full, where a refused block shows at the write that sends it or at the close.
 */
#include "textfile/text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fenwara::textfile {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so the pattern must be a modifiable string, and the
    // folder's name is known only after the call.
    std::string pattern = (fs::temp_directory_path() / "fenwara-textfile-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
  }
  void TearDown() override { fs::remove_all(m_folder); }

  std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }

  static std::string Contents(const std::string& path) {
    // Binary mode, so that carriage returns are compared as they were written.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path m_folder;
};

// The writes go to one file in turn; expected is the content of the whole file after the close.
struct LineEndCase {
  std::vector<std::string> writes;
  std::string expected;
};

TEST_F(TextFileTest, WritesEveryLineFeedAsCrLfAndEveryOtherByteUnchanged) {
  const std::vector<LineEndCase> cases = {
      {{"0163UNICA\n"}, "0163UNICA\r\n"},
      {{"a\nb\n\n"}, "a\r\nb\r\n\r\n"},
      // A carriage return of the text stays and gains no company.
      {{"x\r\ny"}, "x\r\r\ny"},
      // Code page 1252 letters and controls pass as bytes.
      {{"Citt\xE0\tS\xC8", "\n"}, "Citt\xE0\tS\xC8\r\n"},
      {{"ab", "", "c\n", "\nd"}, "abc\r\n\r\nd"},
      {{}, ""},
  };
  // Buffers smaller than a line make blocks end in the middle of a line and right after a
  // line end.
  for (const std::size_t bufferBytes :
       {std::size_t{1}, std::size_t{2}, std::size_t{5}, COutputTextFile::kDefaultBufferBytes}) {
    for (const LineEndCase& c : cases) {
      const std::string path = PathOf("out.txt");
      COutputTextFile file(bufferBytes);
      ASSERT_TRUE(file.Create(path));
      for (const std::string& text : c.writes) {
        ASSERT_TRUE(file.Write(text));
      }
      // The close comes before the reading, since the last bytes may still be in the buffer until
      // then.
      ASSERT_TRUE(file.Close());
      EXPECT_EQ(Contents(path), c.expected) << "buffer " << bufferBytes;
    }
  }
}

// Lines that carry their CR LF already go out as they are, mixed with converted writes, whatever
// block boundaries fall within them; after a failed write neither kind writes anything more.
TEST_F(TextFileTest, LinesWithTheirLineEndsGoOutAsTheyAreBetweenConvertedWrites) {
  for (const std::size_t bufferBytes :
       {std::size_t{1}, std::size_t{3}, std::size_t{7}, COutputTextFile::kDefaultBufferBytes}) {
    const std::string path = PathOf("mixed.txt");
    COutputTextFile file(bufferBytes);
    ASSERT_TRUE(file.Create(path));
    ASSERT_TRUE(file.Write("head\n"));
    ASSERT_TRUE(file.WriteWithLineEnds("0163000001\r\n0163000002\r\n"));
    ASSERT_TRUE(file.WriteWithLineEnds(""));
    ASSERT_TRUE(file.Write("tail\n"));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(Contents(path), "head\r\n0163000001\r\n0163000002\r\ntail\r\n")
        << "buffer " << bufferBytes;
  }
  const std::string full = PathOf("full.txt");
  // /dev/full can be opened for writing, but refuses the bytes with "no space left". Through a
  // link it is created like an ordinary path in the test's folder, and TearDown removes only the
  // link.
  fs::create_symlink("/dev/full", full);
  COutputTextFile file(8);
  ASSERT_TRUE(file.Create(full));
  // Six bytes fit in the buffer of eight, so nothing has been refused yet. The next eight do not
  // fit beside them, and the block that then goes out fails.
  EXPECT_TRUE(file.WriteWithLineEnds("0163\r\n"));
  EXPECT_FALSE(file.WriteWithLineEnds("000001\r\n"));
  EXPECT_FALSE(file.WriteWithLineEnds("x\r\n"));
  EXPECT_FALSE(file.Write("y\n"));
  EXPECT_FALSE(file.Close());
}

TEST_F(TextFileTest, TextsLargerThanTheBufferArriveWhole) {
  std::string line(1000, 'k');
  line.push_back('\n');
  std::string text;
  std::string expected;
  // 3000 lines of 1001 bytes go in with a single write, 3,003,000 bytes, and 3000 more come out
  // for the added carriage returns.
  for (int i = 0; i < 3000; ++i) {
    text += line;
    expected += line.substr(0, 1000) + "\r\n";
  }
  const std::string path = PathOf("big.txt");
  COutputTextFile file;
  ASSERT_TRUE(file.Create(path));
  ASSERT_TRUE(file.Write(text));
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(Contents(path), expected);
}

TEST_F(TextFileTest, CreateTruncatesAnOlderFile) {
  const std::string path = PathOf("RT_CADEN.TXT");
  // Longer than the new content, so that leftover bytes would show if the file were overwritten
  // without being cut.
  std::ofstream(path, std::ios::binary) << "an older and much longer content";
  COutputTextFile file;
  ASSERT_TRUE(file.Create(path));
  ASSERT_TRUE(file.Write("new\n"));
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(Contents(path), "new\r\n");
}

TEST_F(TextFileTest, CreateFailsWhereNoFileCanBe) {
  fs::create_directory(m_folder / "taken");
  // One path lies in a folder that does not exist, the other is itself a folder.
  for (const std::string& path : {PathOf("missing/RT_PROTO.TXT"), PathOf("taken")}) {
    COutputTextFile file;
    EXPECT_FALSE(file.Create(path)) << path;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Write("x\n"));
    EXPECT_FALSE(file.Close());
  }
}

TEST_F(TextFileTest, FullDiskFailsTheWriteThatFillsTheBufferAndEveryLaterOperation) {
  const std::string path = PathOf("full.txt");
  fs::create_symlink("/dev/full", path);
  COutputTextFile file(8);
  ASSERT_TRUE(file.Create(path));
  EXPECT_TRUE(file.Write("0163"));
  // Four bytes are waiting and these seven become eight with the carriage return: twelve in all,
  // more than the buffer holds.
  EXPECT_FALSE(file.Write("000001\n"));
  EXPECT_FALSE(file.Write("more\n"));
  EXPECT_FALSE(file.Close());
  // A failed close still leaves the file closed.
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(TextFileTest, FullDiskFailsTheCloseWhenEverythingWasStillBuffered) {
  const std::string path = PathOf("full.txt");
  fs::create_symlink("/dev/full", path);
  COutputTextFile file;
  ASSERT_TRUE(file.Create(path));
  // The text is only eleven bytes once converted and stays in the default buffer, so the write
  // succeeds and the refusal appears at the close.
  EXPECT_TRUE(file.Write("0163UNICA\n"));
  EXPECT_FALSE(file.Close());
  EXPECT_FALSE(file.IsOpen());
}

}  // namespace
}  // namespace fenwara::textfile
