// A scripted server that repeats the account's secrets in its words: in its greeting, in untagged
// lines, in its refusals of the sign-in, of a search and of a fetch, and in a BYE. Whatever the
// page calls, no answer, blocker, error, warning, log line or file of the run carries a secret.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "common/base64.hpp"
#include "common/file_io.hpp"
#include "job_mailbox.hpp"
#include "mail/secret_mask.hpp"
#include "testkit/account_json.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/fake_imap_server.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::driver_call;
using testkit::FakeImapServer;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::tagged;

// One account's sign-in: the password holds a quote and a backslash (LOGIN sends it escaped,
// the copy tool as a literal); XOAUTH2 names the address in the program's own client and the
// user name in the copy tool's.
struct Secrets {
  std::string email, username, password, token;
  std::string xoauth2(const std::string& user) const { return "user=" + user + "\x01" + "auth=Bearer " + token + "\x01\x01"; }
  // What the server says it knows: the password and the program's XOAUTH2 string raw and in
  // base64 (the copy tool's string it repeats only to the connection that sent it).
  std::string known() const { return password + " " + xoauth2(email) + " " + base64_encode(xoauth2(email)); }
  // What must not show anywhere: the parts of the password between its quote and backslash (so
  // that the raw, the escaped and any half-masked form are caught), the token (alone and inside
  // the raw XOAUTH2 strings) and the XOAUTH2 strings in base64.
  std::vector<std::string> parts() const {
    std::vector<std::string> out;
    for (std::size_t start = 0, end; start <= password.size(); start = end + 1) {
      end = password.find_first_of("\"\\", start);
      if (end == std::string::npos) end = password.size();
      if (end - start >= 4) out.push_back(password.substr(start, end - start));
    }
    out.insert(out.end(), {token, base64_encode(xoauth2(email)), base64_encode(xoauth2(username))});
    return out;
  }
};

const Secrets kSource{"erin@example.org", "erin", "Hunter2\"Sesame\\Pw", "ya29.TokenXyz123"};
const Secrets kDestination{"finn@example.org", "finn", "Walnut\\Quince\"77", "ya29.OtherTok789"};

// Where the server repeats what it heard.
enum class Echo {
  Never,           // refuses nothing (its greeting, LIST and BYE still repeat the secrets)
  SignInRefused,   // LOGIN and AUTHENTICATE refused
  SearchRefused,   // every UID SEARCH refused, and the listing of a folder by "UID FETCH 1:*"
  FetchRefused,    // every UID FETCH refused
  ByeOnFetch,      // a UID FETCH gets "* BYE", then the sign-in of every later connection is refused
  ToolSignInRefused,  // the copy tool's sign-in refused: its password literal, its XOAUTH2 with the user name
  AppendRefused,   // every APPEND refused
};

constexpr int kMessages = 2;

std::string message(int i) {
  return "From: Sender <sender@example.org>\r\nSubject: Message " + std::to_string(i) +
         "\r\nDate: Tue, 1 Dec 2026 10:00:00 +0100\r\nMessage-ID: <e" + std::to_string(i) +
         "@example.org>\r\n\r\nHello.\r\n";
}

// INBOX and Archive of kMessages messages each; the server's words repeat the sign-in line it
// heard and every secret it knows.
class EchoingServer {
 public:
  EchoingServer(Echo echo, const Secrets& secrets = kSource)
      : echo_(echo),
        secrets_(secrets),
        server_("* OK [ALERT] " + secrets.known() + " ready\r\n", [this](const ImapCommand& c) { return answer(c); }) {}
  std::uint16_t port() const { return server_.port(); }
  int connections() const { return server_.connections(); }

 private:
  // What one connection is in the middle of: a LOGIN waiting for its password literal, an
  // AUTHENTICATE for its continuation, an APPEND for the rest of its message.
  struct Session {
    std::optional<ImapCommand> login;
    std::string append_tag;
    long append_left = -1;
    std::string auth_tag;
  };

