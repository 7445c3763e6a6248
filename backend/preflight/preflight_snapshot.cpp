#include "preflight/preflight_snapshot.hpp"

#include "common/unicode_text.hpp"

namespace korvanta {
namespace {

std::string key_part(std::string_view text) { return full_lowercase(trim_unicode_white_space(text)); }

}  // namespace

std::string account_key(const AccountConfig& account) {
  return key_part(account.email) + "|" + key_part(account.username) + "|" + key_part(account.imap_host) + "|" +
         std::to_string(account.imap_port);
}

}  // namespace korvanta
