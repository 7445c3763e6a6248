#include "config/content_security_policy.hpp"

#include <algorithm>

namespace korvanta {

ContentSecurityPolicy built_in_content_security_policy() {
  return {
      .directives =
          {
              {"default-src", {"'self'"}},
              {"script-src", {"'self'"}},
              {"style-src", {"'self'", "'unsafe-inline'"}},
              {"connect-src", {"'self'", "ipc:", std::string(kAutoconfigOrigin)}},
              {"img-src", {"'self'", "data:", "blob:", "https:"}},
              {"font-src", {"'self'"}},
              {"worker-src", {"'self'", "blob:"}},
              {"media-src", {"blob:"}},
              {"frame-src", {"'self'", "blob:"}},
              {"object-src", {"'none'"}},
              {"base-uri", {"'self'"}},
              {"form-action", {"'self'"}},
          },
      .exempt = {"style-src"},
      // The print window shows a mail as a document of its own, which never fetches a remote image.
      .page_directives = {{"/print.html", {"img-src", {"'self'", "data:"}}}},
  };
}

const CspDirective& ContentSecurityPolicy::directive_for(std::string_view page, const CspDirective& general) const {
  for (const auto& own : page_directives)
    if (own.page == page && own.directive.name == general.name) return own.directive;
  return general;
}

std::string ContentSecurityPolicy::header_for(std::string_view page, const std::vector<std::string>& script_hashes,
                                              const std::vector<std::string>& connect_sources) const {
  std::string header;
  for (const auto& general : directives) {
    const auto& directive = directive_for(page, general);
    if (!header.empty()) header += "; ";
    header += directive.name;
    for (const auto& source : directive.sources) header += " " + source;
    bool is_exempt = std::find(exempt.begin(), exempt.end(), directive.name) != exempt.end();
    if (directive.name == "script-src" && !is_exempt)
      for (const auto& hash : script_hashes) header += " " + hash;
    if (directive.name == "connect-src" && !is_exempt)
      for (const auto& source : connect_sources) header += " " + source;
  }
  return header;
}

}  // namespace korvanta
