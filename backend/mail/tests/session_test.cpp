#include <gtest/gtest.h>

#include "mail/folder_listing.hpp"
#include "mail/imap_session.hpp"
#include "mail_server.hpp"

namespace korvanta {
namespace {

using mailtest::account;
using mailtest::dovecot;

TEST(ImapSessionDovecot, SignsInOverEverySecurity) {
  for (Encryption e : {Encryption::Tls, Encryption::StartTls, Encryption::None}) {
    SCOPED_TRACE(std::string(encryption_text(e)));
    ImapSession session = open_imap_session(account("alice", mailtest::kAlicePassword, e));
    auto folders = list_folders(session);
    EXPECT_FALSE(folders.empty());
    logout_session(session);
  }
  mailtest::expect_only_read_commands(dovecot().commands_received());
}

}  // namespace
}  // namespace korvanta
