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

  auto answers = invoke({
      call("test_source_connection", {{"account", account_json(mailtest::alice(Encryption::Tls))}}),
      call("test_source_connection", {{"account", account_json(mailtest::alice(Encryption::StartTls))}}),
      call("test_destination_connection", {{"account", account_json(mailtest::alice(Encryption::None))}}),
      call("test_source_connection", {{"account", account_json(mailtest::account("bob", mailtest::kBobPassword, Encryption::Tls))}}),
      call("test_destination_connection", {{"account", account_json(oauth)}}),
      call("test_source_connection", {{"account", account_json(no_token)}}),
      call("test_source_connection", {{"account", account_json(wrong)}}),
      call("test_source_connection", {{"account", account_json(closed)}}),
      call("test_source_connection", {{"account", bad_port}}),
      call("test_source_connection", {{"account", tls_word}}),
      call("test_destination_connection", Json::object()),
  });
  ASSERT_EQ(answers.size(), 11u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(answers[i], ok_result("Connection successful.", true)) << i;
  EXPECT_EQ(answers[5], ok_result("OAuth2 selected but no access token provided", false));
  EXPECT_EQ(answers[6], ok_result("authentication failed: No Response: [AUTHENTICATIONFAILED] Authentication failed.", false));
  EXPECT_EQ(answers[7], ok_result("connection refused: Server 127.0.0.1:" + std::to_string(closed.imap_port) +
                                      " refused the connection",
                                  false));
  EXPECT_EQ(answers[8], (Json{{"error", "invalid args `account` for command `test_source_connection`: invalid type: "
                                        "string \"993\", expected u16"}}));
  EXPECT_EQ(answers[9], (Json{{"error", "invalid args `account` for command `test_source_connection`: invalid value: "
                                        "string \"TLS\", expected the encryption \"SSL/TLS\", \"STARTTLS\" or \"None\""}}));
  EXPECT_EQ(answers[10], (Json{{"error", "invalid args `account` for command `test_destination_connection`: command "
                                         "test_destination_connection missing required key account"}}));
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
  auto answers = invoke({
      call("count_filtered_messages", {{"source", alice}, {"attachmentFilter", "with"}, {"exactAttachments", true}}),
      call("count_filtered_messages", {{"source", alice}, {"attachmentFilter", "without"}, {"exactAttachments", true}}),
      call("count_filtered_messages", {{"source", alice}, {"attachmentFilter", "with"}}),
      call("count_filtered_messages", {{"source", alice}, {"minSizeKb", 0}, {"dateBefore", nullptr}}),
      call("count_filtered_messages", {{"source", alice}, {"attachmentFilter", "WITH"}}),
      call("count_filtered_messages", {{"source", alice}, {"dateAfter", "2024-02-30"}}),
      call("count_filtered_messages", {{"source", alice}, {"minSizeKb", 1.5}}),
      call("count_filtered_messages", {{"source", alice}, {"maxSizeKb", 4294967296}}),
      call("count_filtered_messages", {{"minSizeKb", 1}}),
  });
  ASSERT_EQ(answers.size(), 9u);
  auto counts = [](const Json& answer) {
    std::map<std::string, int> m;
    for (const auto& row : answer.at("ok")) m[row.at("folder")] = row.at("messages");
    return m;
  };
  const std::string drafts = mailtest::kNonAsciiFolderImap;
  EXPECT_EQ(counts(answers[0]), (std::map<std::string, int>{
                                    {"INBOX", 3}, {"Sent", 0}, {drafts, 0}, {"Drafts", 0}, {"Trash", 0}, {"Junk", 0}, {"Archive", 0}}));
  EXPECT_EQ(counts(answers[1]), (std::map<std::string, int>{
                                    {"INBOX", 5}, {"Sent", 2}, {drafts, 1}, {"Drafts", 0}, {"Trash", 0}, {"Junk", 0}, {"Archive", 0}}));
  // the header test reads only the top-level headers: the two multipart/mixed messages
  EXPECT_EQ(counts(answers[2])["INBOX"], 2);
  EXPECT_EQ(counts(answers[3])["INBOX"], 8);
  EXPECT_EQ(answers[4], (Json{{"error", "No filter specified"}}));
  EXPECT_EQ(answers[5], (Json{{"error", "Invalid date filter: expected a date as YYYY-MM-DD between 1970 and 2100."}}));
  EXPECT_EQ(answers[6], (Json{{"error", "invalid args `minSizeKb` for command `count_filtered_messages`: invalid "
                                        "type: floating point `1.5`, expected u32"}}));
  EXPECT_EQ(answers[7], (Json{{"error", "invalid args `maxSizeKb` for command `count_filtered_messages`: invalid "
                                        "value: integer `4294967296`, expected u32"}}));
  EXPECT_EQ(answers[8], (Json{{"error", "invalid args `source` for command `count_filtered_messages`: command "
                                        "count_filtered_messages missing required key source"}}));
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
