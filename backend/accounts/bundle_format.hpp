#pragma once
// The saved-job bundle (".korvanta" file): the saved jobs and the vault's passwords, each encrypted
// under a key from an export password, for moving saved jobs to another computer.
#include <cstdint>
#include <string>

#include "accounts/vault_crypto.hpp"

namespace korvanta {

struct ExportBundle {
  std::uint32_t version = 2;
  std::string salt;
  EncryptedEntry profiles;
  EncryptedEntry credentials;
};

// The bundle's text: pretty-printed with two blanks, members version, salt, profiles, credentials.
std::string write_export_bundle(const ExportBundle& bundle);
// The bundle in the text; throws JsonReadError when the text is no bundle.
ExportBundle read_export_bundle(const std::string& text);

}  // namespace korvanta
