/*
 * Cuts the domain out of an address and judges whether it can be looked up. address_domain does
 * not judge what it returns, so is_plausible_domain has to pass it before it is used.
 */
#include "discovery/discovery_domain.hpp"

#include "common/unicode_alphanumeric.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8.hpp"

namespace korvanta {

std::optional<std::string> address_domain(std::string_view address) {
  auto at = address.rfind('@');
  if (at == std::string_view::npos) return std::nullopt;
  std::string lowered = full_lowercase(address.substr(at + 1));
  return std::string(trim_unicode_white_space(lowered));
}

bool is_plausible_domain(std::string_view text) {
  if (text.empty() || text.size() > 253 || text.front() == '-' || text.front() == '.') return false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto cp = next_code_point(text, pos);
    // Bytes that do not decode to a code point refuse the whole text.
    if (!cp) return false;
    if (*cp != U'-' && *cp != U'.' && !is_unicode_alphanumeric(*cp)) return false;
  }
  return true;
}

}  // namespace korvanta
