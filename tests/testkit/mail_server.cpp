#include "testkit/mail_server.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "common/base64.hpp"

namespace korvanta::mailtest {

namespace {

std::string base64_lines(const std::string& bytes) {
  std::string b64 = base64_encode(bytes), out;
  for (std::size_t i = 0; i < b64.size(); i += 76) out += b64.substr(i, 76) + "\r\n";
  return out;
}

std::string image_part(std::size_t bytes, const std::string& cid) {
  return "--rel\r\nContent-Type: image/png; name=\"pic.png\"\r\nContent-Transfer-Encoding: base64\r\n"
         "Content-ID: <" + cid + ">\r\n\r\n" + base64_lines(std::string(bytes, '\x7f')) + "\r\n";
}

std::string related(std::size_t image_bytes) {
  return "Content-Type: multipart/related; boundary=\"rel\"\r\n\r\n"
         "--rel\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p><img src=\"cid:pic\"></p>\r\n" +
         image_part(image_bytes, "pic") + "--rel--\r\n";
}

std::vector<CorpusMessage> make_corpus() {
  const std::string text = "Content-Type: text/plain; charset=utf-8\r\n\r\nHello.\r\n";
  const std::string mixed_pdf =
      "Content-Type: multipart/mixed; boundary=\"mix\"\r\n\r\n"
      "--mix\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nSee the file.\r\n"
      "--mix\r\nContent-Type: application/pdf; name=\"report.pdf\"\r\nContent-Transfer-Encoding: base64\r\n"
      "Content-Disposition: attachment; filename=\"report.pdf\"\r\n\r\n" +
      base64_lines("%PDF-1.4\n%fake\n") + "--mix--\r\n";
  const std::string alternative =
      "Content-Type: multipart/alternative; boundary=\"alt\"\r\n\r\n"
      "--alt\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nHi\r\n"
      "--alt\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p>Hi</p>\r\n--alt--\r\n";
  const std::string signed_mail =
      "Content-Type: multipart/signed; protocol=\"application/pkcs7-signature\"; micalg=sha-256; "
      "boundary=\"sig\"\r\n\r\n"
      "--sig\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nSigned text.\r\n"
      "--sig\r\nContent-Type: application/pkcs7-signature; name=\"smime.p7s\"\r\n"
      "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"smime.p7s\"\r\n\r\n" +
      base64_lines("signature bytes") + "--sig--\r\n";
  const std::string forwarded =
      "Content-Type: multipart/mixed; boundary=\"fwd\"\r\n\r\n"
      "--fwd\r\nContent-Type: text/plain\r\n\r\nForwarded below.\r\n"
      "--fwd\r\nContent-Type: message/rfc822\r\n\r\n"
      "From: c@example.test\r\nSubject: inner\r\n\r\nInner body.\r\n--fwd--\r\n";
  const std::string inline_named_image =
      "Content-Type: image/jpeg; name=\"photo.jpg\"\r\nContent-Transfer-Encoding: base64\r\n"
      "Content-Disposition: inline; filename=\"photo.jpg\"\r\n\r\n" + base64_lines(std::string(300, 'x'));
  return {
      {"<plain@korvanta.test>", false, message("<plain@korvanta.test>", text)},
      {"<mixed-pdf@korvanta.test>", true, message("<mixed-pdf@korvanta.test>", mixed_pdf)},
      {"<related-small@korvanta.test>", false, message("<related-small@korvanta.test>", related(2000))},
      {"<related-large@korvanta.test>", true, message("<related-large@korvanta.test>", related(100000))},
      {"<signed@korvanta.test>", false, message("<signed@korvanta.test>", signed_mail)},
      {"<alternative@korvanta.test>", false, message("<alternative@korvanta.test>", alternative)},
      {"<forwarded@korvanta.test>", true, message("<forwarded@korvanta.test>", forwarded)},
      {"<inline-image@korvanta.test>", false, message("<inline-image@korvanta.test>", inline_named_image)},
  };
}

}  // namespace

std::string message(const std::string& message_id, const std::string& mime, const std::string& subject) {
  return "From: Anna Example <anna@example.test>\r\nTo: alice@example.test\r\nSubject: " + subject +
         "\r\nDate: Tue, 05 Mar 2024 10:00:00 +0100\r\nMessage-ID: " + message_id + "\r\nMIME-Version: 1.0\r\n" +
         mime;
}

const std::vector<CorpusMessage>& inbox_corpus() {
  static const std::vector<CorpusMessage> corpus = make_corpus();
  return corpus;
}

namespace {

std::unique_ptr<testkit::Dovecot>& shared_server() {
  static std::unique_ptr<testkit::Dovecot> server;
  return server;
}

// After the last test of the program: every command the shared server received must be one that
// leaves the mailboxes as they are.
class ReadOnlyCheck : public ::testing::Environment {
 public:
  void TearDown() override {
    if (!shared_server()) return;
    auto commands = shared_server()->commands_received();
    expect_only_read_commands(commands);
  }
};
const auto* const kReadOnlyCheck = ::testing::AddGlobalTestEnvironment(new ReadOnlyCheck);

}  // namespace

testkit::Dovecot& dovecot() {
  static std::unique_ptr<testkit::Dovecot>& server = shared_server() = [] {
    testkit::DovecotOptions options;
    options.users = {{"alice", kAlicePassword, kAliceToken}, {"bob", kBobPassword, ""}};
    auto d = std::make_unique<testkit::Dovecot>(options);
    std::vector<std::string> raws;
    for (const auto& m : inbox_corpus()) raws.push_back(m.raw);
    d->add_messages("alice", "INBOX", raws);
    d->add_messages("alice", kNonAsciiFolder,
                    {message("<draft1@korvanta.test>", "Content-Type: text/plain\r\n\r\nDraft.\r\n")});
    d->add_messages("alice", "Sent",
                    {message("<sent1@korvanta.test>", "Content-Type: text/plain\r\n\r\nSent.\r\n"),
                     message("<sent2@korvanta.test>", "Content-Type: text/plain\r\n\r\nSent too.\r\n")});
    setenv("SSL_CERT_FILE", d->ca_file().c_str(), 1);
    return d;
  }();
  return *server;
}

AccountConfig account(const std::string& user, const std::string& password, Encryption encryption) {
  AccountConfig a;
  a.email = user + "@example.test";
  a.imap_host = "127.0.0.1";
  a.imap_port = encryption == Encryption::Tls ? dovecot().tls_port() : dovecot().plain_port();
  a.encryption = encryption;
  a.username = user;
  a.password = password;
  return a;
}

AccountConfig alice(Encryption encryption) { return account("alice", kAlicePassword, encryption); }

AccountConfig local_account(std::uint16_t port, Encryption encryption) {
  AccountConfig a;
  a.email = "user@example.test";
  a.imap_host = "127.0.0.1";
  a.imap_port = port;
  a.encryption = encryption;
  a.username = "user";
  a.password = "pw";
  return a;
}

void expect_only_read_commands(const std::vector<std::string>& commands) {
  auto changing = testkit::mailbox_changing_commands(commands);
  EXPECT_TRUE(changing.empty()) << "commands that could change a mailbox: " << ::testing::PrintToString(changing);
}

}  // namespace korvanta::mailtest
