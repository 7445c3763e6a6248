#pragma once
// A private GNU mailutils imap4d for tests: an IMAP4rev1 server without UIDPLUS, MOVE, CONDSTORE
// or SPECIAL-USE that keeps every folder as an mbox file holding mail or subfolders, never both
// (or, as told, as a Maildir), takes no keywords, and gives an empty folder a new UIDVALIDITY
// whenever it is read. The package is unpacked into the instance's own folder (tools/bootstrap.sh
// keeps its .deb in /var/cache/korvanta); an accept loop on 127.0.0.1 starts one server per
// connection on its standard input and output. Users sign in with plain-text LOGIN as
// "name@localhost" (a user named without a domain is that one); each has a private home folder.
// The server stops when the object dies.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testkit/imap_server.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::testkit {

struct Imap4dUser {
  std::string login;     // "name@localhost"
  std::string password;  // no ':' or line break
};

// Where the users' folders are kept: mbox files, or Maildirs (where the server renumbers a folder's
// messages after appends: UIDNEXT then grows by more than the number appended).
enum class Imap4dStorage { Mbox, Maildir };

class Imap4d : public ImapServer {
 public:
  explicit Imap4d(std::vector<Imap4dUser> users, Imap4dStorage storage = Imap4dStorage::Mbox);
  ~Imap4d();
  Imap4d(const Imap4d&) = delete;
  Imap4d& operator=(const Imap4d&) = delete;

  Maker maker() const override { return Maker::Imap4d; }
  std::uint16_t port() const override { return port_; }
  std::string login(const std::string& user) const override;
  std::string password(const std::string& user) const override;
  bool keeps_flags() const override { return storage_ == Imap4dStorage::Mbox; }  // PERMANENTFLAGS () on Maildir
  bool keeps_keywords() const override { return false; }

 private:
  void unpack();
  void write_config();
  void serve();

  std::vector<Imap4dUser> users_;
  Imap4dStorage storage_;
  TempDir dir_;
  std::filesystem::path program_;
  std::filesystem::path config_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<pid_t> children_;
};

}  // namespace korvanta::testkit
