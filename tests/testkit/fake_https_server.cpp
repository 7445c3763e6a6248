#include "testkit/fake_https_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "common/ascii.hpp"
#include "testkit/dns_namespace.hpp"
#include "testkit/tcp_listen.hpp"

namespace korvanta::testkit {
namespace {

std::string header_value(const std::string& head, const std::string& name) {
  std::string lower = ascii_lowercase(head);
  auto at = lower.find("\r\n" + name + ":");
  if (at == std::string::npos) return "";
  auto start = head.find_first_not_of(' ', at + name.size() + 3);
  return head.substr(start, head.find("\r\n", start) - start);
}

// Reads the head and as much body as Content-Length names (or until the peer stops writing).
HttpsRequestSeen read_request(SSL* ssl) {
  HttpsRequestSeen r;
  char buffer[4096];
  std::size_t got = 0;
  for (;;) {
    auto head_end = r.raw.find("\r\n\r\n");
    if (head_end != std::string::npos) {
      std::string head = r.raw.substr(0, head_end);
      std::string length = header_value(head, "content-length");
      if (r.raw.size() - head_end - 4 >= (length.empty() ? 0 : std::stoul(length))) break;
    }
    if (SSL_read_ex(ssl, buffer, sizeof buffer, &got) != 1) break;
    r.raw.append(buffer, got);
  }
  auto head_end = r.raw.find("\r\n\r\n");
  std::string head = r.raw.substr(0, head_end);
  auto sp1 = head.find(' ');
  auto sp2 = head.find(' ', sp1 + 1);
  if (sp1 != std::string::npos) r.method = head.substr(0, sp1);
  if (sp2 != std::string::npos) r.target = head.substr(sp1 + 1, sp2 - sp1 - 1);
  r.host = header_value(head, "host");
  if (head_end != std::string::npos) r.body = r.raw.substr(head_end + 4);
  return r;
}

}  // namespace

HttpsReply json_reply(const std::string& body, int status) {
  return {"HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
          std::to_string(body.size()) + "\r\n\r\n" + body};
}

FakeHttpsServer::FakeHttpsServer(const ServerCertificate& certificate, Handler handler) : handler_(std::move(handler)) {
  listen_fd_ = listen_tcp("127.0.0.1", 0);
  start(certificate);
}

FakeHttpsServer::FakeHttpsServer(const ServerCertificate& certificate, Handler handler, const DnsNamespace& ns,
                                 std::uint16_t port)
    : handler_(std::move(handler)) {
  ns.run_inside([&] { listen_fd_ = listen_tcp("127.0.0.1", port); });
  start(certificate);
}

void FakeHttpsServer::start(const ServerCertificate& certificate) {
  if (listen_fd_ < 0) throw std::runtime_error("fake HTTPS server cannot listen");
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (!ctx || SSL_CTX_use_certificate_chain_file(ctx, certificate.cert_file.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx, certificate.key_file.c_str(), SSL_FILETYPE_PEM) != 1)
    throw std::runtime_error("fake HTTPS server: cannot load its certificate");
  ctx_ = ctx;
  acceptor_ = std::thread([this] { accept_loop(); });
}

FakeHttpsServer::~FakeHttpsServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (int fd : client_fds_) shutdown(fd, SHUT_RDWR);
  }
  acceptor_.join();
  for (auto& t : threads_) t.join();
  for (int fd : client_fds_) close(fd);
  close(listen_fd_);
  SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

std::vector<HttpsRequestSeen> FakeHttpsServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void FakeHttpsServer::accept_loop() {
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    pollfd p{listen_fd_, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    client_fds_.push_back(fd);
    threads_.emplace_back([this, fd] { serve(fd); });
  }
}

void FakeHttpsServer::serve(int fd) {
  SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
  SSL_set_fd(ssl, fd);
  if (SSL_accept(ssl) == 1) {
    HttpsRequestSeen request = read_request(ssl);
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }
    HttpsReply reply = handler_(request);
    std::size_t done = 0;
    if (!reply.bytes.empty()) SSL_write_ex(ssl, reply.bytes.data(), reply.bytes.size(), &done);
    if (reply.hold_open) {
      char byte;
      while (::recv(fd, &byte, 1, 0) > 0) {
      }
    } else if (reply.close_notify) {
      SSL_shutdown(ssl);
    }
  }
  ERR_clear_error();
  SSL_free(ssl);
  shutdown(fd, SHUT_RDWR);
}

}  // namespace korvanta::testkit
