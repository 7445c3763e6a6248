/*
 * Runs nslookup, picks the mail-exchanger hosts out of its output and matches them against a table
 * of name fragments. The output is split into lines, each line yields a host or nothing, and the
 * hosts keep their order, which matters because the first recognised one decides the provider. A
 * failed run and a domain without exchangers both give an empty list, so callers cannot tell them
 * apart.
 */
#include "discovery/discovery_mx.hpp"

#include <array>

#include "common/child_process.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

struct ProviderFragments {
  std::string_view provider_id;
  // An unused entry must be skipped when matching, since an empty fragment is found in every host
  // name.
  std::array<std::string_view, 3> fragments;  // empty entries unused
};

// Fragments of the mail-exchanger host names of well-known providers. The order of the rows
// decides when a host holds fragments of two rows.
constexpr ProviderFragments kMxHostKeywords[] = {
    {"gmail", {"google.com", "googlemail.com"}},
    {"outlook", {"outlook.com", "hotmail.com", "microsoft"}},
    {"yahoo", {"yahoodns.net"}},
    {"icloud", {"icloud.com", "mail.me.com", "mail.mac.com"}},
    {"gmx", {"gmx.net"}},
    {"webde", {"web.de", "webde"}},
    {"ionos", {"ionos", "1and1", "kundenserver.de"}},
    {"tonline", {"t-online.de", "telekom"}},
    {"freenet", {"freenet.de"}},
    {"posteo", {"posteo"}},
    {"mailboxorg", {"mailbox.org"}},
    {"strato", {"rzone.de"}},
    {"protonmail", {"protonmail", "proton.me"}},
    {"zoho", {"zoho"}},
    {"aol", {"aol.com"}},
    {"bluewin", {"bluewin", "swisscom"}},
    {"infomaniak", {"infomaniak"}},
    {"sunrise", {"sunrise.ch"}},
    {"hostpoint", {"hostpoint"}},
    {"a1", {"a1.net", "aon.at"}},
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Drops "10 " in front of "host.", the preference as Debian's nslookup prints it.
std::string_view without_preference(std::string_view text) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  // Digits count as a preference only when a blank follows: "10 mx.test" becomes "mx.test", while
  // "10mx.test" and a bare "10" stay whole.
  if (digits == 0 || digits == text.size() || !is_blank(text[digits])) return text;
  return trim_unicode_white_space(text.substr(digits));
}

}  // namespace

std::optional<std::string> parse_mail_exchanger_line(std::string_view line) {
  if (line.find("mail exchanger") == std::string_view::npos) return std::nullopt;
  auto eq = line.rfind('=');
  std::string_view host = trim_unicode_white_space(eq == std::string_view::npos ? line : line.substr(eq + 1));
  // A number is dropped only after an "=". For "x mail exchanger = 10 mx.test." the text is "10
  // mx.test." here, then "mx.test.", and the loop below removes the dot.
  if (eq != std::string_view::npos) host = without_preference(host);
  while (!host.empty() && host.back() == '.') host.remove_suffix(1);
  return std::string(host);
}

std::vector<std::string> mail_exchanger_hosts(std::string_view output) {
  std::vector<std::string> hosts;
  std::size_t start = 0;
  while (start <= output.size()) {
    auto end = output.find('\n', start);
    std::string_view line = output.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    if (auto host = parse_mail_exchanger_line(line)) hosts.push_back(std::move(*host));
    if (end == std::string_view::npos) break;
    // At most output.size(), so the substr above stays in range; output ending in a newline gives
    // one last empty line, which yields no host.
    start = end + 1;
  }
  return hosts;
}

std::vector<std::string> lookup_mail_exchangers(const std::string& domain) {
  auto run = run_child_to_end({"nslookup", "-type=mx", domain});
  if (!run || run->exit_code != 0) return {};
  // Invalid bytes are replaced so that the hosts are valid UTF-8 when they go into the JSON
  // answer.
  return mail_exchanger_hosts(utf8_lossy(run->out));
}

std::optional<std::string> provider_for_mail_exchangers(const std::vector<std::string>& hosts) {
  // Hosts come before rows: a later host is looked at only when no row matches the earlier ones,
  // even if its row stands higher in the table.
  for (const auto& host : hosts) {
    std::string lowered = full_lowercase(host);
    for (const auto& row : kMxHostKeywords)
      for (std::string_view fragment : row.fragments)
        if (!fragment.empty() && lowered.find(fragment) != std::string::npos) return std::string(row.provider_id);
  }
  return std::nullopt;
}

}  // namespace korvanta
