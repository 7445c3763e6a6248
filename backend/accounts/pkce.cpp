/*
 * Draws the random texts of a sign-in from OpenSSL's generator and derives from the verifier the
 * challenge that is sent ahead of it.
 */
#include "accounts/pkce.hpp"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "common/base64.hpp"

namespace korvanta {
namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// The largest multiple of 62 that a byte can hold: bytes from it on are drawn again.
constexpr unsigned kAccepted = 256 / kAlphabet.size() * kAlphabet.size();
}  // namespace

std::string random_alphanumeric(std::size_t length) {
  std::string out;
  unsigned char pool[64];
  while (out.size() < length) {
    if (RAND_bytes(pool, sizeof pool) != 1) throw std::runtime_error("Random generator failed");
    // The cutoff is 4 * 62 = 248. Byte 200 gives 200 % 62 = 14, the letter O; byte 250 is skipped,
    // since 248 to 255 would make A to H more likely than the rest.
    for (unsigned char byte : pool)
      if (byte < kAccepted && out.size() < length) out += kAlphabet[byte % kAlphabet.size()];
  }
  return out;
}

std::string pkce_challenge(std::string_view verifier) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
  std::string text = base64_encode(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
  // The 32 digest bytes encode to 44 characters, the last one padding, which leaves 43.
  std::replace(text.begin(), text.end(), '+', '-');
  std::replace(text.begin(), text.end(), '/', '_');
  text.erase(std::remove(text.begin(), text.end(), '='), text.end());
  return text;
}

}  // namespace korvanta
