#pragma once
// The certificate file "cacert.pem" that imapsync's certificate checks name: a copy of the
// system trust store that every TLS connection of the program uses.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvanta {

// The bytes of the trust store OpenSSL reads by default: the file SSL_CERT_FILE names when it is
// set, else X509_get_default_cert_file(). None when it cannot be read.
std::optional<std::string> trust_store_pem();

// Makes `file` hold exactly `pem` (creating missing folders) and answers its path; a file that
// already holds those bytes is left untouched. None when it cannot be made so.
std::optional<std::filesystem::path> keep_ca_file(const std::filesystem::path& file, std::string_view pem);

// keep_ca_file of "cacert.pem" in the app data folder with the trust store's bytes; none when
// the store cannot be read or the file cannot be kept current.
std::optional<std::filesystem::path> current_ca_file();

}  // namespace korvanta
