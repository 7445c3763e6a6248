#pragma once
// A private Courier-IMAP 5.0 for tests: Maildir++ folders under "INBOX." with "." between levels,
// UIDPLUS and keywords, and no APPEND into a folder the session has open with EXAMINE. Its imapd
// comes from the courier-imap package unpacked into the instance's folder (tools/bootstrap.sh
// installs only courier-base, courier-authdaemon and courier-authlib-userdb beside Dovecot and
// keeps that .deb in /var/cache/korvanta) and runs from couriertcpd on 127.0.0.1 with the
// package's environment file.
//
// Users sign in through the system's authdaemond, so the instance writes their userdb into
// /etc/courier and restarts authdaemond with it: it holds a lock that keeps other instances (in
// any process) waiting meanwhile, keeps the folder's originals and puts them back, and authdaemond
// as it was, when it dies. Originals kept by an instance that never finished are put back first.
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
  void keep_system_files();
  void put_back_system_files();
  void write_users();
  void start();

  std::vector<ServerUser> users_;
  TempDir dir_;
  int lock_fd_ = -1;
  bool authdaemond_was_running_ = false;
  std::uint16_t port_ = 0;
  std::optional<ServerProcess> tcpd_;
};

}  // namespace korvanta::testkit
