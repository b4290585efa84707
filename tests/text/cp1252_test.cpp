/*
 * Checks the conversions between UTF-8, UTF-16 and code page 1252, and the comparisons that ignore
 * case. Expected bytes above 0x7F are mostly written as escapes.
 */
#include "text/cp1252.h"

#include <gtest/gtest.h>

namespace fenwara::text {
namespace {

TEST(Cp1252, Utf8RoundTripKeepsEveryDefinedCharacter) {
  std::string all;
  for (int b = 1; b < 256; ++b) {
    // Code page 1252 assigns no character to these five bytes, so a round trip cannot be asked of
    // them.
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
      continue;
    }
    all.push_back(static_cast<char>(b));
  }
  EXPECT_EQ(Cp1252FromUtf8(Utf8FromCp1252(all)), all);
}

TEST(Cp1252, ConvertsItalianAndHighRangeLetters) {
  EXPECT_EQ(Cp1252FromUtf8("città è €"), "citt\xE0 \xE8 \x80");
  EXPECT_EQ(Utf8FromCp1252("\x8A\x9F"), "ŠŸ");
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Cp1252FromUtf8("a\xD0\x96z"), "a?z");        // Cyrillic Zhe
  EXPECT_EQ(Cp1252FromUtf8("\xF0\x9F\x9A\x86!"), "?!");  // train emoji, four bytes
  EXPECT_EQ(Cp1252FromUtf8("\xC3"), "?");                // truncated sequence
  // The train takes two UTF-16 units, a surrogate pair, yet gives one question mark.
  EXPECT_EQ(Cp1252FromUtf16(u"A\u0416\U0001F686B"), "A??B");
}

TEST(Cp1252, CaseFoldingCoversEveryLetterAndKeepsAccents) {
  EXPECT_TRUE(EqualIgnoringCaseCp1252("ZQ", "zq"));
  EXPECT_TRUE(EqualIgnoringCaseCp1252("CITT\xC0", "citt\xE0"));  // CITTÀ / città
  EXPECT_TRUE(EqualIgnoringCaseCp1252("\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF"));
  EXPECT_FALSE(EqualIgnoringCaseCp1252("citt\xE0", "citta"));
  // These two differ by 0x20, as a capital and its small letter do, but are no letters.
  EXPECT_FALSE(EqualIgnoringCaseCp1252("\xD7", "\xF7"));  // multiplication and division signs
  EXPECT_LT(CompareIgnoringCaseCp1252("abc", "ABD"), 0);
  EXPECT_LT(CompareIgnoringCaseCp1252("AB", "abc"), 0);
}

}  // namespace
}  // namespace fenwara::text
