#pragma once
// The primitives of the age format on OpenSSL: scrypt, HKDF-SHA256, HMAC-SHA256 and
// ChaCha20-Poly1305 with a reusable context.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/expected.hpp"

namespace korvanta {

using Key32 = std::array<unsigned char, 32>;

// scrypt with N = 2^log_n, r = 8, p = 1 and a 32-byte result; memory is allowed as N needs.
Expected<Key32> scrypt_key(std::string_view passphrase, std::string_view salt, int log_n);

Key32 hkdf_sha256(std::string_view key, std::string_view salt, std::string_view info);
Key32 hmac_sha256(const Key32& key, std::string_view message);

// ChaCha20-Poly1305 with empty associated data; the 16-byte tag follows the ciphertext.
class ChaChaPoly {
 public:
  explicit ChaChaPoly(const Key32& key);
  ~ChaChaPoly();
  ChaChaPoly(const ChaChaPoly&) = delete;
  ChaChaPoly& operator=(const ChaChaPoly&) = delete;

  static constexpr std::size_t kTag = 16;
  // `out` receives plaintext.size() + 16 bytes.
  void seal(const unsigned char* nonce12, std::string_view plaintext, char* out);
  // `out` receives sealed.size() - 16 bytes; false when the tag does not match.
  bool open(const unsigned char* nonce12, std::string_view sealed, char* out);

 private:
  // Sets the cipher and key once per direction, then only the nonce.
  bool start(int encrypt, const unsigned char* nonce12);
  void* ctx_;
  Key32 key_;
  int direction_ = -1;
};

// Overwrites a secret before its memory is released.
void wipe(std::string& secret);

}  // namespace korvanta
