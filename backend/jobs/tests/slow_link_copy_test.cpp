// The bundled copy tool over a slow link, with its own deadlines as a user has them: 200 MB at
// 1 MB/s each way clear the rate floor and are copied whole.
#include <gtest/gtest.h>

#include "jobs/tests/copy_tool_run.hpp"
#include "testkit/fake_mailbox.hpp"
#include "testkit/streamed_reply.hpp"

namespace korvanta {
namespace {

using copy_tool_run::account_at;

class SlowLinkCopy : public copy_tool_run::CopyToolRun {};

TEST_F(SlowLinkCopy, TwoHundredMegabytesAtOneMegabyteASecondEachWayAreCopied) {
  constexpr std::uint32_t kMessages = 20;
  constexpr std::uint64_t kSize = 10'000'000, kRate = 1'000'000;
  testkit::TakingDestination taking;
  testkit::FakeMailbox source(testkit::streamed_source(kMessages, kSize, kSize, kRate)), destination(taking.scenario());
  source.add_folder("INBOX", std::vector<std::string>(kMessages, "Message-Id: <small@x>\r\n\r\nx\r\n"));
  destination.server().read_at_most(kRate);
  auto result = run_copy_tool(account_at(source.port()), account_at(destination.port()), {}, "", 1200, std::nullopt);
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(*taking.taken, std::vector<std::size_t>(kMessages, kSize)) << result.out;
}

}  // namespace
}  // namespace korvanta
