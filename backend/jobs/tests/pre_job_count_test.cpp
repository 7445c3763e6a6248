// The count of the source made when a migration starts: on Dovecot, and on a scripted server
// whose connection breaks in the middle of the count.
#include <gtest/gtest.h>

#include "job_mailbox.hpp"
#include "jobs/pre_job_count.hpp"
#include "mail/folder_counts.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/mail_server.hpp"
#include "testkit/fake_imap_server.hpp"

namespace korvanta {
namespace {

using testkit::FakeImapServer;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::tagged;

TEST(PreJobCount, AnUnreachableSourceGivesAnEmptyMap) {
  auto source = jobtest::account();
  source.imap_port = testkit::free_port();
  EXPECT_TRUE(count_source_before_job(source, "", {"INBOX", "Sent"}, {}).empty());
  source = jobtest::account();
  source.password = "wrong";
  EXPECT_TRUE(count_source_before_job(source, "", {"INBOX"}, {}).empty());
}

TEST(PreJobCount, TheWholeMailboxLeavesMirrorFoldersToThePlan) {
  auto counts = count_source_before_job(jobtest::account(), "", {}, {{jobtest::kAllMail, "SUBJECT all1"}});
  PreJobCounts expected = {{"INBOX", 4},  {"Sent", 2},  {"Projects/2024", 1}, {jobtest::kBulk, jobtest::kBulkMessages},
                           {"Drafts", 0}, {"Trash", 0}, {"Junk", 0},          {jobtest::kAllMail, 1}};
  EXPECT_EQ(counts, expected);
}

TEST(PreJobCount, SelectedFoldersAreCountedWithTheSearchAndThePlanCountsLast) {
  auto counts = count_source_before_job(jobtest::account(), "SUBJECT inbox", {"INBOX", "Missing", "Drafts", "Sent"},
                                        {{"INBOX", "SUBJECT inbox2"}});
  EXPECT_EQ(counts, (PreJobCounts{{"INBOX", 1}, {"Drafts", 0}, {"Sent", 0}}));
}

// The folders are counted with the next folders' EXAMINEs on their way before the answer of the
// first is in, never more than kCountsInFlight folders at once.
TEST(PreJobCount, TheNextFoldersAreExaminedBeforeTheLastAnswerIsIn) {
  testkit::DovecotOptions options{{{"src", "src-pw", ""}}};
  options.special_folders.clear();
  testkit::Dovecot dovecot(options);
  std::vector<std::string> folders;
  PreJobCounts expected;
  for (std::size_t i = 0; i < kCountsInFlight + 10; ++i) {
    folders.push_back("F" + std::to_string(i));
    dovecot.add_messages("src", folders.back(), {mailtest::message("<" + folders.back() + "@korvanta.test>", "\r\nBody\r\n")});
    expected[folders.back()] = 1;
  }
  AccountConfig source = mailtest::local_account(dovecot.plain_port());
  source.username = "src";
  source.password = "src-pw";
  EXPECT_EQ(count_source_before_job(source, "", folders, {}), expected);
  EXPECT_GT(dovecot.most_in_flight("EXAMINE"), 1u);
  EXPECT_LE(dovecot.most_in_flight("EXAMINE"), kCountsInFlight);
}

// Five folders of three messages; the connection breaks when the third is opened.
FakeReply breaking_server(const ImapCommand& c) {
  if (c.verb() == "EXAMINE") {
    if (c.text.find("\"F3\"") != std::string::npos) return {"", true};
    return {"* 3 EXISTS\r\n" + tagged(c, "OK")};
  }
  return {tagged(c, "OK")};
}

TEST(PreJobCount, ABrokenConnectionKeepsTheCountsMadeSoFar) {
  FakeImapServer server(FakeImapServer::kGreeting, breaking_server);
  AccountConfig source;
  source.imap_host = "127.0.0.1";
  source.imap_port = server.port();
  source.encryption = Encryption::None;
  source.username = "user";
  source.password = "pw";
  auto counts = count_source_before_job(source, "", {"F1", "F2", "F3", "F4", "F5"}, {});
  EXPECT_EQ(counts, (PreJobCounts{{"F1", 3}, {"F2", 3}}));
  for (const auto& command : server.commands_received()) EXPECT_NE(command, "LOGOUT");
}

TEST(PreJobCount, ASearchWithAControlCharacterEndsTheCount) {
  auto counts = count_source_before_job(jobtest::account(), "", {"INBOX"}, {{"Sent", "SUBJECT a\x01"}, {"Trash", ""}});
  EXPECT_EQ(counts, (PreJobCounts{{"INBOX", 4}}));
}

}  // namespace
}  // namespace korvanta
