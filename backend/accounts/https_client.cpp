/*
 * Builds HTTP/1.1 requests as text and sends each over a TLS connection of its own. post_form and
 * fetch_user_info compose a request and pass it to https_request, which takes the host from the
 * same URL; https_request_to then connects, writes, reads to the end and has http_answer_body
 * extract the body. Failures of the transport become Failure values that name the step, so callers
 * handle one kind of result.
 */
#include "accounts/https_client.hpp"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "accounts/http_answer.hpp"
#include "mail/imap_error.hpp"
#include "mail/imap_transport.hpp"

namespace korvanta {
namespace {

// The transport needs a bound of its own; this one lies beyond the system's connect time-out,
// which therefore ends a connect first.
constexpr std::chrono::seconds kConnectWait{150};

}  // namespace

std::string host_of_url(std::string_view url) {
  if (url.starts_with("https://")) url.remove_prefix(8);
  // Without a "/" find gives npos, and substr then takes the whole rest as the host.
  return std::string(url.substr(0, url.find('/')));
}

// The query stays part of the path: "host/token?a=1" gives "/token?a=1".
std::string path_of_url(std::string_view url) {
  if (url.starts_with("https://")) url.remove_prefix(8);
  auto slash = url.find('/');
  return slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
}

std::string url_encode(std::string_view text) {
  std::string out;
  // Unsigned, so that bytes from 0x80 up compare and format as two hexadecimal digits: "é" in
  // UTF-8 gives "%C3%A9".
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                 c == '_' || c == '~';
    if (plain)
      out += static_cast<char>(c);
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

std::string form_request(std::string_view url, const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // An empty body marks the first field. Later ones get the separator, so a=1 and b=2 give
    // "a=1&b=2", with a Content-Length of 7.
    if (!body.empty()) body += '&';
    body += url_encode(name) + "=" + url_encode(value);
  }
  return fmt::format(
      "POST {} HTTP/1.1\r\nHost: {}\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: {}\r\n"
      "Connection: close\r\n\r\n{}",
      path_of_url(url), host_of_url(url), body.size(), body);
}

std::string bearer_get_request(std::string_view url, std::string_view access_token) {
  return fmt::format("GET {} HTTP/1.1\r\nHost: {}\r\nAuthorization: Bearer {}\r\nConnection: close\r\n\r\n",
                     path_of_url(url), host_of_url(url), access_token);
}

Expected<std::string> https_request_to(const std::string& host, std::uint16_t port, std::string_view request) {
  // Created before connecting, so a failure to set up TLS opens no connection. Being declared
  // before the stream, it is also destroyed after it.
  std::unique_ptr<TlsConnector> tls;
  try {
    tls = std::make_unique<TlsConnector>(CertCheck::Verified);
  } catch (const std::runtime_error& e) {
    return Failure(FailureKind::Other, fmt::format("TLS init: {}", e.what()));
  }
  // Takes both waits: kConnectWait for the connect and kHttpsReceiveWait for receiving afterwards.
  auto connected = connect_with_timeout(host, port, kConnectWait, kHttpsReceiveWait);
  if (!connected.socket)
    return Failure(FailureKind::Other, fmt::format("Connect to {}:{}: {}", host, port, connected.failure.text));
  std::unique_ptr<ByteStream> stream;
  try {
    // The socket moves into the connector here; `host` goes along because the certificate is
    // checked against that name.
    stream = tls->connect(std::move(connected.socket), host, Deadline{});
  } catch (const ImapFailure& e) {
    return Failure(FailureKind::Other, fmt::format("TLS handshake: {}", e.what()));
  }
  try {
    stream->write_all(request);
  } catch (const ImapFailure& e) {
    return Failure(FailureKind::Other, fmt::format("Write: {}", e.what()));
  }
  std::string answer;
  try {
    char buffer[16384];
    // A read of 0 bytes is the end of the answer. This relies on the "Connection: close" in both
    // request texts, since Content-Length is not looked at.
    while (std::size_t got = stream->read_some(buffer, sizeof buffer, Deadline{})) {
      answer.append(buffer, got);
      // Checked after each piece, so `answer` outgrows the limit by at most one buffer of 16384
      // bytes before the call gives up.
      if (answer.size() > kHttpsAnswerLimit) return Failure(FailureKind::Other, "Read: answer longer than 4 MiB");
    }
  } catch (const ImapFailure& e) {
    return Failure(FailureKind::Other, fmt::format("Read: {}", e.what()));
  }
  return http_answer_body(answer);
}

Expected<std::string> https_request(std::string_view url, std::string_view request) {
  // The port is fixed at 443; https_request_to takes another one directly.
  return https_request_to(host_of_url(url), 443, request);
}

Expected<std::string> post_form(std::string_view url, const FormFields& fields) {
  return https_request(url, form_request(url, fields));
}

Expected<std::string> fetch_user_info(std::string_view url, std::string_view access_token) {
  return https_request(url, bearer_get_request(url, access_token));
}

}  // namespace korvanta
