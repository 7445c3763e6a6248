#pragma once
// Access tokens for the tests of the token-claims fallback.
#include <string>

#include "common/base64.hpp"

namespace korvanta {

// A JWT-like token whose payload is the base64url of `claims` without padding.
inline std::string token_with_claims(const std::string& claims) {
  std::string payload = base64_encode(claims);
  while (!payload.empty() && payload.back() == '=') payload.pop_back();
  for (char& c : payload) c = c == '+' ? '-' : c == '/' ? '_' : c;
  return "eyJhbGciOiJub25lIn0." + payload + ".sig";
}

}  // namespace korvanta