  FakeReply answer(const ImapCommand& c) {
    std::lock_guard lock(mutex_);
    Session& session = sessions_[c.connection];
    if (session.append_left >= 0) return append_literal(c, session);
    if (session.login) {  // the password literal
      ImapCommand login = *std::exchange(session.login, std::nullopt);
      return sign_in(login, login.tag + " " + login.text + " " + c.tag, echo_ == Echo::ToolSignInRefused);
    }
    std::string verb = c.verb();
    if (verb == "LOGIN" && c.text.ends_with("}")) {
      session.login = c;
      return {"+ go ahead\r\n"};
    }
    if (verb == "LOGIN") return sign_in(c, c.tag + " " + c.text, false);
    if (verb == "AUTHENTICATE") {
      session.auth_tag = c.tag;
      return {"+ \r\n"};
    }
    if (c.text.empty()) {  // the answer to AUTHENTICATE's continuation
      std::string decoded = base64_decode(c.tag).value_or("");
      bool tool = echo_ == Echo::ToolSignInRefused && decoded == secrets_.xoauth2(secrets_.username);
      return sign_in(ImapCommand{session.auth_tag, "", c.connection}, c.tag + " = " + decoded, tool);
    }
    if (verb == "APPEND") return append(c, session);
    if (verb == "LIST")
      return ok(c, "* OK [ALERT] " + echo(c) + "\r\n* LIST (\\HasNoChildren) \"/\" INBOX\r\n"
                   "* LIST (\\HasNoChildren) \"/\" Archive\r\n");
    if (verb == "EXAMINE" || verb == "SELECT")
      return ok(c, "* " + std::to_string(kMessages) + " EXISTS\r\n* OK [UIDVALIDITY 7] UIDs valid\r\n"
                   "* OK [UIDNEXT 3] next\r\n");
    if (verb == "UID SEARCH") {
      if (echo_ == Echo::SearchRefused) return refused(c, "BAD");
      return ok(c, "* SEARCH 1 2\r\n");
    }
    if (verb == "UID FETCH" && echo_ == Echo::SearchRefused && c.text.starts_with("UID FETCH 1:* "))
      return refused(c, "BAD");
    if (verb == "UID FETCH") return fetch(c);
    if (verb == "LOGOUT") return {"* BYE " + echo(c) + "\r\n" + tagged(c, "OK Logout completed"), true};
    return ok(c, "");
  }

  std::string echo(const ImapCommand& c) const {
    auto heard = heard_.find(c.connection);
    return "you said " + (heard == heard_.end() ? "" : heard->second) + "; I know " + secrets_.known();
  }

  FakeReply sign_in(const ImapCommand& c, std::string heard, bool refused) {
    heard_[c.connection] = std::move(heard);
    if (refused || echo_ == Echo::SignInRefused || said_bye_) return {tagged(c, "NO [AUTHENTICATIONFAILED] " + echo(c))};
    return ok(c, "");
  }

  // An APPEND's message comes as a literal of the size its line ends with, then an empty line.
  FakeReply append(const ImapCommand& c, Session& session) {
    if (echo_ == Echo::AppendRefused) return refused(c, "NO");
    session.append_tag = c.tag;
    session.append_left = std::stol(c.text.substr(c.text.rfind('{') + 1));
    return {"+ go ahead\r\n"};
  }

  FakeReply append_literal(const ImapCommand& c, Session& session) {
    if (session.append_left > 0) {
      session.append_left -= static_cast<long>((c.text.empty() ? c.tag : c.tag + " " + c.text).size() + 2);
      return {""};
    }
    session.append_left = -1;
    return {session.append_tag + " OK [APPENDUID 7 9] done\r\n"};
  }

  FakeReply refused(const ImapCommand& c, const std::string& status) const {
    return {"* NO [ALERT] " + echo(c) + "\r\n" + tagged(c, status + " [ALERT] " + echo(c))};
  }

  FakeReply fetch(const ImapCommand& c) {
    if (echo_ == Echo::FetchRefused) return refused(c, "NO");
    if (echo_ == Echo::ByeOnFetch) {
      said_bye_ = true;
      return {"* BYE " + echo(c) + "\r\n", true};
    }
    std::string rest = c.text.substr(std::string("UID FETCH ").size());
    std::string set = rest.substr(0, rest.find(' '));
    std::string out;
    for (int uid = 1; uid <= kMessages; ++uid) {
      if (set.find_first_of(":,") == std::string::npos && set != std::to_string(uid)) continue;  // "1:2", "1,2" or one
      std::string m = message(uid);
      std::string item = rest.find("RFC822.SIZE") != std::string::npos ? "RFC822.SIZE " + std::to_string(m.size())
                                                                       : "BODY[] {" + std::to_string(m.size()) + "}\r\n" + m;
      out += "* " + std::to_string(uid) + " FETCH (UID " + std::to_string(uid) + " " + item + ")\r\n";
    }
    return ok(c, out);
  }

