#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "common/owned_fd.hpp"
#include "mail/stop_token.hpp"

namespace korvanta {

// Why a TCP connection could not be made.
struct ConnectFailure {
  enum class Kind { TimedOut, Refused, Other } kind;
  std::string text;  // the system's or the resolver's description (for Other)
};

// When the answer being read must be complete; `allowed` names it in the failure's text.
struct Deadline {
  std::chrono::steady_clock::time_point end = std::chrono::steady_clock::time_point::max();
  std::chrono::milliseconds allowed{0};

  // `allowed` from now.
  static Deadline after(std::chrono::milliseconds allowed) {
    return {std::chrono::steady_clock::now() + allowed, allowed};
  }
};

// A connected, non-blocking TCP socket; closes on destruction. Every wait on it ends at the stop
// request, after the idle time-out without bytes, or at the deadline of the answer being read.
class Socket {
 public:
  Socket(OwnedFd fd, StopToken stop, std::chrono::milliseconds idle_timeout)
      : fd_(std::move(fd)), stop_(std::move(stop)), idle_timeout_(idle_timeout) {}
  int fd() const { return fd_.get(); }

  // Waits until the socket is ready for `events` (POLLIN, POLLOUT). Throws ImapFailure: Stopped at
  // the stop request, Io "operation timed out" after the idle time-out, Limit at the deadline.
  void wait(short events, const Deadline& deadline) const;
  // Throws ImapFailure (Stopped) once the stop is requested.
  void check_stop() const;
  // Acknowledges the bytes read at once, where the system holds acknowledgements back (Linux, for
  // up to 40 ms): a server whose Nagle keeps the rest of an answer until what it sent is
  // acknowledged (GNU mailutils imap4d writes a response's lines one at a time) would otherwise
  // make each answer waited for wait that long. Called after each read.
  void acknowledge_now() const;

 private:
  OwnedFd fd_;
  StopToken stop_;
  std::chrono::milliseconds idle_timeout_;
};

// Resolves "host:port" and tries each address with `connect_timeout`; the first that connects
// wins, otherwise the failure of the last one is returned. `idle_timeout` bounds each later wait
// for bytes to read or room to write; the stop request ends the connect and every wait.
struct ConnectResult {
  std::unique_ptr<Socket> socket;
  ConnectFailure failure;
};
ConnectResult connect_with_timeout(const std::string& host, std::uint16_t port, std::chrono::seconds connect_timeout,
                                   std::chrono::seconds idle_timeout, const StopToken& stop = {});

// A byte stream: the plain socket, or TLS over it.
class ByteStream {
 public:
  virtual ~ByteStream() = default;
  // Reads at least one byte of the answer due by `deadline`; returns 0 at the end of the stream.
  // Throws ImapFailure (Io, Tls, Limit at the deadline, Stopped).
  virtual std::size_t read_some(char* buffer, std::size_t size, const Deadline& deadline) = 0;
  // Writes every byte; throws ImapFailure (Io, Tls, Stopped while it waits for room).
  virtual void write_all(std::string_view bytes) = 0;
};

class PlainStream : public ByteStream {
 public:
  explicit PlainStream(std::unique_ptr<Socket> socket) : socket_(std::move(socket)) {}
  std::size_t read_some(char* buffer, std::size_t size, const Deadline& deadline) override;
  void write_all(std::string_view bytes) override;
  // Hands the socket over (for the STARTTLS upgrade).
  std::unique_ptr<Socket> release() { return std::move(socket_); }

 private:
  std::unique_ptr<Socket> socket_;
};

// Whether a TLS connection checks the server's certificate and host name.
enum class CertCheck { Verified, Skipped };

// TLS settings for one account: TLS 1.2 and 1.3, system trust store (honours SSL_CERT_FILE),
// certificate and host-name checks unless CertCheck::Skipped.
class TlsConnector {
 public:
  explicit TlsConnector(CertCheck check);  // throws std::runtime_error with OpenSSL's text
  ~TlsConnector();
  TlsConnector(const TlsConnector&) = delete;
  TlsConnector& operator=(const TlsConnector&) = delete;
  // Handshake over the socket with `host` as server name, due by `deadline`; throws ImapFailure
  // (TlsHandshake, or what a wait on the socket throws).
  std::unique_ptr<ByteStream> connect(std::unique_ptr<Socket> socket, const std::string& host,
                                      const Deadline& deadline) const;

 private:
  void* ctx_;
  bool skip_cert_check_;
};

}  // namespace korvanta
