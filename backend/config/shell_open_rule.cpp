/*
 * Checks an address against a length limit, a fixed list of schemes and simple conditions on the
 * characters after the scheme.
 */
#include "config/shell_open_rule.hpp"

#include <algorithm>

namespace korvanta {
namespace {

bool is_word_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool matches_shell_open_rule(std::string_view address) {
  if (address.size() > kShellAddressLimit) return false;
  for (std::string_view scheme : {"mailto:", "tel:", "http://", "https://"}) {
    if (!address.starts_with(scheme)) continue;
    std::string_view rest = address.substr(scheme.size());
    return rest.size() >= 2 && is_word_character(rest[0]) &&
           std::none_of(rest.begin(), rest.end(), [](char c) { return c == '\n' || c == '\r'; });
  }
  return false;
}

}  // namespace korvanta
