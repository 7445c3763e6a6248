#pragma once
// A certificate authority made for one test, and server certificates it signs (EC P-256, valid
// for two days). Point SSL_CERT_FILE at `ca_file()` to trust what it signs.
#include <filesystem>
#include <string>

#include "testkit/temp_dir.hpp"

namespace korvanta::testkit {

struct ServerCertificate {
  std::filesystem::path cert_file;
  std::filesystem::path key_file;
};

class TestCa {
 public:
  // Makes the authority in a temporary folder of its own, which holds every file it makes.
  TestCa();
  const std::filesystem::path& ca_file() const { return ca_file_; }

  // A certificate for the subject alternative names ("DNS:localhost,IP:127.0.0.1"), its files
  // named after `stem` ("cert.pem" and "key.pem" for the stem "").
  ServerCertificate issue(const std::string& alt_names, const std::string& stem = "") const;

 private:
  TempDir dir_;
  std::filesystem::path ca_file_;
};

}  // namespace korvanta::testkit
