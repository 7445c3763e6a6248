/*
 * Turns secrets into keys with Argon2id and seals vault entries with AES-256-GCM. encrypt_entry
 * draws a nonce, encrypts, appends the tag and stores both parts as hex; decrypt_entry undoes this
 * step by step, with a separate message for a bad nonce, bad hex, a failed tag check and text that
 * is not UTF-8. The key must come from derive_key with the same secret and salt both times.
 */
#include "accounts/vault_crypto.hpp"

#include <argon2.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

#include "common/hex.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

// Appended to every salt before hashing, so changing it changes every derived key and existing
// entries stop opening.
constexpr std::string_view kSaltLabel = "quvexoba_k4";
// The length OpenSSL assumes for GCM by default, which is why no call sets it.
constexpr std::size_t kNonceBytes = 12;
constexpr std::size_t kTagBytes = 16;
// OpenSSL takes lengths as int; this limit keeps the cast in encrypt_entry in range.
constexpr int kMaxPlaintext = 1 << 30;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext new_context() {
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  // Thrown rather than returned, so callers do not get it as a Failure.
  if (!ctx) throw std::runtime_error("Cipher context could not be created");
  return ctx;
}

unsigned char* bytes_of(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }
const unsigned char* bytes_of(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The ciphertext with its tag, or none when the tag does not match.
std::optional<std::string> open_gcm(const VaultKey& key, const std::string& nonce, const std::string& sealed) {
  // Without this check the subtraction below would wrap around to a huge length.
  if (sealed.size() < kTagBytes) return std::nullopt;
  std::size_t length = sealed.size() - kTagBytes;
  std::string tag = sealed.substr(length);
  std::string plain(length, '\0');
  auto ctx = new_context();
  int written = 0;
  int final_bytes = 0;
  // The update step already writes plaintext, but only the final step compares the tag, which must
  // be set before it. Until that returns 1 the text is unproven, so any failure discards it.
  bool ok = EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes_of(nonce)) == 1 &&
            EVP_DecryptUpdate(ctx.get(), bytes_of(plain), &written, bytes_of(std::string_view(sealed)),
                              static_cast<int>(length)) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1 &&
            EVP_DecryptFinal_ex(ctx.get(), bytes_of(plain) + written, &final_bytes) == 1;
  if (!ok) return std::nullopt;
  return plain;
}
}  // namespace

std::string hex_encode(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned, so that a byte such as 0x9f gives the indexes 9 and 15; a negative char would index
  // outside the digits.
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0f];
  }
  return out;
}

// `count` is in bytes: 16 gives 32 characters.
std::string random_hex(std::size_t count) { return hex_encode(random_bytes(count)); }

Expected<std::string> hex_decode(std::string_view text) {
  if (text.size() % 2 != 0) return Failure(FailureKind::InvalidInput, "Odd number of digits");
  std::string out;
  out.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int high = hex_digit_value(text[i]);
    int low = hex_digit_value(text[i + 1]);
    if (high < 0 || low < 0) {
      // Positions count from 0 and name the first bad digit: "0g" reports 'g' at position 1.
      std::size_t at = high < 0 ? i : i + 1;
      return Failure(FailureKind::InvalidInput,
                     "Invalid character '" + std::string(1, text[at]) + "' at position " + std::to_string(at));
    }
    out += static_cast<char>(high << 4 | low);
  }
  return out;
}

Expected<VaultKey> derive_key(std::string_view secret, std::string_view salt) {
  std::string salted = std::string(salt) + std::string(kSaltLabel);
  VaultKey key{};
  // Three passes over 32768 KiB (32 MiB) in one lane. These numbers shape the key as much as the
  // secret does, so existing entries open only while they stay the same.
  int rc = argon2id_hash_raw(3, 32768, 1, secret.data(), secret.size(), salted.data(), salted.size(), key.data(),
                             key.size());
  if (rc != ARGON2_OK)
    return Failure(FailureKind::Other, std::string("Argon2 key derivation failed: ") + argon2_error_message(rc));
  return key;
}

Expected<EncryptedEntry> encrypt_entry(const VaultKey& key, std::string_view plaintext) {
  if (plaintext.size() > static_cast<std::size_t>(kMaxPlaintext))
    return Failure(FailureKind::Other, "Encryption failed: aead::Error");
  // GCM breaks down if a nonce repeats under one key, so each call draws a new one; the same
  // password stored twice gives different data.
  std::string nonce = random_bytes(kNonceBytes);
  // GCM adds no padding, so the tag starts right after the text: "src-pass" has 8 bytes, is sealed
  // as 24 and stored as 48 hex digits.
  std::string sealed(plaintext.size() + kTagBytes, '\0');
  auto ctx = new_context();
  int written = 0;
  int final_bytes = 0;
  bool ok = EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes_of(nonce)) == 1 &&
            EVP_EncryptUpdate(ctx.get(), bytes_of(sealed), &written, bytes_of(plaintext),
                              static_cast<int>(plaintext.size())) == 1 &&
            EVP_EncryptFinal_ex(ctx.get(), bytes_of(sealed) + written, &final_bytes) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, bytes_of(sealed) + plaintext.size()) == 1;
  if (!ok) return Failure(FailureKind::Other, "Encryption failed: aead::Error");
  return EncryptedEntry{hex_encode(nonce), hex_encode(sealed)};
}

Expected<std::string> decrypt_entry(const VaultKey& key, const EncryptedEntry& entry) {
  auto nonce = hex_decode(entry.nonce);
  if (!nonce) return Failure(FailureKind::InvalidInput, "Invalid nonce: " + nonce.error());
  // open_gcm does not tell OpenSSL the nonce's size, so a shorter one would be read past its end.
  if (nonce->size() != kNonceBytes)
    return Failure(FailureKind::InvalidInput, "Invalid nonce: expected 12 bytes, got " + std::to_string(nonce->size()));
  auto sealed = hex_decode(entry.data);
  if (!sealed) return Failure(FailureKind::InvalidInput, "Invalid ciphertext: " + sealed.error());
  auto plain = open_gcm(key, *nonce, *sealed);
  // A wrong key, altered data and data shorter than a tag all end here and cannot be told apart.
  if (!plain) return Failure(FailureKind::Other, "Decryption failed — wrong key or corrupted data.");
  if (!is_valid_utf8(*plain))
    return Failure(FailureKind::Other, "Invalid UTF-8: the decrypted text is not valid UTF-8");
  return std::move(*plain);
}

}  // namespace korvanta
