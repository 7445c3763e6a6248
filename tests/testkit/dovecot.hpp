#pragma once
// A private Dovecot IMAP server for tests, started on 127.0.0.1 with free ports:
//   - plain text with STARTTLS offered on `plain_port()`, implicit TLS on `tls_port()`, with a
//     certificate for "localhost" and 127.0.0.1 signed by a CA made for this instance (`ca_file()`:
//     point SSL_CERT_FILE at it to trust the server);
//   - password sign-in (passwd-file) and XOAUTH2 with a static bearer token per user;
//   - an INBOX namespace with separator "/" (or the prefix and separator of `DovecotOptions`) and
//     its special-use folders;
//   - every command a client sends after sign-in is logged (`commands_received()`).
// Messages are seeded as Maildir files (`add_messages`), folders made with `create_folder`; the
// doveadm helpers break connections or renumber folders. The server stops when the object dies.
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testkit/temp_dir.hpp"
#include "testkit/test_ca.hpp"

namespace korvanta::testkit {

struct MailUser {
  std::string name;
  std::string password;     // must not contain ':' or a line break
  std::string oauth_token;  // the bearer token XOAUTH2 accepts; empty: none
};

struct SpecialFolder {
  std::string name;       // UTF-8
  std::string attribute;  // e.g. "\\Sent"
};

struct DovecotOptions {
  std::vector<MailUser> users;
  std::vector<SpecialFolder> special_folders = {
      {"Drafts", "\\Drafts"}, {"Sent", "\\Sent"}, {"Trash", "\\Trash"}, {"Junk", "\\Junk"}, {"Archive", "\\Archive"}};
  // Maildir's file-system layout: one directory per level, so names may hold "." ("Work.mbox").
  bool fs_layout = false;
  // The capabilities announced after login in place of the server's own list ("imap_capability").
  std::optional<std::string> imap_capability = std::nullopt;
  // The personal namespace's prefix and separator: "INBOX." and "." give the layout of many
  // hosting servers (with fs_layout, so that "." separates on disk too).
  std::string namespace_prefix = "";
  std::string separator = "/";
  // At most this many IMAP sessions of one user from one address ("mail_max_userip_connections").
  std::optional<int> connections_per_user = std::nullopt;
  // The largest message an APPEND may store ("20K"; the quota plugin's "quota_max_mail_size").
  std::optional<std::string> max_mail_size = std::nullopt;
  // Whether every session's traffic is kept in rawlog/ (what the tests read of a conversation);
  // a benchmark of gigabytes goes without.
  bool rawlog = true;
  // The memory each IMAP process may take ("vsz_limit" of service imap, "0" for no limit): the
  // default 256 MB is too little for a folder of a million messages.
  std::optional<std::string> imap_memory_limit = std::nullopt;
};

struct SeedMessage {
  std::string raw;           // the whole message, CRLF line ends
  std::string flags = "S";   // Maildir flags: S seen, F flagged, R answered, D draft, T deleted
  std::optional<std::time_t> internal_date;  // INTERNALDATE (the file's time); default: now
};

class Dovecot {
 public:
  explicit Dovecot(DovecotOptions options);
  ~Dovecot();
  Dovecot(const Dovecot&) = delete;
  Dovecot& operator=(const Dovecot&) = delete;

  std::uint16_t plain_port() const { return plain_port_; }  // plain text, STARTTLS offered
  std::uint16_t tls_port() const { return tls_port_; }      // implicit TLS
  const std::filesystem::path& ca_file() const { return ca_file_; }
  const std::filesystem::path& dir() const { return dir_.path(); }

