// Opening sessions: the three securities, sign-in by password and XOAUTH2, greeting and ID,
// and the failure texts the pages classify.
#include <gtest/gtest.h>

#include <openssl/x509_vfy.h>

#include <cstdlib>
#include <map>

#include "common/failure_codes.hpp"
#include "mail/certificate_refusal.hpp"
#include "mail/folder_listing.hpp"
#include "mail/imap_session.hpp"
#include "mail/mailbox_commands.hpp"
#include "testkit/delay_relay.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/fake_https_server.hpp"
#include "testkit/fake_imap_server.hpp"
#include "testkit/mail_server.hpp"
#include "testkit/test_ca.hpp"

namespace korvanta {
namespace {

using mailtest::account;
using mailtest::alice;
using mailtest::dovecot;
using mailtest::local_account;
using testkit::FakeImapServer;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::tagged;

std::string open_error(const AccountConfig& a) {
  try {
    open_imap_session(a);
  } catch (const MailError& e) {
    return e.what();
  }
  return "opened";
}

// Answers ID, LOGIN and LOGOUT like a server that lets everyone in.
FakeReply welcoming(const ImapCommand& c) {
  if (c.tag == "m0") return {"* ID NIL\r\nm0 OK ID done\r\n"};
  if (c.verb() == "LOGOUT") return {"* BYE\r\n" + tagged(c, "OK bye")};
  return {tagged(c, "OK done")};
}

bool sent_id(const FakeImapServer& server) {
  for (const auto& line : server.lines_received())
    if (line.starts_with("m0 ID (")) return true;
  return false;
}

TEST(ImapSessionDovecot, SignsInOverEverySecurityAndLogsOut) {
  for (Encryption e : {Encryption::Tls, Encryption::StartTls, Encryption::None}) {
    SCOPED_TRACE(std::string(encryption_text(e)));
    ImapSession session = open_imap_session(alice(e));
    EXPECT_FALSE(list_folders(session).empty());
    logout_session(session);
  }
  // bob's password holds a double quote and a backslash: both must reach the server escaped
  ImapSession bob = open_imap_session(account("bob", mailtest::kBobPassword, Encryption::Tls));
  logout_session(bob);
  mailtest::expect_only_read_commands(dovecot().commands_received());
}

// Through the test kit's relay a round trip costs twice its delay, and the bytes arrive as they
// are: every message of the INBOX reads the same as straight from the server.
TEST(ImapSessionDovecot, TheDelayRelayDelaysEachWayAndKeepsTheBytes) {
  testkit::DelayRelay relay(dovecot().plain_port(), std::chrono::milliseconds(40));
  AccountConfig far = alice();
  far.imap_port = relay.port();
  ImapSession direct = open_imap_session(alice());
  ImapSession distant = open_imap_session(far);
  auto started = std::chrono::steady_clock::now();
  distant.run_command("NOOP");
  auto took = std::chrono::steady_clock::now() - started;
  EXPECT_GE(took, std::chrono::milliseconds(80));
  examine_mailbox(direct, "INBOX");
  examine_mailbox(distant, "INBOX");
  auto near_messages = fetch_uid_items(direct, "1:*", "(UID BODY.PEEK[])");
  auto far_messages = fetch_uid_items(distant, "1:*", "(UID BODY.PEEK[])");
  ASSERT_FALSE(near_messages.empty());
  ASSERT_EQ(far_messages.size(), near_messages.size());
  for (std::size_t i = 0; i < near_messages.size(); ++i) EXPECT_EQ(far_messages[i].content, near_messages[i].content) << i;
}

TEST(ImapSessionDovecot, Xoauth2NamesTheEmailAndUsesTheToken) {
  AccountConfig a = alice(Encryption::Tls);
  a.email = "alice";  // the token passdb knows the user by this name
  a.username = "not-used-by-xoauth2";
  a.password = "";
  a.auth_method = "oauth2";
  a.oauth_access_token = mailtest::kAliceToken;
  ImapSession session = open_imap_session(a);
  logout_session(session);

  a.oauth_access_token = "wrong-token";
  EXPECT_EQ(open_error(a), "authentication failed: No Response: [AUTHENTICATIONFAILED] Authentication failed.");
}

TEST(ImapSessionDovecot, FailureTextsKeepTheirBeginningsAndResponseCodes) {
  AccountConfig wrong = alice(Encryption::StartTls);
  wrong.password = "wrong";
  EXPECT_EQ(open_error(wrong), "authentication failed: No Response: [AUTHENTICATIONFAILED] Authentication failed.");

  AccountConfig closed = alice(Encryption::None);
  closed.imap_port = testkit::free_port();
  EXPECT_EQ(open_error(closed),
            "connection refused: Server 127.0.0.1:" + std::to_string(closed.imap_port) + " refused the connection");

  AccountConfig no_host = alice(Encryption::Tls);
  no_host.imap_host = "";
  EXPECT_EQ(open_error(no_host), "connection refused: Could not connect to :" + std::to_string(no_host.imap_port) +
                                     ": invalid socket address");

  AccountConfig line_break = alice(Encryption::None);
  line_break.password = "pass\nword";
  EXPECT_EQ(open_error(line_break), "authentication failed: Invalid character in input: '\\n'");

  AccountConfig tls_on_plain_port = alice(Encryption::Tls);
  tls_on_plain_port.imap_port = dovecot().plain_port();
  EXPECT_TRUE(open_error(tls_on_plain_port).starts_with("TLS handshake failed with 127.0.0.1:")) << open_error(tls_on_plain_port);
}

TEST(ImapSessionDovecot, CertificateCheckFollowsTheTrustStoreUnlessSkipped) {
  const std::string trusted = dovecot().ca_file();
  testkit::TempDir other;
  const std::string untrusted = (other.path() / "none.pem").string();
  {
    std::FILE* f = std::fopen(untrusted.c_str(), "w");
    std::fclose(f);
  }
  setenv("SSL_CERT_FILE", untrusted.c_str(), 1);
  for (Encryption e : {Encryption::Tls, Encryption::StartTls}) {
    AccountConfig a = alice(e);
    std::string text = open_error(a);
    std::string start = e == Encryption::Tls ? "CERTIFICATE_REFUSED:untrusted|TLS handshake failed with 127.0.0.1:"
                                             : "CERTIFICATE_REFUSED:untrusted|STARTTLS upgrade failed: ";
    EXPECT_TRUE(text.starts_with(start)) << text;
    EXPECT_NE(text.find("certificate verify failed"), std::string::npos) << text;
    a.skip_cert_check = true;
    EXPECT_EQ(open_error(a), "opened");
  }
  setenv("SSL_CERT_FILE", trusted.c_str(), 1);
}

TEST(ImapSessionFake, ACertificateForAnotherHostIsRefusedForThatCause) {
  testkit::TestCa ca;
  testkit::FakeHttpsServer server(ca.issue("DNS:mail.elsewhere.example"),
                                  [](const testkit::HttpsRequestSeen&) { return testkit::HttpsReply{}; });
  const char* before = std::getenv("SSL_CERT_FILE");
  std::string kept = before ? before : "";
  setenv("SSL_CERT_FILE", ca.ca_file().c_str(), 1);
  std::string text = open_error(local_account(server.port(), Encryption::Tls));
  EXPECT_TRUE(text.starts_with("CERTIFICATE_REFUSED:other-host|TLS handshake failed with 127.0.0.1:")) << text;
  if (before)
    setenv("SSL_CERT_FILE", kept.c_str(), 1);
  else
    unsetenv("SSL_CERT_FILE");
}

TEST(CertificateCause, EachRefusalOfTheCheckHasItsCause) {
  const std::pair<long, std::string_view> cases[] = {
      {X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT, "untrusted"},
      {X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN, "untrusted"},
      {X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY, "untrusted"},
      {X509_V_ERR_HOSTNAME_MISMATCH, "other-host"},
      {X509_V_ERR_IP_ADDRESS_MISMATCH, "other-host"},
      {X509_V_ERR_CERT_HAS_EXPIRED, "dates"},
      {X509_V_ERR_CERT_NOT_YET_VALID, "dates"},
      {X509_V_ERR_CERT_REVOKED, "other"},
      {X509_V_ERR_CERT_SIGNATURE_FAILURE, "other"},
  };
  for (const auto& [verdict, word] : cases)
    EXPECT_EQ(certificate_cause_word(certificate_cause(verdict)), word) << X509_verify_cert_error_string(verdict);
}

TEST(ImapSessionFake, OauthWithoutTokenContactsNoServer) {
  FakeImapServer server(FakeImapServer::kGreeting, welcoming);
  AccountConfig a = local_account(server.port());
  a.auth_method = "oauth2";
  EXPECT_EQ(open_error(a), "OAuth2 selected but no access token provided");
  EXPECT_EQ(server.connections(), 0);
  a.auth_method = "OAuth2";  // compared exactly: this is a password sign-in
  EXPECT_EQ(open_error(a), "opened");
  EXPECT_EQ(server.lines_received(), std::vector<std::string>{"a1 LOGIN \"user\" \"pw\""});
}

// A server that takes the sign-in only encrypted (LOGINDISABLED) says so with a kind of its own;
// one that refuses the password alone keeps "authentication failed".
TEST(ImapSessionFake, ASignInRefusedWithoutEncryptionSaysItNeedsEncryption) {
  for (bool disabled : {true, false}) {
    FakeImapServer server(FakeImapServer::kGreeting, [disabled](const ImapCommand& c) {
      if (c.verb() == "LOGIN") return FakeReply{tagged(c, "NO Plaintext authentication disallowed. Run STARTTLS first")};
      if (c.verb() == "CAPABILITY")
        return FakeReply{std::string("* CAPABILITY IMAP4rev1 STARTTLS") + (disabled ? " LOGINDISABLED" : "") + "\r\n" +
                         tagged(c, "OK done")};
      return welcoming(c);
    });
    try {
      open_imap_session(local_account(server.port()));
      ADD_FAILURE() << "opened";
    } catch (const MailError& e) {
      EXPECT_EQ(e.failure().kind, disabled ? FailureKind::EncryptionRequired : FailureKind::AuthenticationFailed);
      std::string words = "No Response: Plaintext authentication disallowed. Run STARTTLS first";
      EXPECT_EQ(e.what(), (disabled ? std::string(kSignInNeedsEncryptionText) : "authentication failed: ") + words);
    }
  }
}

TEST(ImapSessionFake, Xoauth2ContinuationsAreBounded) {
  FakeImapServer server(FakeImapServer::kGreeting, [](const ImapCommand&) { return FakeReply{"+ \r\n"}; });
  AccountConfig a = local_account(server.port());
  a.auth_method = "oauth2";
  a.oauth_access_token = "t";
  EXPECT_EQ(open_error(a), "authentication failed: the server asked for more than 3 authentication continuations");
  EXPECT_EQ(server.lines_received().size(), 4u);  // AUTHENTICATE and three answers
}

TEST(ImapSessionFake, IdIsSentWhenTheGreetingOffersItOrTheHostNeedsIt) {
  struct Case {
    std::string greeting;
    Encryption encryption;
    bool id;
  } cases[] = {
      {"* OK [CAPABILITY IMAP4rev1 ID IDLE] ready\r\n", Encryption::None, true},
      {"* OK [CAPABILITY IMAP4rev1 IDLE] ready\r\n", Encryption::None, false},
      {"* OK [ID] ready\r\n", Encryption::None, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.greeting);
    FakeImapServer server(c.greeting, welcoming);
    EXPECT_EQ(open_error(local_account(server.port(), c.encryption)), "opened");
    EXPECT_EQ(sent_id(server), c.id);
  }
  EXPECT_EQ(std::string(kIdCommand).size(), 72u);
  EXPECT_TRUE(host_needs_id("IMAP.163.com"));
  EXPECT_TRUE(host_needs_id("126.com"));
  EXPECT_FALSE(host_needs_id("imap.x163.com"));
  EXPECT_FALSE(host_needs_id("163.com.example"));
}

TEST(ImapSessionFake, StarttlsSendsNoIdAndReportsItsFailures) {
  FakeImapServer refuses("* OK [CAPABILITY IMAP4rev1 ID STARTTLS] ready\r\n",
                         [](const ImapCommand& c) { return FakeReply{tagged(c, "NO [PRIVACYREQUIRED] not today")}; });
  EXPECT_EQ(open_error(local_account(refuses.port(), Encryption::StartTls)),
            "STARTTLS upgrade failed: No Response: [PRIVACYREQUIRED] not today");
  EXPECT_FALSE(sent_id(refuses));

  FakeImapServer no_tls("* OK [CAPABILITY IMAP4rev1 ID STARTTLS] ready\r\n", [](const ImapCommand& c) {
    return FakeReply{tagged(c, "OK go ahead") + "this is not TLS\r\n", true};
  });
  EXPECT_TRUE(open_error(local_account(no_tls.port(), Encryption::StartTls)).starts_with("STARTTLS upgrade failed: "));
}

TEST(ImapSessionFake, GreetingThatEndsTooEarlyOrNeverEnds) {
  FakeImapServer silent("", welcoming, true);
  std::string address = "127.0.0.1:" + std::to_string(silent.port());
  EXPECT_EQ(open_error(local_account(silent.port())),
            "Failed to read IMAP greeting from " + address + ": connection closed");
  EXPECT_EQ(open_error(local_account(silent.port(), Encryption::StartTls)),
            "Failed to read IMAP greeting from " + address + ": Connection Lost");

  // 10,000 bytes before the line end: the client takes the first 8192 and goes on; the rest of the
  // line is passed over as the sign-in's answer is read.
  FakeImapServer longer("* OK [ID] " + std::string(9990, 'x'), [](const ImapCommand& c) {
    return FakeReply{c.tag == "m0" ? "\r\n" + tagged(c, "OK") : tagged(c, "OK welcome")};
  });
  EXPECT_EQ(open_error(local_account(longer.port())), "opened");
  EXPECT_TRUE(sent_id(longer));
  FakeImapServer before_starttls("* OK " + std::string(9995, 'x') + "\r\n", [](const ImapCommand& c) {
    return FakeReply{tagged(c, "NO not today")};
  });
  EXPECT_EQ(open_error(local_account(before_starttls.port(), Encryption::StartTls)),
            "STARTTLS upgrade failed: No Response: not today");
}

TEST(ImapSessionFake, IdReplyIsAwaitedForAtMostTwentyLines) {
  FakeImapServer server("* OK [CAPABILITY IMAP4rev1 ID] ready\r\n", [](const ImapCommand& c) {
    if (c.tag == "m0") {
      std::string lines;
      for (int i = 0; i < 25; ++i) lines += "* NOTE " + std::to_string(i) + "\r\n";
      return FakeReply{lines + "m0 OK late\r\n"};  // the late tagged reply is passed over
    }
    return FakeReply{tagged(c, "OK")};
  });
  ImapSession session = open_imap_session(local_account(server.port()));
  std::string untagged;
  session.run_command("NOOP", [&](std::string_view response) { untagged.append(response); });
  EXPECT_EQ(untagged, "");
  EXPECT_EQ(server.commands_received(),
            (std::vector<std::string>{std::string(kIdCommand.substr(3, kIdCommand.size() - 5)), "LOGIN \"user\" \"pw\"", "NOOP"}));
}

TEST(ImapSessionFake, LogoutFailureIsReportedWithoutConnectionPrefix) {
  FakeImapServer server(FakeImapServer::kGreeting, [](const ImapCommand& c) {
    if (c.verb() == "LOGOUT") return FakeReply{tagged(c, "BAD not now")};
    return FakeReply{tagged(c, "OK")};
  });
  ImapSession session = open_imap_session(local_account(server.port()));
  try {
    logout_session(session);
    ADD_FAILURE() << "LOGOUT should fail";
  } catch (const MailError& e) {
    EXPECT_STREQ(e.what(), "Logout failed: Bad Response: not now");
  }
}

// Fetches sent ahead are answered in turn: untagged data goes to the first one still due, a
// completion that comes before its turn is kept for it, a refusal is its own, and a command sent
// while an answer is still due passes over that answer first.
TEST(ImapSessionFake, CommandsSentAheadAreAnsweredInTurn) {
  FakeImapServer server(FakeImapServer::kGreeting, [](const ImapCommand& c) {
    if (c.text.starts_with("UID FETCH 1 ")) return FakeReply{"* 1 FETCH (UID 1 RFC822.SIZE 10)\r\n"};
    if (c.text.starts_with("UID FETCH 2 "))
      return FakeReply{"* 2 FETCH (UID 2 RFC822.SIZE 20)\r\n" + tagged(c, "OK done") + "a2 OK late\r\n"};
    if (c.text.starts_with("UID FETCH 3 ")) return FakeReply{tagged(c, "NO [UNAVAILABLE] later")};
    if (c.text.starts_with("UID FETCH 4 ")) return FakeReply{"* 4 FETCH (UID 4 RFC822.SIZE 40)\r\n" + tagged(c, "OK")};
    if (c.verb() == "NOOP") return FakeReply{"* 5 EXISTS\r\n" + tagged(c, "OK")};
    return FakeReply{tagged(c, "OK")};
  });
  ImapSession session = open_imap_session(local_account(server.port()));
  auto uids_of = [&](const std::string& tag) {
    std::vector<std::uint32_t> uids;
    await_uid_fetch(session, tag, [&](FetchedMessage& m) { uids.push_back(m.uid.value_or(0)); });
    return uids;
  };
  std::string first = send_uid_fetch(session, "1", "(UID RFC822.SIZE)");
  std::string second = send_uid_fetch(session, "2", "(UID RFC822.SIZE)");
  std::string third = send_uid_fetch(session, "3", "(UID RFC822.SIZE)");
  EXPECT_EQ(first, "a2");
  EXPECT_EQ(uids_of(first), (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(uids_of(second), std::vector<std::uint32_t>{});
  try {
    uids_of(third);
    ADD_FAILURE() << "the third fetch should be refused";
  } catch (const ImapFailure& e) {
    EXPECT_STREQ(e.what(), "No Response: [UNAVAILABLE] later");
  }
  send_uid_fetch(session, "4", "(UID RFC822.SIZE)");
  std::vector<std::string> seen;
  session.run_command("NOOP", [&](std::string_view response) { seen.emplace_back(response); });
  EXPECT_EQ(seen, std::vector<std::string>{"* 5 EXISTS\r\n"});
}

TEST(FolderListing, KindsNamesAndLeftOutEntries) {
  struct Case {
    std::vector<std::string> attributes;
    std::string name;
    std::optional<std::string> kind;
    std::string display;
  } cases[] = {
      {{"\\HasNoChildren", "\\Trash"}, "Bin", "trash", "Bin"},
      {{"\\HasNoChildren", "\\Sent", "\\Archive"}, "Sent", "sent", "Sent"},
      {{"\\\\Junk"}, "Spam", "junk", "Spam"},
      {{"\\JUNK"}, "Spam", "junk", "Spam"},
      {{"\\Important"}, "Imp", "important", "Imp"},
      {{}, "INBOX", std::nullopt, "INBOX"},
      {{}, "Trash", std::nullopt, "Trash"},
      {{"\\Drafts"}, "Entw&APw-rfe", "drafts", "Entw\xc3\xbcrfe"},
      {{}, "A&-B", std::nullopt, "A&B"},
      {{}, "", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    auto folder = folder_from_list_entry(ListEntry{c.attributes, "/", c.name});
    ASSERT_TRUE(folder) << c.name;
    EXPECT_EQ(folder->name, c.name);
    EXPECT_EQ(folder->special_use, c.kind) << c.name;
    EXPECT_EQ(folder->display_name, c.display);
  }
  EXPECT_FALSE(folder_from_list_entry(ListEntry{{"\\HasChildren", "\\Noselect"}, "/", "Parent"}));
}

TEST(FolderListing, DovecotListsSpecialUseAndNonAsciiFolders) {
  ImapSession session = open_imap_session(alice());
  std::map<std::string, ImapFolder> by_name;
  for (auto& f : list_folders(session)) by_name[f.name] = f;
  ASSERT_TRUE(by_name.count(mailtest::kNonAsciiFolderImap));
  EXPECT_EQ(by_name[mailtest::kNonAsciiFolderImap].display_name, mailtest::kNonAsciiFolder);
  EXPECT_EQ(by_name["Sent"].special_use, "sent");
  EXPECT_EQ(by_name["Junk"].special_use, "junk");
  EXPECT_EQ(by_name["INBOX"].special_use, std::nullopt);

  FakeImapServer empty(FakeImapServer::kGreeting, [](const ImapCommand& c) { return FakeReply{tagged(c, "OK")}; });
  ImapSession none = open_imap_session(local_account(empty.port()));
  EXPECT_TRUE(list_folders(none).empty());
  FakeImapServer refusing(FakeImapServer::kGreeting, [](const ImapCommand& c) {
    return FakeReply{tagged(c, c.verb() == "LIST" ? "NO [SERVERBUG] broken" : "OK")};
  });
  ImapSession refused = open_imap_session(local_account(refusing.port()));
  try {
    list_folders(refused);
    ADD_FAILURE();
  } catch (const MailError& e) {
    EXPECT_STREQ(e.what(), "Failed to list folders: No Response: [SERVERBUG] broken");
  }
}

TEST(ImapSessionHelpers, ControlCharacters) {
  EXPECT_EQ(check_no_control_chars("a\tb").error(), "Refused a search query with a control character (U+0009).");
  EXPECT_EQ(check_no_control_chars("x\x7f").error(), "Refused a search query with a control character (U+007F).");
  EXPECT_EQ(check_no_control_chars("x\xc2\x85").error(), "Refused a search query with a control character (U+0085).");
  EXPECT_TRUE(check_no_control_chars("SUBJECT \"Grüße\""));

  ImapFailure no(ImapErrorKind::No, "No Response: [TRYCREATE] gone");
  ImapFailure lost(ImapErrorKind::ConnectionLost, "Connection Lost");
  EXPECT_STREQ(MailError(no, "EXAMINE X").what(), "EXAMINE X: No Response: [TRYCREATE] gone");
  EXPECT_STREQ(MailError(lost, "EXAMINE X").what(), "connection broken: EXAMINE X: Connection Lost");
}

}  // namespace
}  // namespace korvanta
