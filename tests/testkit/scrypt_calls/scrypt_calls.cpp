#include "testkit/scrypt_calls/scrypt_calls.hpp"

#include <dlfcn.h>
#include <openssl/evp.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<std::uint64_t> calls{0};

}  // namespace

// Found before libcrypto's by every caller in this program; the next definition is libcrypto's.
extern "C" int EVP_PBE_scrypt(const char* pass, size_t passlen, const unsigned char* salt, size_t saltlen, uint64_t N,
                              uint64_t r, uint64_t p, uint64_t maxmem, unsigned char* key, size_t keylen) {
  static const auto next = reinterpret_cast<decltype(&EVP_PBE_scrypt)>(::dlsym(RTLD_NEXT, "EVP_PBE_scrypt"));
  if (!next) std::abort();
  calls.fetch_add(1, std::memory_order_relaxed);
  return next(pass, passlen, salt, saltlen, N, r, p, maxmem, key, keylen);
}

namespace korvanta::testkit {

std::uint64_t scrypt_calls() { return calls.load(std::memory_order_relaxed); }

}  // namespace korvanta::testkit
