#pragma once
// What provider discovery finds for a domain: a provider recognised from its mail exchangers or,
// when asked to guess, a host of the domain that accepts connections on the IMAP-over-TLS port.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json.hpp"

namespace korvanta {

struct DiscoveryResult {
  bool found = false;
  std::optional<std::string> provider_id;  // with method "mx_lookup"
  std::optional<std::string> imap_host;    // with method "imap_guess"
  std::optional<std::uint16_t> imap_port;
  std::optional<std::string> encryption;
  std::optional<std::string> method;  // "mx_lookup" or "imap_guess"
  std::vector<std::string> mx_hosts;  // as nslookup printed them, in its order
};

// The keys found, providerId, imapHost, imapPort, encryption, method, mxHosts, in this order.
Json to_json(const DiscoveryResult& result);

// The first of "imap.<domain>", "mail.<domain>" and "<domain>" that accepts a TCP connection on
// port 993 (3 seconds per address); the socket is closed at once.
std::optional<std::string> guess_imap_host(const std::string& domain);

// Reads the domain's mail exchangers and recognises the provider; with `guess` and no provider,
// looks for a host by connecting. Blocks; never fails.
DiscoveryResult lookup_mx_provider(const std::string& domain, bool guess);

}  // namespace korvanta
