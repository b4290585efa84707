#include "text/italian_collation.h"

#include <array>
#include <cstdint>

namespace fenwara::text {
namespace {

enum Accent : std::uint8_t {
  kNone,
  kAcute,
  kGrave,
  kCircumflex,
  kCaron,
  kRing,
  kDiaeresis,
  kTilde,
  kCedilla,
  kStroke,
};

// How one byte reads: up to two base letters or digits (0 = none, a space or a punctuation
// mark) and the accent they carry.
struct Reading {
  char first = 0;
  char second = 0;
  Accent accent = kNone;
};

// Base letters and digits are ordered by their ASCII value, which puts digits before letters;
// the micro sign, the one Greek letter of the code page, follows the Latin alphabet.
constexpr char kMicro = '{';

constexpr std::array<Reading, 256> MakeReadings() {
  std::array<Reading, 256> table{};
  for (char c = '0'; c <= '9'; ++c) {
    table[static_cast<unsigned char>(c)] = {c};
  }
  for (char c = 'a'; c <= 'z'; ++c) {
    table[static_cast<unsigned char>(c)] = {c};
    table[static_cast<unsigned char>(c - 'a' + 'A')] = {c};
  }
  // The letters above 0x7F, capital and small forms alike.
  struct Letter {
    unsigned char capital;
    unsigned char small;
    Reading reading;
  };
  constexpr Letter letters[] = {
      {0x8A, 0x9A, {'s', 0, kCaron}},      {0x8E, 0x9E, {'z', 0, kCaron}},
      {0x9F, 0xFF, {'y', 0, kDiaeresis}},  {0x8C, 0x9C, {'o', 'e', kNone}},
      {0xC0, 0xE0, {'a', 0, kGrave}},      {0xC1, 0xE1, {'a', 0, kAcute}},
      {0xC2, 0xE2, {'a', 0, kCircumflex}}, {0xC3, 0xE3, {'a', 0, kTilde}},
      {0xC4, 0xE4, {'a', 0, kDiaeresis}},  {0xC5, 0xE5, {'a', 0, kRing}},
      {0xC6, 0xE6, {'a', 'e', kNone}},     {0xC7, 0xE7, {'c', 0, kCedilla}},
      {0xC8, 0xE8, {'e', 0, kGrave}},      {0xC9, 0xE9, {'e', 0, kAcute}},
      {0xCA, 0xEA, {'e', 0, kCircumflex}}, {0xCB, 0xEB, {'e', 0, kDiaeresis}},
      {0xCC, 0xEC, {'i', 0, kGrave}},      {0xCD, 0xED, {'i', 0, kAcute}},
      {0xCE, 0xEE, {'i', 0, kCircumflex}}, {0xCF, 0xEF, {'i', 0, kDiaeresis}},
      {0xD0, 0xF0, {'d', 0, kStroke}},     {0xD1, 0xF1, {'n', 0, kTilde}},
      {0xD2, 0xF2, {'o', 0, kGrave}},      {0xD3, 0xF3, {'o', 0, kAcute}},
      {0xD4, 0xF4, {'o', 0, kCircumflex}}, {0xD5, 0xF5, {'o', 0, kTilde}},
      {0xD6, 0xF6, {'o', 0, kDiaeresis}},  {0xD8, 0xF8, {'o', 0, kStroke}},
      {0xD9, 0xF9, {'u', 0, kGrave}},      {0xDA, 0xFA, {'u', 0, kAcute}},
      {0xDB, 0xFB, {'u', 0, kCircumflex}}, {0xDC, 0xFC, {'u', 0, kDiaeresis}},
      {0xDD, 0xFD, {'y', 0, kAcute}},      {0xDE, 0xFE, {'t', 'h', kNone}},
  };
  for (const Letter& letter : letters) {
    table[letter.capital] = letter.reading;
    table[letter.small] = letter.reading;
  }
  table[0xDF] = {'s', 's', kNone};  // sharp s
  table[0x83] = {'f', 0, kStroke};  // f with hook
  table[0xAA] = {'a'};              // feminine ordinal indicator
  table[0xBA] = {'o'};              // masculine ordinal indicator
  table[0xB9] = {'1'};              // superscript digits
  table[0xB2] = {'2'};
  table[0xB3] = {'3'};
  table[0xBC] = {'1', '4', kNone};  // vulgar fractions
  table[0xBD] = {'1', '2', kNone};
  table[0xBE] = {'3', '4', kNone};
  table[0xB5] = {kMicro};
  return table;
}

constexpr std::array<Reading, 256> kReadings = MakeReadings();

// Walks a text as its letters and digits with their accents, skipping what does not count.
// Sorting calls the comparison often, so it reads the texts in place, allocating nothing.
class CLetterReader {
 public:
  explicit CLetterReader(std::string_view text) : m_text(text) {}

  bool Next(char& letter, Accent& accent) {
    if (m_pending != 0) {
      letter = m_pending;
      accent = m_pendingAccent;
      m_pending = 0;
      return true;
    }
    while (m_position < m_text.size()) {
      const Reading& reading = kReadings[static_cast<unsigned char>(m_text[m_position++])];
      if (reading.first == 0) {
        continue;
      }
      letter = reading.first;
      accent = reading.accent;
      m_pending = reading.second;
      m_pendingAccent = reading.accent;
      return true;
    }
    return false;
  }

 private:
  std::string_view m_text;
  std::size_t m_position = 0;
  char m_pending = 0;
  Accent m_pendingAccent = kNone;
};

// Compares the two texts' sequences of letters (accents false) or of accents (true); a
// sequence that is the start of the other comes first.
int CompareLevel(std::string_view a, std::string_view b, bool accents) {
  CLetterReader first(a);
  CLetterReader second(b);
  for (;;) {
    char letterA = 0;
    char letterB = 0;
    Accent accentA = kNone;
    Accent accentB = kNone;
    const bool moreA = first.Next(letterA, accentA);
    const bool moreB = second.Next(letterB, accentB);
    if (!moreA || !moreB) {
      return moreA == moreB ? 0 : (moreA ? 1 : -1);
    }
    const int weightA = accents ? static_cast<int>(accentA) : static_cast<unsigned char>(letterA);
    const int weightB = accents ? static_cast<int>(accentB) : static_cast<unsigned char>(letterB);
    if (weightA != weightB) {
      return weightA < weightB ? -1 : 1;
    }
  }
}

}  // namespace

int CompareItalianCp1252(std::string_view a, std::string_view b) {
  if (const int letters = CompareLevel(a, b, false); letters != 0) {
    return letters;
  }
  return CompareLevel(a, b, true);
}

}  // namespace fenwara::text
