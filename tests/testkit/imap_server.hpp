#pragma once
// The IMAP servers of every maker the test kit starts (Dovecot, Cyrus IMAP, Courier-IMAP, GNU
// mailutils imap4d and a go-imap server) behind one interface, so that one table of cases runs
// over all of them: each is started on 127.0.0.1 with a free port and its own folder, for the
// users it is given, and read and seeded through IMAP itself.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvanta::testkit {

struct ServerUser {
  std::string name;      // letters, digits, "-" and "_"
  std::string password;  // no ':', quote or line break
};

// The password of the named user of the list; throws std::runtime_error when there is none.
std::string password_of(const std::vector<ServerUser>& users, const std::string& name);

enum class Maker { Dovecot, Cyrus, Courier, Imap4d, GoImap };
const std::vector<Maker>& every_maker();
std::string maker_name(Maker maker);  // "dovecot", "cyrus", …

// One seeded message: its bytes (CRLF line ends) and the flags APPEND gives it ("\\Seen $Label1").
struct Seed {
  std::string raw;
  std::string flags;
};

class ImapServer {
 public:
  virtual ~ImapServer() = default;

  virtual Maker maker() const = 0;
  virtual std::uint16_t port() const = 0;
  // The name the user signs in with (imap4d: "name@localhost") and the password.
  virtual std::string login(const std::string& user) const { return user; }
  virtual std::string password(const std::string& user) const = 0;
  // The personal folders' prefix ("INBOX." on Cyrus and Courier) and separator.
  virtual std::string prefix() const { return ""; }
  virtual char separator() const { return '/'; }
  // Whether appended messages keep their flags here, and their keywords ("$Label1").
  virtual bool keeps_flags() const { return true; }
  virtual bool keeps_keywords() const { return true; }

  // The folder's name on the server: a UTF-8 name with "/" between levels, with the prefix and
  // separator of the server, in modified UTF-7; "INBOX" stays as it is.
  std::string imap_name(const std::string& folder) const;

  // One session of the user: each command in turn (without tag), every answer as text.
  std::vector<std::string> session(const std::string& user, const std::vector<std::string>& commands) const;
  // Makes the folder unless it is INBOX or there, then appends the messages; throws when the
  // server refuses one.
  void add_seeds(const std::string& user, const std::string& folder, const std::vector<Seed>& messages) const;
  void add_messages(const std::string& user, const std::string& folder, const std::vector<std::string>& raws) const;
  // Every folder LIST "" "*" shows, by its name on the server, with its attributes.
  std::map<std::string, std::string> folders(const std::string& user) const;
  // The Message-ID of each message of the folder, in UID order ("" for one without).
  std::vector<std::string> message_ids(const std::string& user, const std::string& folder) const;
  // Each message of the folder by its Message-ID or, without one, by "digest:" and the SHA-256 of
  // its Date, From and Subject fields, sorted: what a copy must hold once.
  std::vector<std::string> message_keys(const std::string& user, const std::string& folder) const;
  // The flags of each message of the folder, in UID order, each sorted and without \Recent.
  std::vector<std::string> message_flags(const std::string& user, const std::string& folder) const;
  // The INTERNALDATE of each message of the folder, in UID order, as the server gives it.
  std::vector<std::string> message_dates(const std::string& user, const std::string& folder) const;
};

// A server of the maker, started for the users, for as long as the object lives.
std::unique_ptr<ImapServer> start_server(Maker maker, const std::vector<ServerUser>& users);

}  // namespace korvanta::testkit
