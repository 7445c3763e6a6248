// Backups with the check of the copy of an account on a server of another kind (GNU mailutils
// imap4d), which gives an empty folder a new UIDVALIDITY whenever it is read.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "testkit/imap4d.hpp"
#include "testkit/mail_server.hpp"
#include "testkit/temp_dir.hpp"
#include "verification/backup_copy_check.hpp"
#include "verification_mailbox.hpp"

namespace korvanta {
namespace {

// The check reads the empty folder a second after the run did, so that the server names another
// UIDVALIDITY for it: a folder with nothing to keep apart is not renumbered.
TEST(OtherServerBackup, AnEmptyFolderWithANewUidValidityIsCheckedAndNotRenumbered) {
  const std::string user = "alice@localhost";
  testkit::Imap4d server({testkit::Imap4dUser{user, "secret"}});
  server.add_messages(user, "INBOX", {verifytest::message("a1"), verifytest::message("a2")});
  server.add_messages(user, "Leer", {});
  server.add_messages(user, "Projekte/2024", {verifytest::message("p1")});
  for (ExportFormat format : {ExportFormat::Eml, ExportFormat::Mbox}) {
    SCOPED_TRACE(format == ExportFormat::Eml ? "EML" : "MBOX");
    testkit::TempDir destination;
    backup::BackupJob job;
    job.source = mailtest::local_account(server.port());
    job.source.email = job.source.username = user;
    job.source.password = "secret";
    job.destination = {destination.path().string(), format, std::nullopt};
    job.locale = "en";
    verifytest::RecordingLink link;
    bool waited = false;
    link.after_update = [&](const backup::ProgressUpdate& u) {
      if (waited || u.log_lines.empty() || u.log_lines.back() != "Checking the copy \u2026") return;
      waited = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    };
    BackupCopyCheck check;
    backup::run_local_export_thread(job, link, &check);
    ASSERT_TRUE(link.errors.empty()) << link.errors.front();
    ASSERT_TRUE(link.verification);
    EXPECT_EQ((*link.verification)["status"], "complete") << link.verification->dump(1);
    EXPECT_EQ((*link.verification)["expected"], 3) << link.verification->dump(1);
    EXPECT_EQ(link.verification->dump().find("uidvalidity"), std::string::npos) << link.verification->dump(1);
    for (const auto& line : link.log_lines) EXPECT_EQ(line.find("renumbered"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace korvanta
