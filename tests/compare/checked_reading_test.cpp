// Only a sound communication is read: what the check finds keeps a folder from the comparison.
#include "compare/checked_reading.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "check/hand_made_communication.h"
#include "compare/compare_texts.h"

namespace fenwara::compare {
namespace {

using check::testing::HandMadeCommunication;
using check::testing::ScratchFolder;

TEST(CheckedReading, ReadsBothSoundFoldersSideBySide) {
  ScratchFolder before;
  ScratchFolder after;
  HandMadeCommunication().Write(before.Path());
  HandMadeCommunication communication;
  // Overwrites the eight characters from offset 4 of the first protocol record, the generation
  // date, with a date of the same length so that the record stays sound. The two folders then
  // differ by one day, 25 against 26 January, which shows that the results come back in the order
  // of the arguments.
  communication.files["RT_PROTO.TXT"][0].replace(4, 8, "20200126");
  communication.Write(after.Path());
  const auto [a, b] = CheckAndReadBoth(before.Path().string(), after.Path().string());
  ASSERT_TRUE(a.snapshot);
  ASSERT_TRUE(b.snapshot);
  EXPECT_EQ(a.snapshot->GenerationDate(), CCalendarDate(2020, 1, 25));
  EXPECT_EQ(b.snapshot->GenerationDate(), CCalendarDate(2020, 1, 26));
}

TEST(CheckedReading, AFolderWithFaultsIsNotRead) {
  ScratchFolder folder;
  HandMadeCommunication communication;
  // One record of the wrong length and one absent file make two separate faults, the count
  // expected below and in the message.
  communication.files["RT_HDORA.TXT"][1].resize(200);
  communication.files.erase("RT_CADEN.TXT");
  communication.Write(folder.Path());
  const CheckedCommunication result = CheckAndRead(folder.Path().string());
  EXPECT_FALSE(result.snapshot);
  EXPECT_EQ(result.soundness.faults, 2U);
  EXPECT_EQ(texts::FolderTroubleText(result),
            "la comunicazione in '" + folder.Path().string() +
                "' ha 2 errori e non si può confrontare: per l'elenco degli errori, fenwara-cli "
                "--check " +
                folder.Path().string());
}

TEST(CheckedReading, AMissingFolderIsSaidSo) {
  ScratchFolder folder;
  // The parent folder exists and only this child does not, so the state must be Missing rather
  // than a count of faults.
  const std::string missing = (folder.Path() / "nessuna").string();
  const CheckedCommunication result = CheckAndRead(missing);
  EXPECT_FALSE(result.snapshot);
  EXPECT_EQ(result.soundness.state, check::FolderState::Missing);
}

}  // namespace
}  // namespace fenwara::compare
