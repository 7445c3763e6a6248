#pragma once
// The older own archive layout, which is only read: an 8-byte magic, the layout version, the
// header length and the JSON header, then an Argon2id salt, an AES-GCM nonce and the AES-256-GCM
// ciphertext of a ZIP payload with its tag, the header bytes being the associated data.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "archives/formats/vault_header.hpp"
#include "common/expected.hpp"
#include "common/owned_fd.hpp"

namespace korvanta {

struct OwnVault {
  VaultHeader header;
  std::string payload;  // the decrypted ZIP archive
};

// The largest header the layout allows.
inline constexpr std::uint32_t kOwnVaultMaxHeader = 65536;

// Opens an own-layout archive and decrypts its whole payload into memory. The password's bytes are
// used exactly as given. Fails with the text of the step that failed.
Expected<OwnVault> open_own_vault(const std::filesystem::path& path, std::string_view password);

// An open file read from its current position; reads fail with the system's text, or with "failed
// to fill whole buffer" when the file ends first.
class VaultFile {
 public:
  explicit VaultFile(OwnedFd fd) : fd_(std::move(fd)) {}
  // Opens the file for reading; the failure is the system's text.
  static Expected<std::unique_ptr<VaultFile>> open(const std::filesystem::path& path);
  Expected<std::string> read_exact(std::size_t size);
  // Everything from the current position to the end, refused when it cannot be held in memory.
  Expected<std::string> read_rest();

 private:
  OwnedFd fd_;
};

// The preamble and header of an own-layout file: the layout version, the header bytes and the
// record they hold. Fails with the texts of the steps up to "Parse header: ".
struct OwnVaultHead {
  std::uint16_t layout_version = 0;
  std::string header_bytes;
  VaultHeader header;
};
Expected<OwnVaultHead> read_own_vault_head(VaultFile& file);

// Reads salt, nonce and ciphertext behind the header, derives the key and decrypts the payload.
Expected<std::string> decrypt_own_vault_payload(VaultFile& file, const VaultHeader& header,
                                                std::string_view header_bytes, std::string_view password);

// AES-256-GCM: the ciphertext (its last 16 bytes the tag) copied and decrypted in place; nothing when
// the input is shorter than a tag or the tag does not match.
std::optional<std::string> gcm_open_payload(std::string_view key, std::string_view nonce, std::string_view sealed,
                                            std::string_view associated);

// The plaintext, or "Decryption failed — wrong password or corrupted file.".
Expected<std::string> map_decrypt_error(std::optional<std::string> plaintext);

}  // namespace korvanta
