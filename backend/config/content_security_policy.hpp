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

// A directive that takes the place of the general one of its name for one page.
struct PageDirective {
  std::string page;  // the page's path, "/print.html"
  CspDirective directive;
};

// The content security policy of every page, directive by directive, in the order they are sent.
struct ContentSecurityPolicy {
  std::vector<CspDirective> directives;
  // Directives sent exactly as written, whatever is added when a page is served.
  std::vector<std::string> exempt;
  std::vector<PageDirective> page_directives;

  // The header text for the document `page`: its own directives in place of the general ones,
  // "script-src" extended by the document's inline-script hashes and the shell's own hashes; exempt
  // directives unchanged; "connect-src" extended by `connect_sources`. Directives are joined with "; ".
  std::string header_for(std::string_view page, const std::vector<std::string>& script_hashes,
                         const std::vector<std::string>& connect_sources = {}) const;

 private:
  const CspDirective& directive_for(std::string_view page, const CspDirective& general) const;
};

ContentSecurityPolicy built_in_content_security_policy();

}  // namespace korvanta