  static FakeReply ok(const ImapCommand& c, const std::string& untagged) { return {untagged + tagged(c, "OK done")}; }

  Echo echo_;
  Secrets secrets_;
  std::mutex mutex_;
  std::map<int, Session> sessions_;     // by connection
  std::map<int, std::string> heard_;  // by connection
  bool said_bye_ = false;
  FakeImapServer server_;
};

AccountConfig account(std::uint16_t port, const std::string& auth_method, const Secrets& secrets = kSource) {
  AccountConfig a;
  a.email = secrets.email;
  a.imap_host = "127.0.0.1";
  a.imap_port = port;
  a.encryption = Encryption::None;
  a.username = secrets.username;
  a.password = secrets.password;
  a.auth_method = auth_method;
  a.oauth_access_token = secrets.token;
  return a;
}

Json local(const fs::path& folder, const std::string& format) { return {{"folderPath", folder.string()}, {"format", format}}; }

Json wait_finished() {
  return Json{{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 60000}}}};
}

// Every call of the page that reaches the server: the connection test, the check, the filtered
// count, then a backup into EML and an archive into MBOX, each polled to its end with its debug log.
std::vector<Json> calls(const Json& source, const fs::path& folder) {
  auto job = [&](const std::string& type, const std::string& format) {
    return driver_call("start_job", {{"source", source},
                                     {"localDestination", local(folder, format)},
                                     {"jobType", type},
                                     {"options", jobtest::options_json()}});
  };
  return {driver_call("test_source_connection", {{"account", source}}),
          driver_call("run_preflight",
                      {{"source", source}, {"destination", nullptr}, {"localDestination", local(folder, "eml")},
                       {"jobType", "backup"}}),
          driver_call("count_filtered_messages", {{"source", source}, {"dateAfter", "2020-01-01"}}),
          job("backup", "eml"),
          wait_finished(),
          driver_call("get_debug_log"),
          job("archive", "mbox"),
          wait_finished(),
          driver_call("get_debug_log")};
}

// The secret parts of either account found in a text.
std::vector<std::string> secrets_in(std::string_view text) {
  std::vector<std::string> found;
  auto parts = kSource.parts();
  for (const auto& part : kDestination.parts()) parts.push_back(part);
  for (const auto& part : parts)
    if (text.find(part) != std::string_view::npos) found.push_back(part);
  return found;
}

// Every string of an answer, each with where it lies.
void strings_of(const Json& value, const std::string& where, std::vector<std::pair<std::string, std::string>>& out) {
  if (value.is_string()) out.emplace_back(where, value.get<std::string>());
  if (value.is_array())
    for (std::size_t i = 0; i < value.size(); ++i) strings_of(value[i], where + "[" + std::to_string(i) + "]", out);
  if (value.is_object())
    for (auto it = value.begin(); it != value.end(); ++it) strings_of(it.value(), where + "." + it.key(), out);
}

void expect_no_secret_in_files(const fs::path& root, const std::string& row) {
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    auto bytes = read_file(entry.path());
    ASSERT_TRUE(bytes) << entry.path();
    EXPECT_EQ(secrets_in(*bytes), std::vector<std::string>{}) << row << ": " << entry.path();
  }
}

// Checks every string of the run's answers and its stray output; true when some answer holds
// the mark of a masked secret.
bool expect_no_secret_in_answers(const testkit::DriverRun& run) {
  EXPECT_EQ(secrets_in(run.err), std::vector<std::string>{});
  std::vector<std::pair<std::string, std::string>> texts;
  for (std::size_t i = 0; i < run.answers.size(); ++i) strings_of(run.answers[i], std::to_string(i), texts);
  bool masked = false;
  for (const auto& [where, text] : texts) {
    EXPECT_EQ(secrets_in(text), std::vector<std::string>{}) << where << ": " << text;
    masked = masked || text.find(kSecretMark) != std::string::npos;
  }
  return masked;
}

