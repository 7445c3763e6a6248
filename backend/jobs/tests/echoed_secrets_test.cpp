// A scripted server that repeats the account's secrets in its words: in its greeting, in untagged
// lines, in its refusals of the sign-in, of a search and of a fetch, and in a BYE. Whatever the
// page calls, no answer, blocker, error, warning, log line or file of the run carries a secret.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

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

const std::string kEmail = "erin@example.org";
const std::string kPassword = "Hunter2\"Sesame\\Pw";  // LOGIN sends it as "Hunter2\"Sesame\\Pw"
const std::string kToken = "ya29.TokenXyz123";
const std::string kXoauth2 = "user=" + kEmail + "\x01" + "auth=Bearer " + kToken + "\x01\x01";
const std::string kXoauth2Base64 = base64_encode(kXoauth2);

// What must not show anywhere: the parts of the password between its quote and backslash (so that
// the raw, the escaped and any half-masked form are caught), the token (alone and inside the raw
// XOAUTH2 string) and the XOAUTH2 string in base64.
const std::vector<std::string> kSecretParts = {"Hunter2", "Sesame", kToken, kXoauth2Base64};

// What the server says it knows: every secret as the client sends it and in its other forms.
const std::string kKnown = kPassword + " " + kXoauth2 + " " + kXoauth2Base64;

// Where the server repeats what it heard.
enum class Echo {
  SignInRefused,   // LOGIN and AUTHENTICATE refused
  SearchRefused,   // every UID SEARCH refused
  FetchRefused,    // every UID FETCH refused
  ByeOnFetch,      // a UID FETCH gets "* BYE", then the sign-in of every later connection is refused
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
  explicit EchoingServer(Echo echo)
      : echo_(echo), server_("* OK [ALERT] " + kKnown + " ready\r\n", [this](const ImapCommand& c) { return answer(c); }) {}
  std::uint16_t port() const { return server_.port(); }
  int connections() const { return server_.connections(); }

 private:
  FakeReply answer(const ImapCommand& c) {
    std::lock_guard lock(mutex_);
    std::string verb = c.verb();
    if (verb == "LOGIN") return sign_in(c, c.tag + " " + c.text);
    if (verb == "AUTHENTICATE") {
      auth_tag_ = c.tag;
      return {"+ \r\n"};
    }
    if (c.text.empty()) {  // the answer to AUTHENTICATE's continuation
      auto decoded = base64_decode(c.tag);
      return sign_in(ImapCommand{auth_tag_, "", c.connection}, c.tag + " = " + decoded.value_or(""));
    }
    if (verb == "LIST")
      return ok(c, "* OK [ALERT] " + echo() + "\r\n* LIST (\\HasNoChildren) \"/\" INBOX\r\n"
                   "* LIST (\\HasNoChildren) \"/\" Archive\r\n");
    if (verb == "EXAMINE" || verb == "SELECT")
      return ok(c, "* " + std::to_string(kMessages) + " EXISTS\r\n* OK [UIDVALIDITY 7] UIDs valid\r\n"
                   "* OK [UIDNEXT 3] next\r\n");
    if (verb == "UID SEARCH") {
      if (echo_ == Echo::SearchRefused) return refused(c, "BAD");
      return ok(c, "* SEARCH 1 2\r\n");
    }
    if (verb == "UID FETCH") return fetch(c);
    if (verb == "LOGOUT") return {"* BYE " + echo() + "\r\n" + tagged(c, "OK Logout completed"), true};
    return ok(c, "");
  }

  std::string echo() const { return "you said " + heard_ + "; I know " + kKnown; }

  FakeReply sign_in(const ImapCommand& c, std::string heard) {
    heard_ = std::move(heard);
    if (echo_ == Echo::SignInRefused || said_bye_) return {tagged(c, "NO [AUTHENTICATIONFAILED] " + echo())};
    return ok(c, "");
  }

  FakeReply refused(const ImapCommand& c, const std::string& status) const {
    return {"* NO [ALERT] " + echo() + "\r\n" + tagged(c, status + " [ALERT] " + echo())};
  }

  FakeReply fetch(const ImapCommand& c) {
    if (echo_ == Echo::FetchRefused) return refused(c, "NO");
    if (echo_ == Echo::ByeOnFetch) {
      said_bye_ = true;
      return {"* BYE " + echo() + "\r\n", true};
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
  std::mutex mutex_;
  std::string auth_tag_;
  std::string heard_;
  bool said_bye_ = false;
  FakeImapServer server_;
};

AccountConfig account(std::uint16_t port, const std::string& auth_method) {
  AccountConfig a;
  a.email = kEmail;
  a.imap_host = "127.0.0.1";
  a.imap_port = port;
  a.encryption = Encryption::None;
  a.username = "erin";
  a.password = kPassword;
  a.auth_method = auth_method;
  a.oauth_access_token = kToken;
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

// The secret parts found in a text.
std::vector<std::string> secrets_in(std::string_view text) {
  std::vector<std::string> found;
  for (const auto& part : kSecretParts)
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
    EXPECT_EQ(secrets_in(run.err), std::vector<std::string>{});
    std::vector<std::pair<std::string, std::string>> texts;
    for (std::size_t i = 0; i < run.answers.size(); ++i) strings_of(run.answers[i], std::to_string(i), texts);
    bool masked = false;
    for (const auto& [where, text] : texts) {
      EXPECT_EQ(secrets_in(text), std::vector<std::string>{}) << where << ": " << text;
      masked = masked || text.find(kSecretMark) != std::string::npos;
    }
    EXPECT_TRUE(masked) << "the server's words reached no message";
    EXPECT_EQ(run.answers[0]["ok"]["ok"], row.signs_in) << run.answers[0].dump();
    EXPECT_EQ(run.answers[4]["ok"]["finished"], true) << run.answers[4].dump();
    EXPECT_EQ(run.answers[7]["ok"]["finished"], true) << run.answers[7].dump();
    expect_no_secret_in_files(home.root(), row.name);
    expect_no_secret_in_files(folder.path(), row.name);
  }
}

}  // namespace
}  // namespace korvanta
