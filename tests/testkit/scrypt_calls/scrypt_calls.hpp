#pragma once
// How many scrypt derivations this program has begun, seen from outside the code under test: the
// suites that link this library call OpenSSL's scrypt through a definition of their own that
// counts each call and passes it on to libcrypto's.
#include <cstdint>

namespace korvanta::testkit {

std::uint64_t scrypt_calls();

}  // namespace korvanta::testkit
