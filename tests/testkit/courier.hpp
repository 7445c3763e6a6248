#pragma once
// A private Courier-IMAP 5.0 for tests: Maildir++ folders under "INBOX." with "." between levels,
// UIDPLUS and keywords, and no APPEND into a folder the session has open with EXAMINE. Its imapd
// comes from the courier-imap package unpacked into the instance's folder (tools/bootstrap.sh
// installs only courier-base, courier-authdaemon and courier-authlib-userdb beside Dovecot and
// keeps that .deb in /var/cache/korvanta) and runs from couriertcpd on 127.0.0.1 with the
// package's environment file.
//
// Users sign in through authdaemond. The instance runs it, with makeuserdb and couriertcpd, in a
// mount namespace of its own where its folder's copies of /etc/courier and of the package's run
// folder stand over the machine's: nothing outside its folder changes, and instances in any
// number of processes run side by side.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testkit/imap_server.hpp"
#include "testkit/server_process.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::testkit {

class Courier : public ImapServer {
 public:
  explicit Courier(const std::vector<ServerUser>& users);
  ~Courier() override;
  Courier(const Courier&) = delete;
  Courier& operator=(const Courier&) = delete;

  Maker maker() const override { return Maker::Courier; }
  std::uint16_t port() const override { return port_; }
  std::string password(const std::string& user) const override { return password_of(users_, user); }
  std::string prefix() const override { return "INBOX."; }
  char separator() const override { return '.'; }

 private:
  void write_users();
  void start();

  std::vector<ServerUser> users_;
  TempDir dir_;
  std::uint16_t port_ = 0;
  std::optional<ServerProcess> tcpd_;
};

}  // namespace korvanta::testkit
