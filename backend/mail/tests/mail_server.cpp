#include "mail_server.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace korvanta::mailtest {

testkit::Dovecot& dovecot() {
  static std::unique_ptr<testkit::Dovecot> server = [] {
    testkit::DovecotOptions options;
    options.users = {{"alice", kAlicePassword, kAliceToken}, {"bob", kBobPassword, ""}};
    auto d = std::make_unique<testkit::Dovecot>(options);
    setenv("SSL_CERT_FILE", d->ca_file().c_str(), 1);
    return d;
  }();
  return *server;
}

AccountConfig account(const std::string& user, const std::string& password, Encryption encryption) {
  AccountConfig a;
  a.email = user + "@example.test";
  a.imap_host = "127.0.0.1";
  a.imap_port = encryption == Encryption::Tls ? dovecot().tls_port() : dovecot().plain_port();
  a.encryption = encryption;
  a.username = user;
  a.password = password;
  return a;
}

void expect_only_read_commands(const std::vector<std::string>& commands) {
  auto changing = testkit::mailbox_changing_commands(commands);
  EXPECT_TRUE(changing.empty()) << "commands that could change a mailbox: " << ::testing::PrintToString(changing);
}

}  // namespace korvanta::mailtest
