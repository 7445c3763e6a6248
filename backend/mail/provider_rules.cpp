/*
 * Answers questions about a provider by comparing a host, or a folder's special use, with fixed
 * values. The host test also decides the connection limit.
 */
#include "mail/provider_rules.hpp"

#include <array>

#include "common/ascii.hpp"
#include "common/unicode_text.hpp"
#include "mail/search_criteria.hpp"

namespace korvanta {
namespace {

constexpr std::array<std::string_view, 2> kGmailHosts = {"imap.gmail.com", "imap.googlemail.com"};

// Gmail's documented limit of simultaneous IMAP connections of one account.
constexpr std::uint32_t kGmailConnectionLimit = 15;

}  // namespace

bool is_gmail_host(std::string_view host) {
  // Once trimmed and lower-cased, the host must equal a listed name as a whole: " IMAP.Gmail.com "
  // matches, "imap.gmail.com.example" does not.
  std::string h = ascii_lowercase(trim_unicode_white_space(host));
  for (std::string_view g : kGmailHosts)
    if (h == g) return true;
  return false;
}

std::optional<std::uint32_t> connection_limit(std::string_view host) {
  if (is_gmail_host(host)) return kGmailConnectionLimit;
  return std::nullopt;
}

std::string gmail_unlabeled_query(std::string_view criteria) { return join_criteria(criteria, kGmailUnlabeledTest); }

// An absent special use compares unequal to "all", so such a folder gives false.
bool is_all_mail_folder(const std::optional<std::string>& special_use) { return special_use == "all"; }

bool is_aggregate_folder(const std::optional<std::string>& special_use) {
  return special_use && (*special_use == "all" || *special_use == "flagged" || *special_use == "important");
}

}  // namespace korvanta
