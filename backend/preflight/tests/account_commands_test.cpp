// The mail commands through korvanta-invoke: connection tests and the filtered count.
#include <gtest/gtest.h>

#include "common/json.hpp"
#include "testkit/account_json.hpp"
#include "testkit/fake_imap_server.hpp"
#include "testkit/mail_server.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

using mailtest::dovecot;
using testkit::account_json;
using testkit::built_program;
using testkit::run_process;

// Runs the calls in one korvanta-invoke and returns one answer per call.
std::vector<Json> invoke(const std::vector<Json>& calls, bool trust_test_ca = true) {
  testkit::TempDir home;
  std::string input;
  for (const auto& c : calls) input += Json{{"label", "main"}, {"cmd", c[0]}, {"args", c[1]}}.dump() + "\n";
  std::map<std::string, std::optional<std::string>> env = {{"HOME", home.path().string()},
                                                           {"XDG_DATA_HOME", (home.path() / "data").string()}};
  env["SSL_CERT_FILE"] = trust_test_ca ? std::optional<std::string>(dovecot().ca_file().string()) : std::nullopt;
  auto r = run_process({built_program("korvanta-invoke")}, input, env);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::vector<Json> out;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) out.push_back(Json::parse(line));
  return out;
}

Json call(const char* cmd, Json args) { return Json::array({cmd, std::move(args)}); }
Json ok_result(const std::string& message, bool ok) { return Json{{"ok", Json{{"ok", ok}, {"message", message}}}}; }

// One call and the answer it must get.
struct Answered {
  const char* what;
  Json call;
  Json answer;
};

