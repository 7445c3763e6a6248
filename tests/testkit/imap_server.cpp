/*
 * Carries out the test kit's work on a mail server through IMAP alone, the same way for every
 * maker. A maker's class supplies the port, login, password, prefix and separator, and the base
 * class builds on these: session() signs in on a new connection, runs the commands and returns
 * their answers. Seeding, listing and the message readers all go through session() and pick what
 * they need out of the answer texts. start_server() chooses the class for a maker.
 */
#include "testkit/imap_server.hpp"

#include <algorithm>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "common/modified_utf7.hpp"
#include "common/sha256.hpp"
#include "testkit/courier.hpp"
#include "testkit/cyrus.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/go_imap_server.hpp"
#include "testkit/imap4d.hpp"
#include "testkit/imap_connection.hpp"

namespace korvanta::testkit {

namespace {

// The fetched header fields of each message of the folder, in UID order.
std::vector<std::string> fetched_fields(const ImapServer& server, const std::string& user, const std::string& folder,
                                        const std::string& items) {
  // EXAMINE opens the folder read-only, so looking at it changes no flags. The tagged and other
  // untagged answers are dropped below; what is left stands in the order the server sent it.
  auto responses = server.session(user, {"EXAMINE " + imap_quoted(server.imap_name(folder)), "UID FETCH 1:* (" + items + ")"});
  std::vector<std::string> out;
  for (const auto& response : responses)
    if (response.starts_with("* ") && response.find(" FETCH (") != std::string::npos) out.push_back(response);
  return out;
}

// Gives the rest of the first line that begins with the name, in any letter case, or "" when there
// is none. The name goes into the pattern as it is, so it must hold no regex characters.
std::string field(const std::string& fetched, const std::string& name) {
  std::smatch m;
  std::regex pattern("(?:^|\\r\\n)" + name + ":[ \\t]*([^\\r\\n]*)", std::regex::icase);
  return std::regex_search(fetched, m, pattern) ? m[1].str() : "";
}

// The Dovecot of the test kit as one of the makers: its INBOX namespace with "/".
class DovecotServer : public ImapServer {
 public:
  explicit DovecotServer(const std::vector<ServerUser>& users) : users_(users), server_(options(users)) {}
  Maker maker() const override { return Maker::Dovecot; }
  std::uint16_t port() const override { return server_.plain_port(); }
  std::string password(const std::string& user) const override { return password_of(users_, user); }

