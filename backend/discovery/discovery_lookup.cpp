/*
 * Finds a mail provider for a domain in two stages and turns the outcome into JSON. The mail
 * exchangers are read first, and a provider recognised from them ends the search. Only otherwise,
 * and only if asked, are hosts of the domain tried by connecting.
 */
#include "discovery/discovery_lookup.hpp"

#include <array>
#include <chrono>

#include "discovery/discovery_domain.hpp"
#include "discovery/discovery_mx.hpp"
#include "mail/imap_transport.hpp"

namespace korvanta {
namespace {

// Tried in this order; the empty prefix stands for the domain itself.
constexpr std::array<std::string_view, 3> kGuessHostPrefixes = {"imap.", "mail.", ""};
constexpr std::uint16_t kGuessPort = 993;
constexpr std::chrono::seconds kGuessConnectLimit{3};

}  // namespace

Json to_json(const DiscoveryResult& r) {
  Json j = Json::object();
  j["found"] = r.found;
  j["providerId"] = json_or_null(r.provider_id);
  j["imapHost"] = json_or_null(r.imap_host);
  j["imapPort"] = json_or_null(r.imap_port);
  j["encryption"] = json_or_null(r.encryption);
  j["method"] = json_or_null(r.method);
  j["mxHosts"] = r.mx_hosts;
  return j;
}

std::optional<std::string> guess_imap_host(const std::string& domain) {
  for (std::string_view prefix : kGuessHostPrefixes) {
    std::string host = std::string(prefix) + domain;
    // Connecting is the whole test: nothing is read from the host, so any listener on the port
    // counts.
    if (connect_with_timeout(host, kGuessPort, kGuessConnectLimit, kGuessConnectLimit).socket) return host;
  }
  return std::nullopt;
}

DiscoveryResult lookup_mx_provider(const std::string& domain, bool guess) {
  DiscoveryResult result;
  if (is_plausible_domain(domain)) result.mx_hosts = lookup_mail_exchangers(domain);
  if (auto provider = provider_for_mail_exchangers(result.mx_hosts)) {
    result.found = true;
    result.provider_id = std::move(provider);
    result.method = "mx_lookup";
    return result;
  }
  // The exchangers already read stay in the result, whether or not a guess follows.
  if (!guess) return result;
  if (auto host = guess_imap_host(domain)) {
    result.found = true;
    result.imap_host = std::move(host);
    result.imap_port = kGuessPort;
    result.encryption = "SSL/TLS";
    result.method = "imap_guess";
  }
  return result;
}

}  // namespace korvanta
