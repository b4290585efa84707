#pragma once

// What the writer tests share: a fresh output folder on disk, the generator talking to a
// scripted operator, and short ways to fill a timetable.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_flow.h"
#include "app/run_texts.h"
#include "model/timetable.h"
#include "output/communication_generator.h"
#include "support/scripted_operator.h"

namespace fenwara::testing {

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string Spaces(std::size_t count) {
  return std::string(count, ' ');
}

// The file a writer makes of these records: each followed by CR LF.
inline std::string CrLfLines(std::initializer_list<std::string> records) {
  std::string bytes;
  for (const std::string& record : records) {
    bytes += record + "\r\n";
  }
  return bytes;
}

// The records of a file whose every line ends with CR LF (a bare LF fails the test).
inline std::vector<std::string> RecordsOf(const std::string& bytes) {
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "unterminated last line";
    if (end == std::string::npos) {
      break;
    }
    records.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(records.back().find('\n'), std::string::npos) << records.back();
    start = end + 2;
  }
  return records;
}

// The header of a train valid from 1 January 2000 to 31 December 2030, 1000 metres and 60
// minutes long, running on the days the vector marks from the period start.
inline TrainHeader TestHeader(int number, std::string_view category, std::string_view vector = "",
                              std::string_view originName = "ALFA",
                              std::string_view destinationName = "BETA") {
  return {.number = number,
          .category = std::string(category),
          .validFrom = {2000, 1, 1},
          .validTo = {2030, 12, 31},
          .vector = std::string(vector),
          .originCode = "O",
          .destinationCode = "D",
          .metres = 1000,
          .departureSecs = 3600,
          .arrivalSecs = 7200,
          .originName = std::string(originName),
          .destinationName = std::string(destinationName)};
}

// That train, added to the timetable.
inline CTrain& AddTestTrain(CTimetable& timetable, int number, std::string_view category,
                            std::string_view vector = "", std::string_view originName = "ALFA",
                            std::string_view destinationName = "BETA") {
  return timetable.AddTrain(TestHeader(number, category, vector, originName, destinationName));
}

// Seconds of a time of day, for transits and contracts.
constexpr int At(int hours, int minutes) {
  return (hours * 60 + minutes) * 60;
}

class OutputFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fenwara-output-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  std::string Folder() const { return m_folder.string(); }
  std::filesystem::path PathOf(std::string_view name) const { return m_folder / name; }
  std::string FileBytes(std::string_view name) const { return ReadBytes(PathOf(name)); }

  // A writer's answer as the run gives it to the operator: 1 when its file was written whole,
  // otherwise 0 after the failure's message.
  int Written(const MaybeFailure& failure) {
    if (failure) {
      m_operator.Tell(texts::NoticeOf(*failure));
    }
    return failure ? 0 : 1;
  }

  static OtherTrains OtherTrainsOf(int leftOut) {
    return leftOut == 1 ? OtherTrains::LeftOut : OtherTrains::Included;
  }

  // The generation phase of a run, through the operator the generator shows its stages to:
  // 1 when every file was written and put in place.
  int Generate(CCommunicationGenerator& generator, const CTimetable& timetable, int numberChanges,
               int leftOut) {
    return Generate(m_operator, generator, timetable, numberChanges, leftOut);
  }
  static int Generate(ScriptedOperator& person, CCommunicationGenerator& generator,
                      const CTimetable& timetable, int numberChanges, int leftOut) {
    const RunParameters parameters{
        numberChanges == 1 ? NumberChanges::Handled : NumberChanges::Ignored,
        OtherTrainsOf(leftOut)};
    return GenerateCommunication(person, generator, timetable, parameters) ? 1 : 0;
  }

  std::filesystem::path m_folder;
  ScriptedOperator m_operator;
  CCommunicationGenerator m_generator{m_operator, [] { return LocalDate{2004, 1, 20}; }};
};

}  // namespace fenwara::testing
