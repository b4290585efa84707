/*
 * Checks the fixed text of the single cadence record and the file that the writer makes of it.
 */
#include "output/rt_caden.h"

#include <gtest/gtest.h>

#include "output_fixture.h"

namespace fenwara::testing {
namespace {

TEST(RtCadenRecord, DeclaresTheOneCadence) {
  EXPECT_EQ(output::FormatRtCadenRecord(),
            "0163"
            "UNICA     "
            "Cadenza Unificata" +
                Spaces(43));
}

using RtCadenWriterTest = OutputFolderTest;

TEST_F(RtCadenWriterTest, WritesItsOneRecordOverAnOlderFile) {
  // The older content is longer than the new 76 bytes, so any part of it left behind would show.
  std::ofstream(PathOf("RT_CADEN.TXT"), std::ios::binary) << std::string(500, 'x');
  ASSERT_EQ(Written(m_generator.WriteRtCaden(Folder())), 1);
  EXPECT_EQ(FileBytes("RT_CADEN.TXT"), "0163UNICA     Cadenza Unificata" + Spaces(43) + "\r\n");
  EXPECT_EQ(m_operator.statusTexts, std::vector<std::string>{"Generazione RT_CADEN.TXT"});
}

}  // namespace
}  // namespace fenwara::testing