  // Runs doveadm against this instance; throws std::runtime_error with its output on failure.
  std::string doveadm(const std::vector<std::string>& args) const;
  // Creates a folder (UTF-8 name, "/" between levels); parents come with it.
  void create_folder(const std::string& user, const std::string& folder) const;
  // Writes the messages into the folder (UTF-8, "/" between levels whatever the separator, no
  // namespace prefix; created when missing) as Maildir files; they get
  // ascending UIDs in the given order, after the UIDs already there.
  void add_messages(const std::string& user, const std::string& folder, const std::vector<SeedMessage>& messages);
  void add_messages(const std::string& user, const std::string& folder, const std::vector<std::string>& raws);
  // The folder's UIDs in ascending order.
  std::vector<std::uint32_t> uids(const std::string& user, const std::string& folder) const;
  // The UID of the message with that Message-ID header (angle brackets included), or 0.
  std::uint32_t uid_of(const std::string& user, const std::string& folder, const std::string& message_id) const;
  // Message-ID -> UID of every message of the folder (the first of each Message-ID).
  std::map<std::string, std::uint32_t> uids_by_message_id(const std::string& user, const std::string& folder) const;
  // Drops every connection of the user and returns once their server processes have ended.
  // Waits for a session to be listed first; throws when none is within 20 seconds.
  void kick(const std::string& user) const;
  // The server processes of the user's sessions (`doveadm who`).
  std::vector<pid_t> session_pids(const std::string& user) const;
  // Stops the server as a crash of the mail host would look to its clients (every session is
  // dropped, new connections are refused); its mail stays.
  void pause();
  // Starts the stopped server again on the same ports, with the same mail.
  void resume();

  // Gives the folder a new UIDVALIDITY (a session that has it open is disconnected).
  void set_uid_validity(const std::string& user, const std::string& folder, std::uint32_t value) const;

  // Every command received after sign-in, in order per connection, without tags
  // (e.g. "EXAMINE \"INBOX\"", "UID FETCH 1:3 (UID BODYSTRUCTURE)").
  std::vector<std::string> commands_received() const;
  // The same, one list per connection, in the order of the second each connection began and then
  // its process id: ids wrap, so two connections of one second may be listed out of order.
  std::vector<std::vector<std::string>> commands_by_connection() const;
  // How many commands each connection had received at a moment, for what came after it.
  using CommandMark = std::map<std::string, std::size_t>;
  CommandMark mark_commands() const;
  // The commands received since `mark`, one list per connection that received any, in the order
  // of commands_by_connection().
  std::vector<std::vector<std::string>> connections_since(const CommandMark& mark) const;
  // The same in one list.
  std::vector<std::string> commands_since(const CommandMark& mark) const;
  // The most commands starting with `verb` (e.g. "EXAMINE") that one connection had on their way
  // at once, by the times the log gives: a command counts as answered for those received after
  // its answer was sent, or at the same time.
  std::size_t most_in_flight(const std::string& verb) const;

 private:
  // Each connection's raw log by its file name, with its commands, in the order of the names.
  std::vector<std::pair<std::string, std::vector<std::string>>> logged_connections() const;
  void write_config(const DovecotOptions& options);
  void make_certificates();
  void start();
  std::filesystem::path folder_path(const std::string& user, const std::string& folder) const;

  TempDir dir_;
  TestCa ca_;
  ServerCertificate certificate_;
  std::filesystem::path config_;
  std::filesystem::path ca_file_;
  bool fs_layout_ = false;
  std::uint16_t plain_port_ = 0;
  std::uint16_t tls_port_ = 0;
  pid_t pid_ = -1;
  unsigned file_counter_ = 0;
};

// A TCP port on 127.0.0.1 that was free a moment ago.
std::uint16_t free_port();

// The commands of the list that could change a mailbox or its messages: anything but the
// read-only commands (CAPABILITY, NOOP, ID, LOGIN, AUTHENTICATE, STARTTLS, LOGOUT, LIST, LSUB,
// NAMESPACE, STATUS, EXAMINE, SEARCH, FETCH, UID SEARCH, UID FETCH). Folders are only ever opened
// with EXAMINE, so no FETCH can set a flag.
std::vector<std::string> mailbox_changing_commands(const std::vector<std::string>& commands);

}  // namespace korvanta::testkit
