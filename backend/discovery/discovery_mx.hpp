#pragma once
// Mail exchangers of a domain, read from the system's nslookup, and the providers their host
// names give away.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

// The host of one nslookup line that reports a mail exchanger ("… mail exchanger = 10 host."):
// the text after the last "=" (the whole line without one), trimmed, final dots removed, and the
// preference number in front of the host dropped. None for a line without "mail exchanger".
std::optional<std::string> parse_mail_exchanger_line(std::string_view line);

// The hosts of every mail-exchanger line of nslookup's output, in output order.
std::vector<std::string> mail_exchanger_hosts(std::string_view output);

// Runs `nslookup -type=mx <domain>` (no shell) and reads its hosts; empty when the program cannot
// be started or fails. The domain must have passed is_plausible_domain.
std::vector<std::string> lookup_mail_exchangers(const std::string& domain);

// The provider id of the first host that a row of the fragment table recognises (rows in order,
// fragments within a row in order, host names compared in lower case); none when no host does.
std::optional<std::string> provider_for_mail_exchangers(const std::vector<std::string>& hosts);

}  // namespace korvanta
