/*
 * Answers IMAP commands from folders held in a map, behind a FakeImapServer whose handler is
 * answer(). Each command is offered to the scenario first; if that declines, the mutex is taken,
 * the arguments are split and the verb picks the reply. Folders and their UIDs are shared by all
 * connections, while the selected folder is kept per connection number. The methods that change
 * the account take the same mutex, so a test may call them while a client is connected.
 */
#include "testkit/fake_mailbox.hpp"

#include <algorithm>
#include <cctype>

#include "testkit/sequence_set.hpp"

namespace korvanta::testkit {

namespace {

constexpr const char* kCapabilities = "IMAP4rev1 LITERAL+ UIDPLUS NAMESPACE UNSELECT";

// A name as a quoted string, or as a literal where a quoted string cannot hold it.
std::string astring(const std::string& name) {
  // The size counts the name's bytes, line breaks included: a, CR, LF, b is announced as "{4}".
  if (name.find_first_of("\r\n") != std::string::npos)
    return "{" + std::to_string(name.size()) + "}\r\n" + name;
  std::string out = "\"";
  for (char ch : name) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

// The arguments of a command after its verb: quoted strings unquoted, a literal's "{n}" as its
// bytes, other words as they stand; a parenthesised list stays one argument with its parentheses.
std::vector<std::string> arguments(const ImapCommand& c) {
  // APPEND "INBOX" () {310+} gives three arguments: INBOX, (), and the 310 bytes of the literal,
  // taken from the command's list in order.
  std::vector<std::string> args;
  const std::string& t = c.text;
  std::size_t i = t.find(' ');
  // With "UID " in front the verb is two words, so the arguments start after the second blank.
  if (c.verb().starts_with("UID ")) i = t.find(' ', i + 1);
  std::size_t literal = 0;
  while (i != std::string::npos && i < t.size()) {
    while (i < t.size() && t[i] == ' ') ++i;
    if (i >= t.size()) break;
    std::string arg;
    if (t[i] == '"') {
      // A backslash is dropped and the character after it kept, which undoes what astring adds.
      for (++i; i < t.size() && t[i] != '"'; ++i) arg += t[i] == '\\' && i + 1 < t.size() ? t[++i] : t[i];
      ++i;
    } else if (t[i] == '{') {
      i = t.find('}', i) + 1;
      arg = literal < c.literals.size() ? c.literals[literal++] : "";
    } else if (t[i] == '(') {
      std::size_t close = t.find(')', i);
      arg = t.substr(i, close == std::string::npos ? std::string::npos : close - i + 1);
      i = close == std::string::npos ? t.size() : close + 1;
    } else {
      std::size_t end = t.find(' ', i);
      arg = t.substr(i, end == std::string::npos ? std::string::npos : end - i);
      i = end;
    }
    args.push_back(arg);
  }
  return args;
}

std::string header_of(const std::string& body) {
  // The blank line that ends the header is kept, hence the 4. A body without one counts as all
  // header.
  std::size_t end = body.find("\r\n\r\n");
  return end == std::string::npos ? body : body.substr(0, end + 4);
}

std::string literal(const std::string& bytes) { return "{" + std::to_string(bytes.size()) + "}\r\n" + bytes; }

}  // namespace

// The server takes connections as soon as it is built and its threads use the other members.
// server_ is therefore declared last in the class: it is built after them and destroyed, with its
// threads joined, before them.
FakeMailbox::FakeMailbox(Scenario scenario)
    : scenario_(std::move(scenario)),
      server_(FakeImapServer::kGreeting, [this](const ImapCommand& c) { return answer(c); }) {
  // append() finds the message among the literals, so the server has to collect them.
  server_.take_literals();
}

void FakeMailbox::add_folder(const std::string& name, const std::vector<std::string>& bodies) {
  std::lock_guard lock(mutex_);
  // An existing folder is added to. Two bodies in a new folder get UIDs 1 and 2 and leave uidnext
  // at 3.
  Folder& f = folders_[name];
  for (const auto& body : bodies) f.messages.push_back({f.uidnext++, body});
}

void FakeMailbox::list_only(const std::string& name) {
  std::lock_guard lock(mutex_);
  listed_only_.push_back(name);
}

void FakeMailbox::rename(const std::string& from, const std::string& to) {
  std::lock_guard lock(mutex_);
  // Moving the map node keeps messages and uidnext together. `from` must exist, as an empty node
  // has no key to set, and `to` must be free for the insert to take place.
  auto node = folders_.extract(from);
  node.key() = to;
  folders_.insert(std::move(node));
}

void FakeMailbox::say_exists(const std::string& folder, std::size_t n) {
  std::lock_guard lock(mutex_);
  exists_said_[folder] = n;
}

std::vector<FakeMailbox::Message> FakeMailbox::messages(const std::string& folder) const {
  std::lock_guard lock(mutex_);
  auto it = folders_.find(folder);
  return it == folders_.end() ? std::vector<Message>{} : it->second.messages;
}

FakeReply FakeMailbox::answer(const ImapCommand& c) {
  // Runs before the mutex is taken, so a scenario may itself call methods such as add_folder or
  // rename without deadlock.
  if (scenario_)
    if (auto reply = scenario_(c)) return *reply;
  // Held until the reply is built; list, open, fetch, append and selected rely on it and take no
  // lock of their own.
  std::lock_guard lock(mutex_);
  std::string verb = c.verb();
  auto args = arguments(c);
  std::string name = args.empty() ? "" : args[0];
  if (verb == "CAPABILITY") return {std::string("* CAPABILITY ") + kCapabilities + "\r\n" + tagged(c, "OK done")};
  if (verb == "LOGIN" || verb == "AUTHENTICATE") return {tagged(c, std::string("OK [CAPABILITY ") + kCapabilities + "] in")};
  if (verb == "NAMESPACE") return {"* NAMESPACE ((\"\" \"/\")) NIL NIL\r\n" + tagged(c, "OK done")};
  if (verb == "LIST") return list(c);
  if (verb == "EXAMINE" || verb == "SELECT") return open(c, name);
  if (verb == "STATUS") {
    auto it = folders_.find(name);
    if (it == folders_.end()) return {tagged(c, "NO no such folder")};
    // The count is that of the messages really held; a number set by say_exists does not show
    // here.
    return {"* STATUS " + astring(name) + " (MESSAGES " + std::to_string(it->second.messages.size()) + " UIDNEXT " +
            std::to_string(it->second.uidnext) + " UIDVALIDITY " + std::to_string(kUidValidity) + " UNSEEN 0)\r\n" +
            tagged(c, "OK done")};
  }
  if (verb == "UID SEARCH" || verb == "SEARCH") {
    const Folder* f = selected(c);
    if (!f) return {tagged(c, "BAD no folder selected")};
    // The search criteria are not looked at: every message of the folder is found.
    std::string found = "* SEARCH";
    for (std::size_t i = 0; i < f->messages.size(); ++i)
      found += " " + std::to_string(verb == "SEARCH" ? i + 1 : f->messages[i].uid);
    return {found + "\r\n" + tagged(c, "OK done")};
  }
  if (verb == "UID FETCH" || verb == "FETCH") return fetch(c);
  if (verb == "CREATE") {
    // An existing folder is left untouched and the answer is still OK.
    folders_.try_emplace(name);
    return {tagged(c, "OK created")};
  }
  if (verb == "APPEND") return append(c, name);
  if (verb == "UNSELECT" || verb == "CLOSE") {
    selected_.erase(c.connection);
    return {tagged(c, "OK done")};
  }
  // The `true` has the server close the connection after this reply.
  if (verb == "LOGOUT") return {"* BYE bye\r\n" + tagged(c, "OK done"), true};
  return {tagged(c, "OK done")};
}

FakeReply FakeMailbox::list(const ImapCommand& c) const {
  auto args = arguments(c);
  // The first argument is the reference, which is ignored; the second is the pattern.
  std::string pattern = args.size() > 1 ? args[1] : "";
  if (pattern.empty()) return {"* LIST (\\Noselect) \"/\" \"\"\r\n" + tagged(c, "OK done")};
  std::string out;
  // Both wildcards list everything. Other patterns must equal a folder's name exactly, and names
  // from list_only do not answer to them.
  bool all = pattern == "*" || pattern == "%";
  if (all)
    for (const auto& name : listed_only_) out += "* LIST (\\HasNoChildren) \"/\" " + astring(name) + "\r\n";
  for (const auto& [name, folder] : folders_)
    if (all || name == pattern) out += "* LIST (\\HasNoChildren) \"/\" " + astring(name) + "\r\n";
  return {out + tagged(c, "OK done")};
}

FakeReply FakeMailbox::open(const ImapCommand& c, const std::string& name) {
  auto it = folders_.find(name);
  if (it == folders_.end()) {
    // A failed open also drops the folder selected before, as IMAP has it.
    selected_.erase(c.connection);
    return {tagged(c, "NO no such folder")};
  }
  selected_[c.connection] = name;
  auto said = exists_said_.find(name);
  std::size_t exists = said == exists_said_.end() ? it->second.messages.size() : said->second;
  return {"* " + std::to_string(exists) + " EXISTS\r\n* OK [UIDVALIDITY " +
          std::to_string(kUidValidity) + "] valid\r\n* OK [UIDNEXT " + std::to_string(it->second.uidnext) +
          "] next\r\n" + tagged(c, "OK [READ-ONLY] done")};
}

const FakeMailbox::Folder* FakeMailbox::selected(const ImapCommand& c) const {
  auto name = selected_.find(c.connection);
  if (name == selected_.end()) return nullptr;
  // Looked up by name for each command, so a folder renamed after it was opened counts as not
  // selected.
  auto it = folders_.find(name->second);
  return it == folders_.end() ? nullptr : &it->second;
}

// Each message asked for with its UID, flags, date and size, and the header or the whole body
// where the items ask for them.
FakeReply FakeMailbox::fetch(const ImapCommand& c) const {
  const Folder* f = selected(c);
  if (!f) return {tagged(c, "BAD no folder selected")};
  auto args = arguments(c);
  std::string set = args.empty() ? "" : args[0];
  // Without a parenthesis find gives npos, which min turns into the text's length: the items are
  // then empty, where substr would throw on npos.
  std::string items = c.text.substr(std::min(c.text.size(), c.text.find('(')));
  bool by_uid = c.verb() == "UID FETCH";
  // Counted in the same numbers the set uses, UIDs or positions, and 0 for an empty folder. The
  // last message has the highest UID because UIDs are given in rising order.
  std::uint32_t highest = f->messages.empty() ? 0 : by_uid ? f->messages.back().uid
                                                            : static_cast<std::uint32_t>(f->messages.size());
  std::string out;
  for (std::size_t i = 0; i < f->messages.size(); ++i) {
    const Message& m = f->messages[i];
    if (!in_sequence_set(set, by_uid ? m.uid : static_cast<std::uint32_t>(i + 1), highest)) continue;
    out += "* " + std::to_string(i + 1) + " FETCH (UID " + std::to_string(m.uid) +
           " FLAGS () INTERNALDATE \"01-Jan-2024 00:00:00 +0000\" RFC822.SIZE " + std::to_string(m.body.size());
    // The full header goes out under this label, whichever fields were asked for.
    if (items.find("HEADER") != std::string::npos)
      out += " BODY[HEADER.FIELDS (MESSAGE-ID DATE FROM SUBJECT)] " + literal(header_of(m.body));
    // Only empty brackets match, so a request for BODY.PEEK[HEADER] does not bring the body.
    if (items.find("BODY[]") != std::string::npos || items.find("BODY.PEEK[]") != std::string::npos)
      out += " BODY[] " + literal(m.body);
    out += ")\r\n";
  }
  return {out + tagged(c, "OK done")};
}

FakeReply FakeMailbox::append(const ImapCommand& c, const std::string& name) {
  auto it = folders_.find(name);
  if (it == folders_.end() || c.literals.empty()) return {tagged(c, "NO [TRYCREATE] no such folder")};
  Folder& f = it->second;
  // The last literal is the message, since a folder name sent as a literal comes before it. The
  // first append to an empty folder stores UID 1, moves uidnext to 2 and answers "APPENDUID 7 1".
  f.messages.push_back({f.uidnext++, c.literals.back()});
  return {tagged(c, "OK [APPENDUID " + std::to_string(kUidValidity) + " " + std::to_string(f.uidnext - 1) + "] stored")};
}

}  // namespace korvanta::testkit
