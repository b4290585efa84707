#include "output/rt_hdora.h"

#include <gtest/gtest.h>

#include "output/fixed_width.h"
#include "output_fixture.h"
#include "text/cp1252.h"

namespace fenwara::testing {
namespace {

using text::Cp1252FromUtf8;

// A train with these values; contract values other than zero give it a contract.
CTrain HeaderTrain(int number, std::string category, int metres, int minutes, int contractMetres,
                   int contractMinutes, std::string origin, std::string destination) {
  CTrain train({.number = number,
                .category = std::move(category),
                .metres = metres,
                .arrivalSecs = minutes * 60,
                .originName = std::move(origin),
                .destinationName = std::move(destination)},
               {});
  if (contractMetres != 0 || contractMinutes != 0) {
    train.SetContract(contractMetres, 0, contractMinutes * 60, "", "", "", "");
  }
  return train;
}

TEST(RtHdoraRecord, FieldsFollowTheLayout) {
  struct Case {
    std::size_t seq;
    CTrain train;
    int flag;
    std::string expected;
  };
  const Case cases[] = {
      {7, HeaderTrain(3456, "Regionale", 25000, 45, 20000, 40, "MONTE ALTO CENTRALE", "VALLE"), 1,
       "0163"
       "000007"
       "03456" +
           Spaces(15) + Spaces(10) +
           "0001"
           "0000"
           "00025000"
           "0045"
           "00020000"
           "0040"
           "Regionale "
           " " +
           Spaces(20) +
           "000000"
           "MONTE ALTO CENTRALE / VALLE" +
           Spaces(93)},
      // More than five digits, a category cut to ten characters, a negative running time,
      // no contract and empty station names.
      {0, HeaderTrain(1234567, "Regionale Veloce", 0, -5, 0, 0, "", ""), 0,
       "0163"
       "000000"
       "1234567" +
           Spaces(13) + Spaces(10) +
           "0000"
           "0000"
           "00000000"
           "-005"
           "00000000"
           "0000"
           "Regionale "
           " " +
           Spaces(20) +
           "000000"
           " / " +
           Spaces(117)},
      // Accented names are single bytes; a short category is padded.
      {42, HeaderTrain(-12, "IC", 12345678, 1234, 1, 1, "CITT\xC0", "S\xC8"), 0,
       "0163"
       "000042"
       "-0012" +
           Spaces(15) + Spaces(10) +
           "0000"
           "0000"
           "12345678"
           "1234"
           "00000001"
           "0001"
           "IC        "
           " " +
           Spaces(20) +
           "000000"
           "CITT\xC0 / S\xC8" +
           Spaces(110)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(output::FormatRtHdoraRecord(c.seq, c.train, c.flag), c.expected);
  }
  EXPECT_EQ(output::FormatRtHdoraRecord(0, cases[0].train, 1).size(), 229u);
}

// A value wider than its field would move every field after it: the record is not made.
TEST(RtHdoraRecord, AValueWiderThanItsFieldIsNeverFormatted) {
  struct Case {
    CTrain train;
    std::string field;
  };
  const Case cases[] = {
      {HeaderTrain(1, "R", 0, 0, 0, 0, std::string(60, 'A'), std::string(58, 'B')), "percorso"},
      {HeaderTrain(1, "R", 123456789, 0, 0, 0, "A", "B"), "metri"},
      {HeaderTrain(1, "R", -12345678, 0, 0, 0, "A", "B"), "metri"},
      {HeaderTrain(1, "R", 0, 10000, 0, 0, "A", "B"), "minuti di percorrenza"},
      {HeaderTrain(1, "R", 0, -1000, 0, 0, "A", "B"), "minuti di percorrenza"},
      {HeaderTrain(1, "R", 0, 0, 100000000, 0, "A", "B"), "metri contrattuali"},
      {HeaderTrain(1, "R", 0, 0, 0, 12345, "A", "B"), "minuti contrattuali"},
      {HeaderTrain(-1234567890, "R", 0, 0, 0, 0, "A", "B"), ""},  // 11 characters: fits 20
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    if (c.field.empty()) {
      EXPECT_EQ(output::FormatRtHdoraRecord(0, c.train, 0).size(), 229u);
      continue;
    }
    try {
      output::FormatRtHdoraRecord(0, c.train, 0);
      ADD_FAILURE() << "formatted";
    } catch (const output::FieldOverflow& overflow) {
      EXPECT_EQ(overflow.field, c.field);
    }
  }
  // The widest values that fit keep the record at its length.
  const CTrain widest = HeaderTrain(1, "R", 99999999, -999, -9999999, 9999, std::string(58, 'A'),
                                    std::string(59, 'B'));
  EXPECT_EQ(output::FormatRtHdoraRecord(999999, widest, 0).size(), 229u);
}

class RtHdoraWriterTest : public OutputFolderTest {
 protected:
  void SetUp() override {
    OutputFolderTest::SetUp();
    AddTrains(m_timetable, 1000);
  }

  // Trains 100 and 300 of a passenger category, the first with a contract, and 200 of another
  // with a contract; the last train of the given length.
  static void AddTrains(CTimetable& timetable, int lastMetres) {
    timetable.SetPeriod({2020, 1, 1}, {2020, 1, 31});
    timetable.AddPassengerCategory("Regionale");
    AddTestTrain(timetable, 100, "Regionale").SetContract(900, 0, 60, "A", "B", "A", "B");
    AddTestTrain(timetable, 200, "Merci").SetContract(900, 0, 60, "A", "B", "A", "B");
    TrainHeader last = TestHeader(300, "Regionale");
    last.metres = lastMetres;
    timetable.AddTrain(last);
  }

  // Sequence number and contracted-passenger flag of every record.
  std::vector<std::pair<std::string, std::string>> SeqAndFlag() const {
    std::vector<std::pair<std::string, std::string>> fields;
    for (const std::string& record : RecordsOf(FileBytes("RT_HDORA.TXT"))) {
      EXPECT_EQ(record.size(), 229u);
      fields.emplace_back(record.substr(4, 6), record.substr(40, 4));
    }
    return fields;
  }

  CTimetable m_timetable;
};

using Fields = std::vector<std::pair<std::string, std::string>>;

TEST_F(RtHdoraWriterTest, IgnoringNonPassengerTrainsLeavesAGapInTheSequence) {
  ASSERT_EQ(Written(m_generator.WriteRtHdora(Folder(), m_timetable, OtherTrainsOf(1))), 1);
  EXPECT_EQ(SeqAndFlag(), (Fields{{"000000", "0001"}, {"000002", "0000"}}));
  EXPECT_EQ(m_operator.statusTexts, std::vector<std::string>{"Generazione RT_HDORA.TXT"});
  EXPECT_EQ(m_operator.progress, (std::vector<int>{0, 33, 66, 100}));
}

TEST_F(RtHdoraWriterTest, IncludedNonPassengerTrainsNeverCountAsContracted) {
  // Any value other than 1 includes them; the number-change mode changes nothing.
  for (const int nonPassengerMode : {0, 2}) {
    ASSERT_EQ(
        Written(m_generator.WriteRtHdora(Folder(), m_timetable, OtherTrainsOf(nonPassengerMode))),
        1);
    EXPECT_EQ(SeqAndFlag(), (Fields{{"000000", "0001"}, {"000001", "0000"}, {"000002", "0000"}}));
  }
}

TEST_F(RtHdoraWriterTest, AValueWiderThanItsFieldStopsTheWriterWithAMessage) {
  CTimetable timetable;
  AddTrains(timetable, 123456789);
  EXPECT_EQ(Written(m_generator.WriteRtHdora(Folder(), timetable, OtherTrainsOf(0))), 0);
  ASSERT_EQ(m_operator.messages.size(), 1u);
  EXPECT_EQ(m_operator.messages[0].text,
            Cp1252FromUtf8("Errore nel file RT_HDORA.TXT: il campo \"metri\" del treno 300 non "
                           "entra nel suo spazio del tracciato.\n\nLa generazione della "
                           "comunicazione è interrotta."));
  EXPECT_EQ(m_operator.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(m_operator.messages[0].caption, "Esportazione comunicazione Quorvex");
  // Nothing of the stopped file is put in place, and no temporary file stays behind.
  EXPECT_TRUE(std::filesystem::is_empty(Folder()));
}

TEST_F(RtHdoraWriterTest, AnEmptyTimetableGivesAnEmptyFile) {
  CTimetable empty;
  ASSERT_EQ(Written(m_generator.WriteRtHdora(Folder(), empty, OtherTrainsOf(1))), 1);
  EXPECT_EQ(FileBytes("RT_HDORA.TXT"), "");
  EXPECT_EQ(m_operator.progress, std::vector<int>{0});
}

}  // namespace
}  // namespace fenwara::testing
