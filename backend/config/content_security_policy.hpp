#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

// The origin of the mail-autoconfiguration database that the main window's page asks during
// provider discovery; the only remote origin a page may connect to.
inline constexpr std::string_view kAutoconfigOrigin = "https://autoconfig.thunderbird.net";

struct CspDirective {
  std::string name;
  std::vector<std::string> sources;
};

// The content security policy of every page, directive by directive, in the order they are sent.
struct ContentSecurityPolicy {
  std::vector<CspDirective> directives;
  // Directives sent exactly as written, whatever is added when a page is served.
  std::vector<std::string> exempt;

  // The header text for a document: "script-src" extended by the document's inline-script
  // hashes and the shell's own hashes; exempt directives unchanged. Directives are joined with
  // "; ".
  std::string header_for(const std::vector<std::string>& script_hashes) const;
};

ContentSecurityPolicy built_in_content_security_policy();

}  // namespace korvanta
