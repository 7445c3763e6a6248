#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace korvanta {

// Why a TCP connection could not be made.
struct ConnectFailure {
  enum class Kind { TimedOut, Refused, Other } kind;
  std::string text;  // the system's or the resolver's description (for Other)
};

// A connected TCP socket with the read and write time-outs set; closes on destruction.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket();
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Resolves "host:port" and tries each address with `connect_timeout`; the first that connects
// wins, otherwise the failure of the last one is returned. Sets `io_timeout` for reads and writes.
struct ConnectResult {
  std::unique_ptr<Socket> socket;
  ConnectFailure failure;
};
ConnectResult connect_with_timeout(const std::string& host, std::uint16_t port,
                                   std::chrono::seconds connect_timeout, std::chrono::seconds io_timeout);

// A byte stream: the plain socket, or TLS over it.
class ByteStream {
 public:
  virtual ~ByteStream() = default;
  // Reads at least one byte; returns 0 at the end of the stream. Throws ImapFailure (Io or Tls).
  virtual std::size_t read_some(char* buffer, std::size_t size) = 0;
  // Writes every byte; throws ImapFailure (Io or Tls).
  virtual void write_all(std::string_view bytes) = 0;
};

class PlainStream : public ByteStream {
 public:
  explicit PlainStream(std::unique_ptr<Socket> socket) : socket_(std::move(socket)) {}
  std::size_t read_some(char* buffer, std::size_t size) override;
  void write_all(std::string_view bytes) override;
  // Hands the socket over (for the STARTTLS upgrade).
  std::unique_ptr<Socket> release() { return std::move(socket_); }

 private:
  std::unique_ptr<Socket> socket_;
};

// TLS settings for one account: TLS 1.2 and 1.3, system trust store (honours SSL_CERT_FILE),
// certificate and host-name checks unless `skip_cert_check`.
class TlsConnector {
 public:
  explicit TlsConnector(bool skip_cert_check);  // throws std::runtime_error with OpenSSL's text
  ~TlsConnector();
  TlsConnector(const TlsConnector&) = delete;
  TlsConnector& operator=(const TlsConnector&) = delete;
  // Handshake over the socket with `host` as server name; throws ImapFailure (TlsHandshake).
  std::unique_ptr<ByteStream> connect(std::unique_ptr<Socket> socket, const std::string& host) const;

 private:
  void* ctx_;
  bool skip_cert_check_;
};

}  // namespace korvanta
