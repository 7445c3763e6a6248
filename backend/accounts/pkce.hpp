#pragma once
// The per-sign-in secrets: the PKCE code verifier and its S256 challenge, and the state.
#include <cstddef>
#include <string>
#include <string_view>

namespace korvanta {

// `length` characters drawn uniformly from A-Z, a-z and 0-9 by the cryptographically secure
// generator (rejection sampling).
std::string random_alphanumeric(std::size_t length);

// base64url without padding of the SHA-256 of the verifier: 43 characters.
std::string pkce_challenge(std::string_view verifier);

}  // namespace korvanta
