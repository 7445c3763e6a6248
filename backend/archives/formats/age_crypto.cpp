/*
 * Wraps the OpenSSL calls for key derivation, message authentication and authenticated encryption,
 * so that callers handle string views and 32-byte arrays instead of contexts. Errors leave in
 * three ways: scrypt returns a Failure, a broken OpenSSL call elsewhere throws std::runtime_error,
 * and opening a sealed message answers false. A ChaChaPoly keeps one context and one key for its
 * whole life. Sealing and opening both pass through start(), which changes that shared context, so
 * one object must not be used by two threads at once.
 */
#include "archives/formats/age_crypto.hpp"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/kdf.h>

#include <stdexcept>

namespace korvanta {
namespace {

const unsigned char* bytes_of(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

EVP_CIPHER_CTX* cipher_ctx(void* p) { return static_cast<EVP_CIPHER_CTX*>(p); }

}  // namespace

Expected<Key32> scrypt_key(std::string_view passphrase, std::string_view salt, int log_n) {
  const std::uint64_t n = std::uint64_t{1} << log_n, r = 8, p = 1;
  // scrypt needs 128 * r = 1024 bytes per unit of N, and OpenSSL refuses to run above the limit it
  // is given. For log_n = 18 the first term is 256 MiB plus 2 KiB; the rest adds 1 KiB for p and 1
  // MiB of slack.
  const std::uint64_t max_memory = 128 * r * (n + 2) + 128 * r * p + (1 << 20);
  Key32 key{};
  if (EVP_PBE_scrypt(passphrase.data(), passphrase.size(), bytes_of(salt), salt.size(), n, r, p, max_memory,
                     key.data(), key.size()) != 1)
    return Failure(FailureKind::Other, "scrypt failed");
  return key;
}

Key32 hkdf_sha256(std::string_view key, std::string_view salt, std::string_view info) {
  Key32 out{};
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr);
  // The chain stops at the first failing call, so a null context never reaches the calls behind
  // it.
  bool ok = ctx && EVP_PKEY_derive_init(ctx) == 1 && EVP_PKEY_CTX_set_hkdf_md(ctx, EVP_sha256()) == 1 &&
            EVP_PKEY_CTX_set1_hkdf_salt(ctx, bytes_of(salt), static_cast<int>(salt.size())) == 1 &&
            EVP_PKEY_CTX_set1_hkdf_key(ctx, bytes_of(key), static_cast<int>(key.size())) == 1 &&
            EVP_PKEY_CTX_add1_hkdf_info(ctx, bytes_of(info), static_cast<int>(info.size())) == 1;
  // On entry the length tells OpenSSL how many bytes to derive, here 32.
  std::size_t length = out.size();
  ok = ok && EVP_PKEY_derive(ctx, out.data(), &length) == 1;
  // Freed before the throw so that a failure leaks nothing; a null context is accepted.
  EVP_PKEY_CTX_free(ctx);
  if (!ok) throw std::runtime_error("HKDF failed");
  return out;
}

Key32 hmac_sha256(const Key32& key, std::string_view message) {
  Key32 out{};
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), bytes_of(message), message.size(), out.data(),
            &length))
    throw std::runtime_error("HMAC failed");
  return out;
}

ChaChaPoly::ChaChaPoly(const Key32& key) : ctx_(EVP_CIPHER_CTX_new()), key_(key) {
  if (!ctx_) throw std::runtime_error("cipher context failed");
}

ChaChaPoly::~ChaChaPoly() {
  EVP_CIPHER_CTX_free(cipher_ctx(ctx_));
  OPENSSL_cleanse(key_.data(), key_.size());
}

bool ChaChaPoly::start(int encrypt, const unsigned char* nonce12) {
  EVP_CIPHER_CTX* ctx = cipher_ctx(ctx_);
  // direction_ starts at -1, which matches neither 0 nor 1, so the first call always loads cipher
  // and key. Later calls in the same direction pass null for both, which keeps them and replaces
  // just the nonce.
  if (direction_ != encrypt) {
    direction_ = encrypt;
    return EVP_CipherInit_ex(ctx, EVP_chacha20_poly1305(), nullptr, key_.data(), nonce12, encrypt) == 1;
  }
  return EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, nonce12, encrypt) == 1;
}

void ChaChaPoly::seal(const unsigned char* nonce12, std::string_view plaintext, char* out) {
  EVP_CIPHER_CTX* ctx = cipher_ctx(ctx_);
  auto* o = reinterpret_cast<unsigned char*>(out);
  int n = 0, tail = 0;
  // The tag exists only after the final step, so it is fetched last and placed right behind the
  // ciphertext: a 16-byte plaintext fills 32 bytes of out.
  bool ok = start(1, nonce12) &&
            EVP_EncryptUpdate(ctx, o, &n, bytes_of(plaintext), static_cast<int>(plaintext.size())) == 1 &&
            EVP_EncryptFinal_ex(ctx, o + n, &tail) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_AEAD_GET_TAG, kTag, o + plaintext.size()) == 1;
  if (!ok) throw std::runtime_error("ChaCha20-Poly1305 failed");
}

bool ChaChaPoly::open(const unsigned char* nonce12, std::string_view sealed, char* out) {
  // Without this check the unsigned subtraction below would wrap around for input shorter than a
  // tag.
  if (sealed.size() < kTag) return false;
  EVP_CIPHER_CTX* ctx = cipher_ctx(ctx_);
  auto* o = reinterpret_cast<unsigned char*>(out);
  const std::size_t body = sealed.size() - kTag;
  auto* tag = const_cast<unsigned char*>(bytes_of(sealed.substr(body)));
  int n = 0, tail = 0;
  // The tag has to be set before the final step, which compares it. By then out already holds
  // decrypted bytes, so a caller must discard them when the answer is false.
  return start(0, nonce12) &&
         EVP_DecryptUpdate(ctx, o, &n, bytes_of(sealed), static_cast<int>(body)) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_AEAD_SET_TAG, kTag, tag) == 1 && EVP_DecryptFinal_ex(ctx, o + n, &tail) == 1;
}

void wipe(std::string& secret) {
  // clear() alone would only reset the length and leave the characters in the buffer;
  // OPENSSL_cleanse is a write the compiler does not drop.
  OPENSSL_cleanse(secret.data(), secret.size());
  secret.clear();
}

}  // namespace korvanta
