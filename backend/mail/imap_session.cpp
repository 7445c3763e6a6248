#include "mail/imap_session.hpp"

#include <fmt/format.h>

#include <array>
#include <chrono>

#include "common/app_version.hpp"
#include "common/ascii.hpp"
#include "common/base64.hpp"
#include "common/failure_codes.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8.hpp"
#include "mail/certificate_refusal.hpp"
#include "mail/client_limits.hpp"

namespace korvanta {

namespace {
const std::string kIdCommandText =
    fmt::format("m0 ID (\"name\" \"Korvanta\" \"version\" \"{}\" \"vendor\" \"Korvanta\")\r\n", kAppVersion);
}  // namespace

const std::string_view kIdCommand = kIdCommandText;

namespace {

constexpr auto kConnectTimeout = std::chrono::seconds(20);
constexpr auto kIdleTimeout = std::chrono::seconds(60);
constexpr int kMostIdReplyLines = 20;
// Each continuation of XOAUTH2 is answered; a server that keeps asking is cut off here.
constexpr int kMostXoauth2Continuations = 3;

// The consumer mail domains of NetEase, whose servers want an ID before they let a client in.
constexpr std::array<std::string_view, 4> kIdDomains = {"163.com", "126.com", "yeah.net", "188.com"};

// A sign-in failure of `kind` told in `sentence` and the words after it.
MailError told(FailureKind kind, std::string_view sentence, std::string words) {
  return MailError(with_sentence(sentence, Failure(kind, std::move(words))));
}

MailError connect_error(const ConnectFailure& f, const std::string& address) {
  switch (f.kind) {
    case ConnectFailure::Kind::TimedOut:
      return told(FailureKind::Unreachable, kConnectionTimedOutText,
                  fmt::format("Could not reach {} within timeout", address));
    case ConnectFailure::Kind::Refused:
      return told(FailureKind::Unreachable, kConnectionRefusedText,
                  fmt::format("Server {} refused the connection", address));
    case ConnectFailure::Kind::Other:
      break;
  }
  return told(FailureKind::Unreachable, kConnectionRefusedText,
              fmt::format("Could not connect to {}: {}", address, f.text));
}

// Where a session is being opened, and what it was given.
struct Opening {
  const AccountConfig& account;
  const SessionControls& controls;
  std::string address;
  Deadline greeting_deadline;  // the TLS handshake of implicit TLS, the greeting and the ID exchange
};

std::unique_ptr<Socket> connect_or_throw(const Opening& o) {
  ConnectResult r =
      connect_with_timeout(o.account.imap_host, o.account.imap_port, kConnectTimeout, kIdleTimeout, o.controls.stop);
  if (!r.socket) throw connect_error(r.failure, o.address);
  return std::move(r.socket);
}

// One line read a byte at a time, so that nothing beyond it is taken from the stream. A line longer
// than kLongestGreeting bytes is taken in its first kLongestGreeting bytes; the rest of it stays in
// the stream, where the session's reader later passes it over as a line of its own.
std::string read_greeting_line(ByteStream& stream, const Deadline& deadline) {
  std::string line;
  char c = 0;
  while (c != '\n' && line.size() < kLongestGreeting) {
    if (stream.read_some(&c, 1, deadline) == 0) throw ImapFailure(ImapErrorKind::Io, "connection closed");
    line += c;
  }
  return utf8_lossy(line);
}

// A greeting "* BYE ...": the server will not serve this connection. Its words are told with the
// account's secrets masked.
void refuse_bye(std::string_view greeting, const Opening& o) {
  constexpr std::string_view kBye = "* BYE";
  if (greeting.size() < kBye.size() || !ascii_eq_ignore_case(greeting.substr(0, kBye.size()), kBye)) return;
  std::string_view rest = greeting.substr(kBye.size());
  if (!rest.empty() && rest.front() != ' ' && rest.front() != '\r' && rest.front() != '\n') return;
  throw ImapFailure(ImapErrorKind::ConnectionLost,
                    "the server ended the session: " + SecretMask(o.account).apply(server_words(rest)));
}

void exchange_id(ByteStream& stream, const Opening& o, const std::string& greeting) {
  if (!host_needs_id(o.account.imap_host) && !greeting_offers_id(greeting)) return;
  stream.write_all(kIdCommand);
  for (int i = 0; i < kMostIdReplyLines; ++i) {
    std::string line = read_greeting_line(stream, o.greeting_deadline);
    if (line.size() >= 3 && line.starts_with("m0 ")) return;
  }
}

MailError greeting_failure(const Opening& o, const ImapFailure& e) {
  return told(FailureKind::Unreachable, kGreetingFailedText, fmt::format("{}: {}", o.address, e.what()));
}

// Greeting and ID over an unbuffered stream (implicit TLS and plain text).
void greet(ByteStream& stream, const Opening& o) {
  try {
    std::string greeting = read_greeting_line(stream, o.greeting_deadline);
    refuse_bye(greeting, o);
    exchange_id(stream, o, greeting);
  } catch (const ImapFailure& e) {
    throw greeting_failure(o, e);
  }
}

// Whether the server's CAPABILITY names LOGINDISABLED: it refuses LOGIN without encryption.
bool login_disabled(ImapClient& client) {
  bool disabled = false;
  try {
    client.command("CAPABILITY", [&](std::string_view response) {
      std::string upper = ascii_uppercase(response);
      if (!upper.starts_with("* CAPABILITY ")) return;
      for (std::size_t at = upper.find(" LOGINDISABLED"); at != std::string::npos; at = upper.find(" LOGINDISABLED", at + 1)) {
        std::size_t end = at + 14;
        if (end == upper.size() || upper[end] == ' ' || upper[end] == '\r') disabled = true;
      }
    });
  } catch (const ImapFailure&) {
    return false;
  }
  return disabled;
}

void login_or_authenticate(ImapClient& client, const AccountConfig& account) {
  try {
    if (account.uses_oauth2()) {
      client.authenticate_xoauth2(base64_encode(xoauth2_string(account)), kMostXoauth2Continuations);
    } else {
      std::string user = quote_imap_string(account.username);
      std::string password = quote_imap_string(account.password);
      client.command("LOGIN " + user + " " + password);
    }
  } catch (const ImapFailure& e) {
    // A refused LOGIN in plain text: the server may take it only encrypted.
    if (e.is_refusal() && !account.uses_oauth2() && account.encryption == Encryption::None && login_disabled(client))
      throw told(FailureKind::EncryptionRequired, kSignInNeedsEncryptionText, e.what());
    throw told(FailureKind::AuthenticationFailed, kAuthenticationFailedText, e.what());
  }
}

std::unique_ptr<TlsConnector> tls_connector(const AccountConfig& account) {
  try {
    return std::make_unique<TlsConnector>(account.skip_cert_check ? CertCheck::Skipped : CertCheck::Verified);
  } catch (const std::runtime_error& e) {
    throw told(FailureKind::TlsFailed, kTlsInitFailedText, e.what());
  }
}

// A failed TLS handshake told in `sentence`, `subject` and the TLS layer's words; one that stopped at the
// server's certificate keeps that kind and the cause of the refusal.
MailError handshake_failure(const ImapFailure& e, std::string_view sentence, const std::string& subject) {
  FailureKind kind = e.kind() == ImapErrorKind::Certificate ? FailureKind::CertificateRejected : FailureKind::TlsFailed;
  Failure failure = with_sentence(sentence, Failure(kind, subject + e.what()));
  if (const auto* refused = dynamic_cast<const CertificateRefused*>(&e))
    failure.cause = std::string(certificate_cause_word(refused->cause()));
  return MailError(std::move(failure));
}

ImapSession open_implicit_tls(const Opening& o) {
  auto connector = tls_connector(o.account);
  auto socket = connect_or_throw(o);
  std::unique_ptr<ByteStream> stream;
  try {
    stream = connector->connect(std::move(socket), o.account.imap_host, o.greeting_deadline);
  } catch (const ImapFailure& e) {
    throw handshake_failure(e, kTlsHandshakeFailedText, o.address + ": ");
  }
  greet(*stream, o);
  return ImapSession(std::move(stream), o.controls.response_deadline);
}

ImapSession open_plain(const Opening& o) {
  auto stream = std::make_unique<PlainStream>(connect_or_throw(o));
  greet(*stream, o);
  return ImapSession(std::move(stream), o.controls.response_deadline);
}

ImapSession open_starttls(const Opening& o) {
  auto connector = tls_connector(o.account);
  auto plain = std::make_unique<PlainStream>(connect_or_throw(o));
  {
    ImapClient client(*plain, o.controls.response_deadline);
    client.mask_secrets(SecretMask(o.account));
    try {
      refuse_bye(client.read_greeting(), o);
    } catch (const ImapFailure& e) {
      throw greeting_failure(o, e);
    }
    try {
      client.command("STARTTLS");
    } catch (const ImapFailure& e) {
      throw told(FailureKind::TlsFailed, kStartTlsFailedText, e.what());
    }
  }
  try {
    auto deadline = Deadline::after(o.controls.response_deadline);
    return ImapSession(connector->connect(plain->release(), o.account.imap_host, deadline),
                       o.controls.response_deadline);
  } catch (const ImapFailure& e) {
    throw handshake_failure(e, kStartTlsFailedText, "");
  }
}

}  // namespace

bool host_needs_id(std::string_view host) {
  std::string lower = ascii_lowercase(host);
  for (std::string_view d : kIdDomains) {
    if (lower == d) return true;
    if (lower.size() > d.size() && lower.ends_with(d) && lower[lower.size() - d.size() - 1] == '.') return true;
  }
  return false;
}

bool greeting_offers_id(std::string_view greeting) {
  std::string upper = ascii_uppercase(greeting);
  const auto is_word_char = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  };
  std::size_t i = 0;
  while (i < upper.size()) {
    while (i < upper.size() && !is_word_char(upper[i])) ++i;
    std::size_t start = i;
    while (i < upper.size() && is_word_char(upper[i])) ++i;
    if (std::string_view(upper).substr(start, i - start) == "ID") return true;
  }
  return false;
}

