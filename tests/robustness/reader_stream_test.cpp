// The stream of the Jet reader process: whatever the file holds, the engine must receive whole
// messages only, so that no row is lost or made up between the two processes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "jet/jet_engine.h"
#include "jet/test_files.h"  // the Jet reading tests' files and scratch folders
#include "jet/wire_format.h"

namespace fenwara::jet {
namespace {

using nlohmann::json;
using testing::ScratchDir;
using testing::TestEngineOptions;

// Runs the reader with its output on a pipe and returns every byte it sent.
std::string RunReader(const std::vector<std::string>& args) {
  int fds[2];
  if (::pipe(fds) != 0) {
    ADD_FAILURE() << "pipe";
    return {};
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], 3);
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDERR_FILENO);
    std::vector<std::string> texts{FENWARA_JET_READER_PATH};
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& text : texts) {
      argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string stream;
  char buffer[65536];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
    stream.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return stream;
}

struct Message {
  wire::MessageKind kind;
  std::string payload;
};

// Splits a stream into messages; a stream that does not end on a message boundary, or holds a
// kind the reader never sends, fails the test.
std::vector<Message> Messages(std::string_view stream) {
  std::vector<Message> messages;
  while (stream.size() >= wire::kHeaderSize) {
    std::uint32_t length = 0;
    std::memcpy(&length, stream.data() + 1, sizeof length);
    if (stream.size() - wire::kHeaderSize < length) {
      break;
    }
    const auto kind = static_cast<wire::MessageKind>(stream[0]);
    EXPECT_TRUE(kind == wire::MessageKind::Table || kind == wire::MessageKind::Row ||
                kind == wire::MessageKind::Progress || kind == wire::MessageKind::End ||
                kind == wire::MessageKind::Failure)
        << "kind " << static_cast<int>(stream[0]) << " after " << messages.size() << " messages";
    messages.push_back({kind, std::string(stream.substr(wire::kHeaderSize, length))});
    stream.remove_prefix(wire::kHeaderSize + length);
  }
  EXPECT_TRUE(stream.empty()) << stream.size() << " bytes of a broken message at the end";
  return messages;
}

// A row's payload is one tagged value per column; an empty one is a broken row.
void ExpectRowsOfWidth(const std::vector<Message>& messages, std::size_t columns) {
  for (const Message& message : messages) {
    if (message.kind == wire::MessageKind::Row) {
      EXPECT_GE(message.payload.size(), columns);
    }
  }
}

// A file the fuzzing found: libmdb reads a row of it whose field runs past its page, and the
// reader gives up half-way through sending that row.
TEST(ReaderStream, AReaderGivingUpInsideARowSendsWholeMessagesEndingInFailure) {
  const std::string path = std::string(std::getenv("FENWARA_SOURCE_DIR")) +
                           "/fuzz/corpus/reader/regress-gives-up-inside-a-row.mdb";
  std::vector<std::string> tables;
  for (const Message& message : Messages(RunReader({"catalog", path}))) {
    if (message.kind == wire::MessageKind::Table) {
      wire::CPayloadReader payload(message.payload.data(), message.payload.size());
      std::string_view name;
      ASSERT_TRUE(payload.GetText(name));
      tables.emplace_back(name);
    }
  }
  ASSERT_FALSE(tables.empty());
  int failures = 0;
  for (const std::string& table : tables) {
    const std::vector<Message> messages = Messages(RunReader({"rows", path, table}));
    ASSERT_FALSE(messages.empty()) << table;
    const wire::MessageKind last = messages.back().kind;
    EXPECT_TRUE(last == wire::MessageKind::End || last == wire::MessageKind::Failure) << table;
    failures += last == wire::MessageKind::Failure ? 1 : 0;
    ExpectRowsOfWidth(messages, 1);
  }
  EXPECT_GT(failures, 0);
}

class LongMemoTest : public ::testing::TestWithParam<const char*> {};

// The reader marks its progress every few pages it reads, also while it follows the pages of
// one long memo: the mark must wait until the row is sent.
TEST_P(LongMemoTest, AMemoSpanningMorePagesThanAProgressMarkArrivesWhole) {
  ScratchDir dir;
  std::string memo;
  for (int i = 0; memo.size() < 300000; ++i) {
    memo += "riga " + std::to_string(i) + " del memo lungo;";
  }
  const json description = {
      {"format", GetParam()},
      {"tables", json::array({{{"name", "M"},
                               {"columns", json::array({{{"name", "K"}, {"type", "long"}},
                                                        {{"name", "V"}, {"type", "memo"}}})},
                               {"rows", json::array({{1, "short"}, {2, memo}, {3, memo}})}}})}};
  const auto path = testing::WriteDatabase(description, dir / "memo.mdb");

  const std::vector<Message> messages = Messages(RunReader({"rows", path.string(), "M"}));
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().kind, wire::MessageKind::End);
  ExpectRowsOfWidth(messages, 2);

  CJetEngine engine(TestEngineOptions());
  auto database = engine.OpenDatabase(path.string());
  auto rows = database->Prepare(testing::TablePlan({"M", {"V"}, {}, {"K"}}))->OpenResultSet();
  std::vector<std::string> texts;
  for (; !rows->IsEOF(); rows->MoveNext()) {
    texts.push_back(rows->GetColumn(0).text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"short", memo, memo}));
}

INSTANTIATE_TEST_SUITE_P(Formats, LongMemoTest, ::testing::Values("jet3", "jet4"),
                         [](const auto& testCase) { return std::string(testCase.param); });

}  // namespace
}  // namespace fenwara::jet
