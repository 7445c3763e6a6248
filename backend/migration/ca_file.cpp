#include "migration/ca_file.hpp"

#include <openssl/x509.h>

#include <cstdlib>

#include "common/app_paths.hpp"
#include "common/file_io.hpp"

namespace korvanta {

namespace fs = std::filesystem;

std::optional<std::string> trust_store_pem() {
  const char* named = std::getenv(X509_get_default_cert_file_env());
  // The system's trust store is commonly a link to the distribution's bundle.
  return read_file(named ? named : X509_get_default_cert_file(), ReadLimits{kReadFileBound, true});
}

std::optional<fs::path> keep_ca_file(const fs::path& file, std::string_view pem) {
  if (read_file(file) == pem) return file;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return std::nullopt;
  // Written aside and moved in, so imapsync never reads a half-written file.
  fs::path temporary = file;
  temporary += ".tmp";
  if (write_file(temporary, pem)) return std::nullopt;
  fs::rename(temporary, file, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return std::nullopt;
  }
  return file;
}

std::optional<fs::path> current_ca_file() {
  auto pem = trust_store_pem();
  if (!pem) return std::nullopt;
  return keep_ca_file(ensure_app_data_dir() / "cacert.pem", *pem);
}

}  // namespace korvanta