ImapSession open_imap_session(const AccountConfig& account, const SessionControls& controls) {
  if (stop_requested(controls.stop)) throw MailError(std::string(kStoppedText));
  // Known before anything is sent: no connection is made for a sign-in that cannot succeed.
  if (account.uses_oauth2() && !account.oauth_access_token)
    throw MailError("OAuth2 selected but no access token provided");
  Opening opening{account, controls, fmt::format("{}:{}", account.imap_host, account.imap_port),
                  Deadline::after(controls.response_deadline)};
  ImapSession session = [&] {
    switch (account.encryption) {
      case Encryption::Tls:
        return open_implicit_tls(opening);
      case Encryption::StartTls:
        return open_starttls(opening);
      case Encryption::None:
        break;
    }
    return open_plain(opening);
  }();
  session.client().mask_secrets(SecretMask(account));
  login_or_authenticate(session.client(), account);
  return session;
}

void logout_session(ImapSession& session) {
  try {
    session.run_command("LOGOUT");
  } catch (const ImapFailure& e) {
    throw MailError(fmt::format("Logout failed: {}", e.what()));
  }
}

void logout_quietly(ImapSession& session) {
  try {
    logout_session(session);
  } catch (const MailError&) {
    // the work over the session is over; a refused or broken goodbye does not change it
  }
}

Expected<void> check_no_control_chars(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto cp = next_code_point(text, pos);
    if (cp && is_control_character(*cp))
      return Failure{FailureKind::InvalidInput,
                     fmt::format("Refused a search query with a control character (U+{:04X}).",
                                 static_cast<unsigned>(*cp))};
  }
  return {};
}

}  // namespace korvanta
