#pragma once
// A private Cyrus IMAP 3.6 for tests, as Debian sets it up: the standard namespace ("INBOX."
// with "." between levels), UIDPLUS, CONDSTORE and keywords. Its imapd comes from the
// cyrus-imapd package unpacked into the instance's folder (tools/bootstrap.sh installs only
// cyrus-common and sasl2-bin beside Dovecot and keeps that .deb in /var/cache/korvanta); cyrmaster
// runs it on 127.0.0.1 with the instance's own imapd.conf, cyrus.conf and sasldb, and an admin
// makes each user's INBOX. The server stops when the object dies.
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/imap_server.hpp"
#include "testkit/server_process.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::testkit {

class Cyrus : public ImapServer {
 public:
  explicit Cyrus(const std::vector<ServerUser>& users);

  Maker maker() const override { return Maker::Cyrus; }
  std::uint16_t port() const override { return port_; }
  std::string password(const std::string& user) const override;
  std::string prefix() const override { return "INBOX."; }
  char separator() const override { return '.'; }

 private:
  void write_config();
  void add_sasl_user(const std::string& name, const std::string& password) const;
  void make_inboxes() const;

  std::vector<ServerUser> users_;
  TempDir dir_;
  std::uint16_t port_ = 0;
  ServerProcess master_;
};

}  // namespace korvanta::testkit