// Runs every case's call in one driver and compares each answer with its own.
void expect_answers(const std::vector<Answered>& cases) {
  std::vector<Json> calls;
  for (const auto& c : cases) calls.push_back(c.call);
  auto answers = invoke(calls);
  ASSERT_EQ(answers.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(answers[i], cases[i].answer) << cases[i].what;
}

Json error(const std::string& text) { return Json{{"error", text}}; }

TEST(MailCommands, ConnectionTestsGiveTheirRecords) {
  AccountConfig oauth = mailtest::alice(Encryption::Tls);
  oauth.email = "alice";
  oauth.password = "";
  oauth.auth_method = "oauth2";
  oauth.oauth_access_token = mailtest::kAliceToken;
  AccountConfig no_token = oauth;
  no_token.oauth_access_token.reset();
  AccountConfig wrong = mailtest::alice(Encryption::Tls);
  wrong.password = "wrong";
  AccountConfig closed = mailtest::alice(Encryption::None);
  closed.imap_port = testkit::free_port();
  Json bad_port = account_json(mailtest::alice());
  bad_port["imapPort"] = "993";
  Json tls_word = account_json(mailtest::alice());
  tls_word["encryption"] = "TLS";
  auto source = [](Json account) { return call("test_source_connection", {{"account", std::move(account)}}); };
  auto destination = [](Json account) { return call("test_destination_connection", {{"account", std::move(account)}}); };
  const Json connected = ok_result("Connection successful.", true);
  const std::string invalid = "invalid args `account` for command ";

  expect_answers({
      {"implicit TLS", source(account_json(mailtest::alice(Encryption::Tls))), connected},
      {"STARTTLS", source(account_json(mailtest::alice(Encryption::StartTls))), connected},
      {"plain text, as the destination", destination(account_json(mailtest::alice(Encryption::None))), connected},
      {"another user", source(account_json(mailtest::account("bob", mailtest::kBobPassword, Encryption::Tls))), connected},
      {"XOAUTH2", destination(account_json(oauth)), connected},
      {"OAuth without a token", source(account_json(no_token)),
       ok_result("OAuth2 selected but no access token provided", false)},
      {"a wrong password", source(account_json(wrong)),
       ok_result("authentication failed: No Response: [AUTHENTICATIONFAILED] Authentication failed.", false)},
      {"a closed port", source(account_json(closed)),
       ok_result("connection refused: Server 127.0.0.1:" + std::to_string(closed.imap_port) + " refused the connection",
                 false)},
      {"the port as text", source(bad_port),
       error(invalid + "`test_source_connection`: invalid type: string \"993\", expected u16")},
      {"an unknown encryption word", source(tls_word),
       error(invalid + "`test_source_connection`: invalid value: string \"TLS\", expected the encryption "
                       "\"SSL/TLS\", \"STARTTLS\" or \"None\"")},
      {"no account", call("test_destination_connection", Json::object()),
       error(invalid + "`test_destination_connection`: command test_destination_connection missing required key account")},
  });
  mailtest::expect_only_read_commands(dovecot().commands_received());
}

TEST(MailCommands, CertificateCheckWithoutTrustInTheTestCa) {
  AccountConfig a = mailtest::alice(Encryption::Tls);
  AccountConfig skipping = a;
  skipping.skip_cert_check = true;
  auto answers = invoke({call("test_source_connection", {{"account", account_json(a)}}),
                         call("test_source_connection", {{"account", account_json(skipping)}})},
                        false);
  std::string message = answers[0]["ok"]["message"];
  EXPECT_FALSE(answers[0]["ok"]["ok"].get<bool>());
  EXPECT_TRUE(message.starts_with("CERTIFICATE_REFUSED:untrusted|TLS handshake failed with 127.0.0.1:" +
                                  std::to_string(a.imap_port) + ": "))
      << message;
  EXPECT_EQ(answers[1], ok_result("Connection successful.", true));
}

TEST(MailCommands, FilteredCountPerFolder) {
  Json alice = account_json(mailtest::alice());
  auto count = [&alice](Json filters) {
    filters["source"] = alice;
    return call("count_filtered_messages", std::move(filters));
  };
  const std::string drafts = mailtest::kNonAsciiFolderImap;
  using Counts = std::map<std::string, int>;
  // A case's counts are those of the folders it names (a case that names several names them all); a
  // case with an error text fails with it.
  struct Case {
    const char* what;
    Json call;
    Counts counts;
    std::string error = {};  // none: the call succeeds
  };
  const std::string invalid = "invalid args `";
  const std::vector<Case> cases = {
      {"with attachments, exactly", count({{"attachmentFilter", "with"}, {"exactAttachments", true}}),
       {{"INBOX", 3}, {"Sent", 0}, {drafts, 0}, {"Drafts", 0}, {"Trash", 0}, {"Junk", 0}, {"Archive", 0}}},
      {"without attachments, exactly", count({{"attachmentFilter", "without"}, {"exactAttachments", true}}),
       {{"INBOX", 5}, {"Sent", 2}, {drafts, 1}, {"Drafts", 0}, {"Trash", 0}, {"Junk", 0}, {"Archive", 0}}},
      // the header test reads only the top-level headers: the two multipart/mixed messages
      {"with attachments, by the header", count({{"attachmentFilter", "with"}}), {{"INBOX", 2}}},
      {"a size of 0 and a null date", count({{"minSizeKb", 0}, {"dateBefore", nullptr}}), {{"INBOX", 8}}},
      {"the filter in capitals", count({{"attachmentFilter", "WITH"}}), {}, "No filter specified"},
      {"a day that does not exist", count({{"dateAfter", "2024-02-30"}}), {},
       "Invalid date filter: expected a date as YYYY-MM-DD between 1970 and 2100."},
      {"a fraction of a kilobyte", count({{"minSizeKb", 1.5}}), {},
       invalid + "minSizeKb` for command `count_filtered_messages`: invalid type: floating point `1.5`, expected u32"},
      {"a size beyond 32 bits", count({{"maxSizeKb", 4294967296}}), {},
       invalid + "maxSizeKb` for command `count_filtered_messages`: invalid value: integer `4294967296`, expected u32"},
      {"no source", call("count_filtered_messages", {{"minSizeKb", 1}}), {},
       invalid + "source` for command `count_filtered_messages`: command count_filtered_messages missing required key source"},
  };
  std::vector<Json> calls;
  for (const auto& c : cases) calls.push_back(c.call);
  auto answers = invoke(calls);
  ASSERT_EQ(answers.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    if (!c.error.empty()) {
      EXPECT_EQ(answers[i], error(c.error)) << c.what;
      continue;
    }
    ASSERT_TRUE(answers[i].contains("ok")) << c.what << ": " << answers[i].dump();
    Counts counted;
    for (const auto& row : answers[i].at("ok")) counted[row.at("folder")] = row.at("messages");
    for (const auto& [folder, messages] : c.counts) EXPECT_EQ(counted[folder], messages) << c.what << ", " << folder;
    if (c.counts.size() > 1) {
      EXPECT_EQ(counted, c.counts) << c.what;
    }
  }
  // Each count comes with the sizes of the messages it found: those with and those without
  // attachments make up the whole folder, and a folder with none found has no bytes.
  auto bytes = [&answers](std::size_t i, const std::string& folder) {
    for (const auto& row : answers[i].at("ok"))
      if (row.at("folder") == folder) return row.at("bytes").get<std::uint64_t>();
    return std::uint64_t{0};
  };
  EXPECT_GT(bytes(0, "INBOX"), 0u);
  EXPECT_GT(bytes(1, "INBOX"), 0u);
  EXPECT_EQ(bytes(0, "INBOX") + bytes(1, "INBOX"), bytes(3, "INBOX"));
  EXPECT_EQ(bytes(0, "Sent"), 0u);
  mailtest::expect_only_read_commands(dovecot().commands_received());
}

TEST(MailCommands, NoFilterConnectsNowhere) {
  testkit::FakeImapServer server(testkit::FakeImapServer::kGreeting,
                                 [](const testkit::ImapCommand& c) { return testkit::FakeReply{testkit::tagged(c, "OK")}; });
  auto answers = invoke({call("count_filtered_messages",
                              {{"source", account_json(mailtest::local_account(server.port()))}, {"attachmentFilter", "all"}})});
  EXPECT_EQ(answers[0], (Json{{"error", "No filter specified"}}));
  EXPECT_EQ(server.connections(), 0);
}

}  // namespace
}  // namespace korvanta
