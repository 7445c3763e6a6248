#pragma once
// The test kit's own small server on Debian's go-imap 1.2 library (go_imap/main.go, built into the
// build folder): IMAP4rev1 without NAMESPACE, UIDPLUS or CONDSTORE, whose `LIST "" ""` answers
// `(\Noselect) "/" "/"` (the separator as the root's name), with a memory storage that never gives
// a UID out twice. Users sign in with LOGIN; the server stops when the object dies.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/imap_server.hpp"
#include "testkit/server_process.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::testkit {

struct GoImapOptions {
  char separator = '/';
  bool refuse_keywords = false;  // an APPEND or STORE with a keyword is answered NO
  std::string refuse_search = {};  // every SEARCH in the folder of this name is answered NO
  std::size_t max_message_size = 0;  // an APPEND of a larger message is answered NO (0: any size)
};

class GoImapServer : public ImapServer {
 public:
  explicit GoImapServer(const std::vector<ServerUser>& users, GoImapOptions options = {});

  Maker maker() const override { return Maker::GoImap; }
  std::uint16_t port() const override { return port_; }
  std::string password(const std::string& user) const override { return password_of(users_, user); }
  char separator() const override { return options_.separator; }
  bool keeps_keywords() const override { return !options_.refuse_keywords; }

 private:
  std::vector<ServerUser> users_;
  GoImapOptions options_;
  TempDir dir_;
  std::uint16_t port_ = 0;
  ServerProcess server_;
};

}  // namespace korvanta::testkit
