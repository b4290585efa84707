/*
 * Writes given bytes to a file in a scratch folder, reads them back through CRecordLines and
 * compares the lines delivered, their character counts and the faults noted on the way. The table
 * cases and the two tests on lengths go through Read, which opens the file and calls Next until it
 * gives no more lines. The last test calls Open itself, since it looks at what a failed opening
 * leaves in CFileFaults.
 */
#include "check/record_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hand_made_communication.h"
#include "text/cp1252.h"

namespace fenwara::check {
namespace {

using testing::ScratchFolder;

// Entry i of texts and of characters belong to the same delivered line. The faults follow no such
// order: a sound line adds none, and a skipped line adds a fault but no text.
struct ReadBack {
  std::vector<std::string> texts;
  std::vector<std::size_t> characters;
  std::vector<std::string> faults;  // UTF-8
};

ReadBack Read(const std::string& bytes, bool tabsAllowed, const char* name = "RT_HDORA.TXT") {
  ScratchFolder folder;
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before Open reads it.
  std::ofstream(folder.Path() / name, std::ios::binary) << bytes;
  CFileFaults faults(name);
  CRecordLines lines(faults, tabsAllowed);
  ReadBack result;
  // When Open fails no line is read, but the faults it noted are still collected below.
  if (lines.Open(folder.Path().string())) {
    RecordLine line;
    while (lines.Next(line)) {
      // The text is copied into a string of its own, because the same RecordLine is filled again
      // by the next call.
      result.texts.emplace_back(line.text);
      result.characters.push_back(line.characters);
    }
  }
  for (const std::string& fault : faults.ListedLines()) {
    result.faults.push_back(text::Utf8FromCp1252(fault));
  }
  return result;
}

struct LineCase {
  const char* name;
  std::string bytes;
  bool tabsAllowed;
  std::vector<std::string> texts;
  std::vector<std::string> faults;
};

class LineFaults : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineFaults, AreReportedAtTheirLineAndColumn) {
  const LineCase& c = GetParam();
  const ReadBack result = Read(c.bytes, c.tabsAllowed);
  // Texts are compared as raw bytes: in these cases a faulty line is still delivered, with the
  // offending bytes left in it.
  EXPECT_EQ(result.texts, c.texts);
  EXPECT_EQ(result.faults, c.faults);
}

// Faults read file:line:column, counted from 1; a wrong line end is placed one past the last
// character, so "ab" ended by LF alone gives column 3. Some literals are split after a hex escape
// because the "b" that follows would be taken as another hex digit. The case with NUL bytes gives
// its length, 12, as a plain literal would end at the first NUL.
const LineCase kLineCases[] = {
    {"CrLf", "ab\r\ncd\r\n", false, {"ab", "cd"}, {}},
    {"Empty", "", false, {}, {}},
    {"LineFeedAlone",
     "ab\ncd\r\n",
     false,
     {"ab", "cd"},
     {"RT_HDORA.TXT:1:3: riga terminata da LF senza CR"}},
    {"LastLineWithoutEnd",
     "ab\r\ncd",
     false,
     {"ab", "cd"},
     {"RT_HDORA.TXT:2:3: ultima riga senza CR LF finale"}},
    {"LastLineEndsWithCarriageReturn",
     "ab\r\ncd\r",
     false,
     {"ab", "cd"},
     {"RT_HDORA.TXT:2:3: ultima riga terminata da CR senza LF"}},
    {"CarriageReturnInside",
     "a\rb\r\n",
     false,
     {"a\rb"},
     {"RT_HDORA.TXT:1:2: CR senza LF all'interno della riga"}},
    {"ControlCharacter",
     "a\x13"
     "b\r\n",
     false,
     {"a\x13"
      "b"},
     {"RT_HDORA.TXT:1:2: carattere di controllo 0x13"}},
    {"DeleteCharacter",
     "ab\x7F\r\n",
     false,
     {"ab\x7F"},
     {"RT_HDORA.TXT:1:3: carattere di controllo 0x7F"}},
    {"TabInARecord",
     "a\tb\r\n",
     false,
     {"a\tb"},
     {"RT_HDORA.TXT:1:2: carattere di controllo 0x09"}},
    {"TabInTheSheet", "a\tb\r\n", true, {"a\tb"}, {}},
    {"CodePageLetters", "Citt\xE0 \xE8 \x80\r\n", false, {"Citt\xE0 \xE8 \x80"}, {}},
    {"Utf8Text",
     "0163 Citt\xC3\xA0 S\xC3\xA8\r\nok\r\n",
     false,
     {"0163 Citt\xC3\xA0 S\xC3\xA8", "ok"},
     {"RT_HDORA.TXT:1:10: testo in UTF-8 invece che in codice 1252 (\"à\" in 2 byte)"}},
    {"Utf8BesideCodePage",
     "Citt\xE0 S\xC3\xA8\r\n",
     false,
     {"Citt\xE0 S\xC3\xA8"},
     {"RT_HDORA.TXT:1:8: testo in parte in UTF-8 e in parte in codice 1252 (\"è\" in 2 byte)"}},
    {"CodePageBeforeUtf8Letter",
     "\xC8 S\xC3\xB9 \xE8\r\n",
     false,
     {"\xC8 S\xC3\xB9 \xE8"},
     {"RT_HDORA.TXT:1:4: testo in parte in UTF-8 e in parte in codice 1252 (\"ù\" in 2 byte)"}},
    // Code page 1252 pairs that happen to be UTF-8 for a symbol, not a letter: "Â°" is U+00B0.
    {"CodePagePairThatIsNoUtf8Letter", "N\xC2\xB0 \xE8\r\n", false, {"N\xC2\xB0 \xE8"}, {}},
    {"UndefinedBytesOneFaultPerLine",
     "a\x81"
     "b\x9D\r\n",
     false,
     {"a\x81"
      "b\x9D"},
     {"RT_HDORA.TXT:1:2: byte 0x81 non definito nel codice 1252 (2 nella riga)"}},
    {"ControlCharactersOneFaultPerLine",
     std::string("ab\0\0\x01\r\ncd\x7F\r\n", 12),
     false,
     {std::string("ab\0\0\x01", 5), "cd\x7F"},
     {"RT_HDORA.TXT:1:3: carattere di controllo 0x00 (3 nella riga)",
      "RT_HDORA.TXT:2:3: carattere di controllo 0x7F"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LineFaults, ::testing::ValuesIn(kLineCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(RecordLines, AUtf8LineCountsItsSequencesAsOneCharacterEach) {
  // The first line has 6 bytes and 5 characters, the second 5 of both. The third mixes the
  // encodings: its 0xE0 counts as one character and its pair 0xC3 0xA8 as one, so 9 bytes make 8
  // characters.
  const ReadBack result = Read("Citt\xC3\xA0\r\nCitt\xE0\r\nCitt\xE0 S\xC3\xA8\r\n", false);
  EXPECT_EQ(result.characters, (std::vector<std::size_t>{5, 5, 8}));
}

TEST(RecordLines, ALineUpToTheBoundIsDeliveredWholeALongerOneIsOneFaultAndSkipped) {
  const std::string longest(CRecordLines::kMaxLineBytes, 'x');
  const std::string tooLong(CRecordLines::kMaxLineBytes + 1, 'y');
  // Longer than the read block too: the skipping goes on across blocks.
  const std::string huge(3 * 1024 * 1024 + 17, 'z');
  const ReadBack result =
      Read("ab\r\n" + longest + "\r\n" + tooLong + "\r\n" + huge + "\ncd\r\n" + huge, false);
  ASSERT_EQ(result.texts.size(), 3U);
  EXPECT_EQ(result.texts[1], longest);
  EXPECT_EQ(result.texts[2], "cd");
  EXPECT_EQ(
      result.faults,
      (std::vector<std::string>{
          "RT_HDORA.TXT:3:65537: riga più lunga di 65536 byte, non letta fino al suo fine riga",
          "RT_HDORA.TXT:4:65537: riga più lunga di 65536 byte, non letta fino al suo fine riga",
          "RT_HDORA.TXT:6:65537: riga più lunga di 65536 byte, non letta fino al suo fine "
          "riga"}));
}

TEST(RecordLines, AMissingFileAndAFolderInPlaceOfTheFileAreFaultsOfTheWholeFile) {
  ScratchFolder folder;
  CFileFaults missing("RT_HDORA.TXT");
  CRecordLines none(missing, false);
  EXPECT_FALSE(none.Open(folder.Path().string()));
  // Missing tells an absent file from one that is there but can't be read as a file: both make
  // Open return false, but the folder below leaves it false.
  EXPECT_TRUE(missing.Missing());
  EXPECT_EQ(missing.ListedLines(), std::vector<std::string>{"RT_HDORA.TXT: file mancante"});

  std::filesystem::create_directory(folder.Path() / "RT_CALEN.TXT");
  CFileFaults notAFile("RT_CALEN.TXT");
  CRecordLines lines(notAFile, false);
  EXPECT_FALSE(lines.Open(folder.Path().string()));
  EXPECT_FALSE(notAFile.Missing());
  ASSERT_EQ(notAFile.ListedLines().size(), 1U);
  EXPECT_EQ(text::Utf8FromCp1252(notAFile.ListedLines()[0]),
            "RT_CALEN.TXT: è una cartella, non un file");
}

}  // namespace
}  // namespace fenwara::check