struct EchoCase {
  const char* name;
  Echo echo;
  const char* auth_method;
  bool signs_in;  // the connection test succeeds
};

TEST(EchoedSecrets, NoAnswerLogOrFileOfTheRunCarriesASecretTheServerRepeats) {
  const EchoCase cases[] = {
      {"LOGIN refused", Echo::SignInRefused, "password", false},
      {"XOAUTH2 refused", Echo::SignInRefused, "oauth2", false},
      {"search refused", Echo::SearchRefused, "password", true},
      {"fetch refused", Echo::FetchRefused, "oauth2", true},
      {"BYE on fetch", Echo::ByeOnFetch, "password", true},
  };
  for (const EchoCase& row : cases) {
    SCOPED_TRACE(row.name);
    EchoingServer server(row.echo);
    testkit::TempDir folder;
    testkit::DriverHome home;
    auto run = home.run(calls(testkit::account_json(account(server.port(), row.auth_method)), folder.path()));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    ASSERT_EQ(run.answers.size(), 9u) << run.err;
    EXPECT_TRUE(expect_no_secret_in_answers(run)) << "the server's words reached no message";
    EXPECT_EQ(run.answers[0]["ok"]["ok"], row.signs_in) << run.answers[0].dump();
    EXPECT_EQ(run.answers[4]["ok"]["finished"], true) << run.answers[4].dump();
    EXPECT_EQ(run.answers[7]["ok"]["finished"], true) << run.answers[7].dump();
    expect_no_secret_in_files(home.root(), row.name);
    expect_no_secret_in_files(folder.path(), row.name);
  }
}

// A migration between two such servers, each with secrets of its own, through the bundled copy
// tool: the check, the job and its end, the debug log, the saved run log.
std::vector<Json> migration_calls(const Json& source, const Json& destination) {
  Json job = {{"source", source}, {"destination", destination}, {"jobType", "migration"}, {"options", jobtest::options_json()}};
  return {driver_call("run_preflight", {{"source", source}, {"destination", destination}, {"localDestination", nullptr},
                                        {"jobType", "migration"}}),
          driver_call("start_job", job),
          wait_finished(),
          driver_call("get_debug_log"),
          driver_call("save_run_log", {{"header", Json::array({"Job: migration"})}, {"mode", "migration"}}),
          driver_call("newest_run_log")};
}

struct MigrationEchoCase {
  const char* name;
  Echo source, destination;
  const char* source_auth;
  const char* destination_auth;
};

TEST(EchoedSecrets, NoAnswerLogOrFileOfAMigrationCarriesASecretEitherServerRepeats) {
  const MigrationEchoCase cases[] = {
      {"the copy tool's LOGIN refused by side 1", Echo::ToolSignInRefused, Echo::Never, "password", "oauth2"},
      {"the copy tool's XOAUTH2 refused by side 2", Echo::Never, Echo::ToolSignInRefused, "password", "oauth2"},
      {"the copy tool's LOGIN refused by side 2", Echo::Never, Echo::ToolSignInRefused, "oauth2", "password"},
      {"side 1 refuses the fetch", Echo::FetchRefused, Echo::Never, "oauth2", "password"},
      {"side 2 refuses the append", Echo::Never, Echo::AppendRefused, "password", "oauth2"},
  };
  for (const MigrationEchoCase& row : cases) {
    SCOPED_TRACE(row.name);
    EchoingServer source(row.source, kSource), destination(row.destination, kDestination);
    testkit::DriverHome home;
    auto run = home.run(migration_calls(testkit::account_json(account(source.port(), row.source_auth, kSource)),
                                        testkit::account_json(account(destination.port(), row.destination_auth, kDestination))));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    ASSERT_EQ(run.answers.size(), 6u) << run.err;
    EXPECT_TRUE(expect_no_secret_in_answers(run));
    EXPECT_TRUE(run.answers[1].contains("ok")) << run.answers[1].dump();
    const Json& end = run.answers[2]["ok"];
    EXPECT_EQ(end["finished"], true) << end.dump();
    EXPECT_NE(end["errors"].dump().find(kSecretMark), std::string::npos) << end["errors"].dump(1);
    expect_no_secret_in_files(home.root(), row.name);
  }
}

}  // namespace
}  // namespace korvanta
