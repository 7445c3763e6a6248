#pragma once
// A private GNU mailutils imap4d for tests: an IMAP4rev1 server without UIDPLUS, MOVE, CONDSTORE
// or SPECIAL-USE that keeps every folder as an mbox file holding mail or subfolders, never both,
// takes no keywords, and gives an empty folder a new UIDVALIDITY whenever it is read. The package
// is unpacked into the instance's own folder (tools/bootstrap.sh keeps its .deb in
// /var/cache/korvanta); an accept loop on 127.0.0.1 starts one server per connection on its
// standard input and output. Users sign in with plain-text LOGIN as "name@localhost"; each has a
// private home folder. The server stops when the object dies.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testkit/temp_dir.hpp"

namespace korvanta::testkit {

struct Imap4dUser {
  std::string login;     // "name@localhost"
  std::string password;  // no ':' or line break
};

class Imap4d {
 public:
  explicit Imap4d(std::vector<Imap4dUser> users);
  ~Imap4d();
  Imap4d(const Imap4d&) = delete;
  Imap4d& operator=(const Imap4d&) = delete;

  std::uint16_t port() const { return port_; }

  // One session of the user: sends each command in turn (without tag) and gives the untagged
  // answers and the tagged one of each as text, literals inline; throws when the server ends it.
  std::vector<std::string> session(const std::string& login, const std::vector<std::string>& commands) const;
  // Appends the messages (CRLF line ends) to the folder ("/" between levels), made when missing
  // with every level above as a folder of folders.
  void add_messages(const std::string& login, const std::string& folder, const std::vector<std::string>& raws) const;
  // The folders LIST shows, with their attributes, e.g. "A" -> "\\NoSelect".
  std::map<std::string, std::string> folders(const std::string& login) const;
  // The Message-ID of each message of the folder, in UID order ("" for one without).
  std::vector<std::string> message_ids(const std::string& login, const std::string& folder) const;

 private:
  void unpack();
  void write_config();
  void serve();
  std::string password_of(const std::string& login) const;

  std::vector<Imap4dUser> users_;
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