 private:
  static DovecotOptions options(const std::vector<ServerUser>& users) {
    DovecotOptions o{.users = {}, .special_folders = {}};
    for (const auto& u : users) o.users.push_back({u.name, u.password, ""});
    return o;
  }
  std::vector<ServerUser> users_;
  Dovecot server_;
};

}  // namespace

std::string password_of(const std::vector<ServerUser>& users, const std::string& name) {
  for (const auto& u : users)
    if (u.name == name) return u.password;
  throw std::runtime_error("no user " + name);
}

const std::vector<Maker>& every_maker() {
  // Built once at the first call, so the returned reference stays valid.
  static const std::vector<Maker> makers = {Maker::Dovecot, Maker::Cyrus, Maker::Courier, Maker::Imap4d, Maker::GoImap};
  return makers;
}

std::string maker_name(Maker maker) {
  switch (maker) {
    case Maker::Dovecot: return "dovecot";
    case Maker::Cyrus: return "cyrus";
    case Maker::Courier: return "courier";
    case Maker::Imap4d: return "imap4d";
    case Maker::GoImap: return "goimap";
  }
  return "?";
}

std::string ImapServer::imap_name(const std::string& folder) const {
  // INBOX takes no prefix. With prefix "INBOX." and separator ".", "Work/2024" becomes
  // "INBOX.Work.2024".
  if (folder == "INBOX") return folder;
  std::string name = folder;
  std::replace(name.begin(), name.end(), '/', separator());
  return prefix() + encode_modified_utf7(name);
}

// The connection is new each time, so LOGIN has the tag t1 and the first command t2, which
// add_seeds relies on. The answers to LOGIN and LOGOUT are not returned. A refused command doesn't
// throw here: its tagged answer is in the result for the caller to check.
std::vector<std::string> ImapServer::session(const std::string& user, const std::vector<std::string>& commands) const {
  ImapConnection connection(port());
  auto signed_in = connection.command("LOGIN " + imap_quoted(login(user)) + " " + imap_quoted(password(user)));
  if (!answered_ok(signed_in.back()))
    throw std::runtime_error(maker_name(maker()) + " refused the login of " + user + ": " + signed_in.back());
  std::vector<std::string> out;
  for (const auto& command : commands) {
    auto responses = connection.command(command);
    out.insert(out.end(), responses.begin(), responses.end());
  }
  connection.command("LOGOUT");
  return out;
}

void ImapServer::add_seeds(const std::string& user, const std::string& folder, const std::vector<Seed>& messages) const {
  std::string name = imap_quoted(imap_name(folder));
  std::vector<std::string> commands;
  if (folder != "INBOX") commands.push_back("CREATE " + name);
  // The count is in bytes and must match the message exactly, as the server takes that many as the
  // literal. ImapConnection::command waits at the "{n}" for the go-ahead before it sends the
  // message.
  for (const auto& m : messages)
    commands.push_back("APPEND " + name + " (" + m.flags + ") {" + std::to_string(m.raw.size()) + "}\r\n" + m.raw);
  std::size_t appends = 0;
  for (const auto& answer : session(user, commands)) {
    if (!answer.starts_with("t") || answer.starts_with("t1 ")) continue;  // untagged, or the login
    // Outside INBOX, t2 is the CREATE, whose refusal is let pass because the folder may be there
    // already; if it is really missing, the APPENDs are refused. For two messages to "Work", t3
    // and t4 are the APPENDs and appends ends at 2; for INBOX, t2 is already the first APPEND.
    bool created = folder != "INBOX" && answer.starts_with("t2 ");
    if (!created) ++appends;
    if (!created && !answered_ok(answer)) throw std::runtime_error(maker_name(maker()) + " refused an APPEND: " + answer);
  }
  if (appends != messages.size()) throw std::runtime_error(maker_name(maker()) + " did not answer every APPEND");
}

void ImapServer::add_messages(const std::string& user, const std::string& folder, const std::vector<std::string>& raws) const {
  std::vector<Seed> seeds;
  for (const auto& raw : raws) seeds.push_back({raw, ""});
  add_seeds(user, folder, seeds);
}

std::map<std::string, std::string> ImapServer::folders(const std::string& user) const {
  // The first group is the attributes and the second the name, without its quotes if it has them:
  // `* LIST (\HasNoChildren) "." "INBOX.Work"` gives the key INBOX.Work with the value
  // \HasNoChildren. Answers of another form, such as the tagged one, don't match and are left out.
  static const std::regex listed(R"re(^\* LIST \(([^)]*)\) (?:NIL|"[^"]*") "?(.*?)"?$)re");
  std::map<std::string, std::string> out;
  for (const auto& response : session(user, {"LIST \"\" \"*\""}))
    if (std::smatch m; std::regex_match(response, m, listed)) out[m[2]] = m[1];
  return out;
}

std::vector<std::string> ImapServer::message_ids(const std::string& user, const std::string& folder) const {
  std::vector<std::string> out;
  // BODY.PEEK reads the header without setting \Seen, which plain BODY would ask for.
  for (const auto& fetched : fetched_fields(*this, user, folder, "UID BODY.PEEK[HEADER.FIELDS (MESSAGE-ID)]"))
    out.push_back(field(fetched, "Message-ID"));
  return out;
}

std::vector<std::string> ImapServer::message_keys(const std::string& user, const std::string& folder) const {
  std::vector<std::string> out;
  for (const auto& fetched :
       fetched_fields(*this, user, folder, "UID BODY.PEEK[HEADER.FIELDS (MESSAGE-ID DATE FROM SUBJECT)]")) {
    std::string id = field(fetched, "Message-ID");
    // The line breaks between the fields keep their borders in the digest, so text moved from the
    // end of one to the start of the next gives another key. Messages without an ID but with the
    // same three fields share a key, and both entries stay in the list.
    out.push_back(!id.empty() ? id
                              : "digest:" + sha256_hex(field(fetched, "Date") + "\n" + field(fetched, "From") + "\n" +
                                                       field(fetched, "Subject")));
  }
  // Servers may number the same messages differently; sorted lists can be compared whatever the
  // UID order.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> ImapServer::message_flags(const std::string& user, const std::string& folder) const {
  static const std::regex flags_of(R"(FLAGS \(([^)]*)\))");
  std::vector<std::string> out;
  for (const auto& fetched : fetched_fields(*this, user, folder, "UID FLAGS")) {
    std::smatch m;
    // Without a match m[1] is empty, so the message still gets an entry, "", and the list keeps
    // one per fetched message.
    std::regex_search(fetched, m, flags_of);
    std::istringstream words(m[1].str());
    std::vector<std::string> flags;
    for (std::string w; words >> w;)
      if (w != "\\Recent") flags.push_back(w);
    // Servers may list flags in any order. `FLAGS (\Seen \Recent $Label1)` comes out as "$Label1
    // \Seen", since "$" sorts before the backslash.
    std::sort(flags.begin(), flags.end());
    std::string joined;
    for (const auto& f : flags) joined += (joined.empty() ? "" : " ") + f;
    out.push_back(joined);
  }
  return out;
}

std::vector<std::string> ImapServer::message_dates(const std::string& user, const std::string& folder) const {
  static const std::regex date_of(R"re(INTERNALDATE "([^"]*)")re");
  std::vector<std::string> out;
  for (const auto& fetched : fetched_fields(*this, user, folder, "UID INTERNALDATE")) {
    std::smatch m;
    // A response without a date adds "" rather than nothing, so positions still match those of
    // message_ids.
    out.push_back(std::regex_search(fetched, m, date_of) ? m[1].str() : "");
  }
  return out;
}

std::unique_ptr<ImapServer> start_server(Maker maker, const std::vector<ServerUser>& users) {
  switch (maker) {
    case Maker::Dovecot: return std::make_unique<DovecotServer>(users);
    case Maker::Cyrus: return std::make_unique<Cyrus>(users);
    case Maker::Courier: return std::make_unique<Courier>(users);
    case Maker::GoImap: return std::make_unique<GoImapServer>(users);
    case Maker::Imap4d: {
      std::vector<Imap4dUser> logins;
      // The domain added here is the one Imap4d::login adds to a bare name, so callers can use the
      // same user names with every maker.
      for (const auto& u : users) logins.push_back({u.name + "@localhost", u.password});
      return std::make_unique<Imap4d>(logins);
    }
  }
  // Reached only by a value outside the enum, as each case returns.
  throw std::runtime_error("no such maker");
}

}  // namespace korvanta::testkit
